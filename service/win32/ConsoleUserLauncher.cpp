#include "ConsoleUserLauncher.h"

#include "LaunchCommandLine.h"
#include "SystemLibrary.h"

#include <vector>

namespace {

constexpr DWORD NO_CONSOLE_SESSION = 0xFFFFFFFF;

using QueryUserTokenProc = BOOL(WINAPI*)(ULONG, PHANDLE);
using CreateEnvironmentBlockProc = BOOL(WINAPI*)(LPVOID*, HANDLE, BOOL);
using DestroyEnvironmentBlockProc = BOOL(WINAPI*)(LPVOID);

// The user's environment block.
class UserEnvironment {
public:
    explicit UserEnvironment(HANDLE token)
    {
        auto create = userenv_.Find<CreateEnvironmentBlockProc>("CreateEnvironmentBlock");
        if (create != nullptr && !create(&block_, token, FALSE))
            block_ = nullptr;
    }
    ~UserEnvironment()
    {
        auto destroy = userenv_.Find<DestroyEnvironmentBlockProc>("DestroyEnvironmentBlock");
        if (block_ != nullptr && destroy != nullptr)
            destroy(block_);
    }
    UserEnvironment(const UserEnvironment&) = delete;
    UserEnvironment& operator=(const UserEnvironment&) = delete;

    LPVOID Block() const { return block_; }

private:
    SystemLibrary userenv_{"userenv.dll"};
    LPVOID block_ = nullptr;
};

// The system's rundll32, by its full path: never one along the search path.
std::string SystemRundll32()
{
    char folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryA(folder, sizeof folder);
    if (length == 0 || length >= sizeof folder)
        return {};
    return std::string(folder) + "\\rundll32.exe";
}

}  // namespace

ScopedHandle ConsoleUserToken()
{
    const DWORD session = WTSGetActiveConsoleSessionId();
    if (session == NO_CONSOLE_SESSION)
        return {};
    const SystemLibrary wtsapi("wtsapi32.dll");
    auto query = wtsapi.Find<QueryUserTokenProc>("WTSQueryUserToken");
    HANDLE token = nullptr;
    if (query == nullptr || !query(session, &token))
        return {};
    return ScopedHandle(token);
}

bool ProcessRunsAsLocalSystem()
{
    HANDLE raw = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &raw))
        return false;
    const ScopedHandle token(raw);
    // The user's SID follows the record in the same buffer.
    alignas(TOKEN_USER) BYTE buffer[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
    DWORD size = 0;
    if (!GetTokenInformation(token.Get(), TokenUser, buffer, sizeof buffer, &size))
        return false;
    return IsWellKnownSid(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid, WinLocalSystemSid) != FALSE;
}

bool ConsoleUserLauncher::Start(const std::string& file, const std::string& parameters) const
{
    const ScopedHandle token = tokens_();
    if (!token)
        return false;
    // Never the service's own environment: without the user's, nothing starts.
    const UserEnvironment environment(token.Get());
    const std::string rundll32 = SystemRundll32();
    if (environment.Block() == nullptr || rundll32.empty())
        return false;
    const std::string commandLine = LaunchCommandLine::ThroughShell(rundll32, file, parameters);
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    char desktop[] = "winsta0\\default";  // the user's interactive desktop
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.lpDesktop = desktop;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOW;
    PROCESS_INFORMATION process{};
    if (!CreateProcessAsUserA(token.Get(), rundll32.c_str(), line.data(), nullptr, nullptr, FALSE,
                              CREATE_UNICODE_ENVIRONMENT, environment.Block(), nullptr, &startup, &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}
