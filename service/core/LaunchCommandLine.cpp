#include "LaunchCommandLine.h"

namespace {

std::string Quoted(const std::string& text)
{
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return text;
    return "\"" + text + "\"";
}

}  // namespace

std::string LaunchCommandLine::ThroughShell(const std::string& rundll32, const std::string& file,
                                            const std::string& parameters)
{
    std::string line = Quoted(rundll32) + " shell32.dll,ShellExec_RunDLL " + Quoted(file);
    if (!parameters.empty())
        line += " " + parameters;
    return line;
}
