// The command line that has a user's shell open a launch for the service.
#include "LaunchCommandLine.h"

#include <doctest/doctest.h>

TEST_SUITE("launch command line")
{
    TEST_CASE("the shell's execute gets the file whole in quotes and the parameters after it")
    {
        const std::string rundll32 = "C:\\WINDOWS\\system32\\rundll32.exe";
        CHECK(LaunchCommandLine::ThroughShell(rundll32, "C:\\My Docs\\plan.txt", "-r x") ==
              "\"C:\\WINDOWS\\system32\\rundll32.exe\" shell32.dll,ShellExec_RunDLL \"C:\\My Docs\\plan.txt\" -r x");
        CHECK(LaunchCommandLine::ThroughShell(rundll32, "\"C:\\x.exe\"", "") ==
              "\"C:\\WINDOWS\\system32\\rundll32.exe\" shell32.dll,ShellExec_RunDLL \"C:\\x.exe\"");
    }
}
