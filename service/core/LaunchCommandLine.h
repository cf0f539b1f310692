// The command line that has the shell open a launch action's file for another
// user than the caller: the system's rundll32 runs the shell's own execute
// (ShellExec_RunDLL of shell32.dll) in that user's process, which opens the
// text as the shell's "open" does (programs, documents, shortcuts, URLs,
// folders) with the parameters.
#pragma once

#include <string>

class LaunchCommandLine {
public:
    // "<rundll32>" shell32.dll,ShellExec_RunDLL "<file>" <parameters>: the
    // file in quotes (unless it is quoted already), so that spaces stay in it.
    static std::string ThroughShell(const std::string& rundll32, const std::string& file,
                                    const std::string& parameters);
};
