// How the debug run ends when its console asks: the console control handler
// called as the system calls it, in this process.
#include "CInkbrid.h"
#include "ChildProcess.h"
#include "HidSource.h"
#include "ObjectNames.h"
#include "TestThread.h"

#include <doctest/doctest.h>

#include <atomic>
#include <string>

namespace {

char g_program[] = "Inkbrid", g_foreground[] = "-f";
char* g_debugRun[] = {g_program, g_foreground};

// A shell whose run lets go of what it holds only a while after its stop,
// as the read threads take a moment to release what the tablets pressed.
class HoldingService : public CNTService {
public:
    HoldingService() : CNTService("InkbridHoldingTest", nullptr) {}
    BOOL Run(int, char**, HANDLE*) override
    {
        WaitForSingleObject(stop_.Get(), INFINITE);
        Sleep(200);  // nothing to wait on: the time letting go takes
        letGo = true;
        return TRUE;
    }
    void OnStop() override { SetEvent(stop_.Get()); }

    std::atomic<bool> started{false}, letGo{false};

protected:
    BOOL InitService() override { return started = true, TRUE; }

private:
    ScopedHandle stop_{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
};

}  // namespace

TEST_SUITE("console stop")
{
    TEST_CASE("a console close or log-off or shutdown returns only once the debug run has let go")
    {
        for (DWORD control : {CTRL_CLOSE_EVENT, CTRL_LOGOFF_EVENT, CTRL_SHUTDOWN_EVENT}) {
            CAPTURE(control);
            HoldingService shell;
            TestThread run([&] { shell.ParseStandardArgs(2, g_debugRun); });
            CHECK(WaitUntil([&] { return shell.started.load(); }, 5000));
            CHECK(CNTService::ConsoleCtrlHandler(control) == TRUE);
            CHECK(shell.letGo);
            shell.OnStop();
        }
        // The service run hears every user's log-off and goes on.
        HoldingService service;
        CHECK(CNTService::ConsoleCtrlHandler(CTRL_LOGOFF_EVENT) == FALSE);
        CHECK_FALSE(service.letGo);
    }

    TEST_CASE("a Ctrl-C before the run has its stop event stops it once it can even while the sections are retried")
    {
        for (bool sectionsRetried : {true, false}) {
            CAPTURE(sectionsRetried);
            // Another kind of object under the key area's name fails every try, 2 s apart.
            const std::string keyArea = std::string(objnames::GLOBAL_PREFIX) + objnames::KEY_AREA_SECTION;
            ScopedHandle blocker(sectionsRetried ? CreateEventA(nullptr, TRUE, FALSE, keyArea.c_str()) : nullptr);
            REQUIRE(static_cast<bool>(blocker) == sectionsRetried);
            ServiceRuntime runtime(BuildPolicy::Reference(), false, ProgramHidSource());
            CInkbrid service(runtime);
            CHECK(CNTService::ConsoleCtrlHandler(CTRL_C_EVENT) == TRUE);

            std::atomic<int> result{-1};
            TestThread run([&] { result = service.ParseStandardArgs(2, g_debugRun); });
            // Well inside the 40 s that the section's tries take.
            CHECK(WaitUntil([&] { return result != -1; }, 5000));
            CHECK(result == 1);
            service.OnStop();
        }
    }
}
