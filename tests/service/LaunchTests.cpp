// Launch actions through the service's own system door: the user's token is
// taken through a gate the test holds, which stands for a start that blocks
// and for whether somebody is signed in at the console.
#include "ChildProcess.h"
#include "CoreServiceState.h"
#include "PenReportBuilder.h"
#include "TempFolder.h"
#include "TestThread.h"
#include "Win32System.h"

#include <doctest/doctest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

struct TokenGate {
    ScopedHandle open{CreateEventA(nullptr, TRUE, TRUE, nullptr)};
    std::atomic<int> asks{0};
    std::atomic<bool> signedIn{false};

    // The process's own token stands for the signed-in user's.
    ScopedHandle Take()
    {
        ++asks;
        WaitForSingleObject(open.Get(), 10000);
        HANDLE token = nullptr;
        if (signedIn && OpenProcessToken(GetCurrentProcess(), TOKEN_ALL_ACCESS, &token))
            return ScopedHandle(token);
        return {};
    }
};

class GatedSystem : public Win32System {
public:
    GatedSystem() : GatedSystem(std::make_shared<TokenGate>()) {}
    std::shared_ptr<TokenGate> gate;

private:
    explicit GatedSystem(std::shared_ptr<TokenGate> g)
        : Win32System(false, [g] { return g->Take(); }), gate(std::move(g))
    {
    }
};

KEYACTION LaunchOf(const char* file)
{
    KEYACTION entry{};
    entry.actionCode = ACTION_LAUNCH;
    std::strcpy(entry.data, file);
    return entry;
}

// Starts LaunchTrace, which sets an event of this name.
struct LaunchTrace {
    explicit LaunchTrace(std::string eventName = "inkbrid-launch-trace-" + std::to_string(GetCurrentProcessId()))
        : name(std::move(eventName))
    {
    }
    std::string name;
    ScopedHandle started{CreateEventA(nullptr, TRUE, FALSE, name.c_str())};
    std::string program = PathNextToTest("LaunchTrace.exe");
};

// A URL scheme and a file type of the machine's classes whose open commands
// start LaunchTrace with the URL, and with the document's parameters.
struct TraceClasses {
    static constexpr const char* SCHEME = "inkbridtrace";
    const std::vector<std::string> keys = {"inkbridtrace\\shell\\open\\command", ".inkbridtrace",
                                           "inkbridtrace.document\\shell\\open\\command"};
    explicit TraceClasses(const std::string& program)
    {
        const std::string values[] = {"\"" + program + "\" %1", "inkbridtrace.document", "\"" + program + "\" %*"};
        for (size_t index = 0; index < keys.size(); ++index)
            RegSetValueA(HKEY_CLASSES_ROOT, keys[index].c_str(), REG_SZ, values[index].c_str(), 0);
    }
    ~TraceClasses()
    {
        // Leaf first: a key with subkeys cannot be deleted.
        for (std::string key : keys) {
            for (size_t cut = key.size(); cut != std::string::npos; cut = key.rfind('\\')) {
                key.resize(cut);
                RegDeleteKeyA(HKEY_CLASSES_ROOT, key.c_str());
            }
        }
    }
};

}  // namespace

TEST_SUITE("launch actions")
{
    TEST_CASE("a launch that blocks holds up no report, and the launches behind it still start")
    {
        CoreServiceState<GatedSystem> rig(BuildPolicy::Reference());
        rig.UseDeskTablet(10);
        TokenGate& gate = *rig.system.gate;
        rig.system.SetLaunchAccount(LaunchAccount::ConsoleUser);
        ResetEvent(gate.open.Get());
        KEYACTION table[2] = {LaunchOf("C:\\slow\\first.exe"), LaunchOf("C:\\slow\\second.exe")};
        ExpressKeyState keys;
        auto keyReport = [&](uint8_t group1) {
            keys.current[0] = 12;
            keys.current[5] = group1;
            rig.sink.OnKeyReport(keys.current, 10, rig.header, {2, table}, keys);
            std::memcpy(keys.previous, keys.current, sizeof keys.previous);
        };
        std::atomic<bool> handled{false};
        TestThread readThread([&] {
            keyReport(0x03);
            keyReport(0x02);  // the first key's launch starts, and blocks
            keyReport(0x00);  // the second's waits behind it
            const RawPenReport hover = penreport::Pen(penreport::HOVER, 5103, 3711, 0);
            rig.sink.OnPenReport(&keys, hover.bytes, hover.length, rig.header, rig.mapping);
            handled = true;
        });
        CHECK(WaitUntil([&] { return handled.load(); }, 5000));
        CHECK(WaitUntil([&] { return gate.asks == 1; }, 5000));
        SetEvent(gate.open.Get());
        readThread.Join();
        CHECK(WaitUntil([&] { return gate.asks == 2; }, 5000));
        CHECK(rig.system.StopLaunches(5000));
    }

    TEST_CASE("a launch that outlives a stop is waited for again by every later stop")
    {
        GatedSystem system;
        system.SetLaunchAccount(LaunchAccount::ConsoleUser);
        ResetEvent(system.gate->open.Get());
        system.ShellOpen("C:\\slow\\first.exe", "");
        REQUIRE(WaitUntil([&] { return system.gate->asks == 1; }, 5000));
        CHECK_FALSE(system.StopLaunches(0));
        CHECK_FALSE(system.StopLaunches(0));
        SetEvent(system.gate->open.Get());
        CHECK(system.StopLaunches(5000));
    }

    TEST_CASE("the service run opens a URL and a document with its parameters as the debug run does")
    {
        LaunchTrace document;
        LaunchTrace url(std::string(TraceClasses::SCHEME) + ":" + document.name);  // LaunchTrace gets the URL
        const TraceClasses classes(document.program);
        const TempFolder folder;
        folder.WriteFile("plan.inkbridtrace", {});
        struct Row { LaunchTrace& trace; std::string file; std::string parameters; };
        const Row rows[] = {{url, url.name, ""}, {document, folder.PathOf("plan.inkbridtrace"), document.name}};
        for (const LaunchAccount account : {LaunchAccount::ConsoleUser, LaunchAccount::OwnProcess}) {
            const std::string run = account == LaunchAccount::ConsoleUser ? "service run" : "debug run";
            CAPTURE(run);
            for (const Row& row : rows) {
                CAPTURE(row.file);
                ResetEvent(row.trace.started.Get());
                GatedSystem system;
                system.gate->signedIn = true;
                system.SetLaunchAccount(account);
                system.ShellOpen(row.file.c_str(), row.parameters.c_str());
                CHECK(WaitForSingleObject(row.trace.started.Get(), 10000) == WAIT_OBJECT_0);
                CHECK(system.StopLaunches(10000));
            }
        }
    }

    TEST_CASE("the service run starts a program as the signed-in user or not at all, the debug run as itself")
    {
        struct Row { std::string name; LaunchAccount account; bool signedIn; bool started; int asks; };
        const Row rows[] = {{"service run, user signed in", LaunchAccount::ConsoleUser, true, true, 1},
                            {"service run, nobody signed in", LaunchAccount::ConsoleUser, false, false, 1},
                            {"debug run", LaunchAccount::OwnProcess, false, true, 0}};
        for (const Row& row : rows) {
            CAPTURE(row.name);
            GatedSystem system;
            LaunchTrace trace;
            system.gate->signedIn = row.signedIn;
            system.SetLaunchAccount(row.account);
            system.ShellOpen(trace.program.c_str(), trace.name.c_str());
            auto started = [&] { return WaitForSingleObject(trace.started.Get(), 0) == WAIT_OBJECT_0; };
            CHECK(WaitUntil([&] { return system.gate->asks == row.asks && started() == row.started; }, 10000));
            // Once the launcher is idle nothing can start any more.
            REQUIRE(system.StopLaunches(10000));
            CHECK(system.gate->asks == row.asks);
            CHECK(started() == row.started);
        }
    }
}
