#include "ServiceCommander.h"

#include "ChildProcess.h"
#include "ObjectNames.h"

bool ServiceCommander::Open(bool globalNames)
{
    link_ = ServiceLink(globalNames);
    if (!link_.OpenSection(objnames::CONNECTION_SECTION, sizeof(ConnectionSection), connection_))
        return false;
    ServiceLink::CommandEventOwner borrowedFrom;
    commandEvent_ = link_.OpenCommandEventToKeep(connection_, borrowedFrom);
    return static_cast<bool>(commandEvent_);
}

void ServiceCommander::SetContext(int32_t id, HWND window, uint32_t status, uint32_t options)
{
    context_ = ContextFields{id, HandleToULong(window), options, status};
}

bool ServiceCommander::Taken(DWORD timeoutMs) const
{
    return WaitUntil([&] { return WaitForSingleObject(commandEvent_.Get(), 0) == WAIT_TIMEOUT; }, timeoutMs);
}

bool ServiceCommander::Send(int32_t code)
{
    return link_.SendCommand(connection_, code, commandEvent_.Get(), &context_) ==
               ServiceLink::CommandResult::Woken &&
           Taken(5000);
}

bool ServiceCommander::Ping(DWORD timeoutMs)
{
    return link_.SendCommand(connection_, 0, commandEvent_.Get()) == ServiceLink::CommandResult::Woken &&
           Taken(timeoutMs);
}

void ServiceCommander::Raise(int32_t code)
{
    WriteContextFields(*Connection(), context_);
    Connection()->command = code;
    SetEvent(commandEvent_.Get());
}

namespace {
constexpr const char* SINK_CLASS = "InkbridTestMessageSink";
}

MessageSink::MessageSink()
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = SINK_CLASS;
    RegisterClassA(&windowClass);
    window_ = CreateWindowA(SINK_CLASS, "sink", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleA(nullptr),
                            nullptr);
}

MessageSink::~MessageSink()
{
    if (window_ != nullptr)
        DestroyWindow(window_);
}

LRESULT CALLBACK MessageSink::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

bool MessageSink::WaitFor(UINT message, DWORD timeoutMs, WPARAM* wParam, LPARAM* lParam)
{
    DWORD start = GetTickCount();
    while (GetTickCount() - start < timeoutMs) {
        MSG received;
        while (PeekMessageA(&received, window_, 0, 0, PM_REMOVE)) {
            if (received.message == message) {
                if (wParam != nullptr)
                    *wParam = received.wParam;
                if (lParam != nullptr)
                    *lParam = received.lParam;
                return true;
            }
        }
        Sleep(5);
    }
    return false;
}

int MessageSink::CountFor(UINT message, DWORD ms)
{
    int count = 0;
    DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        MSG received;
        while (PeekMessageA(&received, window_, 0, 0, PM_REMOVE))
            count += received.message == message ? 1 : 0;
        Sleep(5);
    }
    return count;
}
