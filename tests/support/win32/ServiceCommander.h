// Another process's side of the command word: sends commands with their
// context fields the way the panel, the rotation watcher and the
// tablet-interface library do (ServiceLink), and sees them taken.
#pragma once

#include "MappedSection.h"
#include "ScopedHandle.h"
#include "ServiceLink.h"
#include "SharedSections.h"

#include <windows.h>

class ServiceCommander {
public:
    // Opens the connection section and the command event: by name for the
    // library form, else duplicated from the process whose id is at +0.
    bool Open(bool globalNames);
    ConnectionSection* Connection() const { return connection_.As<ConnectionSection>(); }

    // The context fields the next commands carry.
    void SetContext(int32_t id, HWND window, uint32_t status, uint32_t options = 0);
    // Sends the code with the context fields and waits until the service has
    // taken it (the loop resets the event once it has copied the command);
    // false when it was not sent or not taken within a few seconds.
    [[nodiscard]] bool Send(int32_t code);
    // Sends the code no command uses; true once the loop has taken it, so
    // everything the service does before its loop, and every command sent
    // before, is done.
    bool Ping(DWORD timeoutMs);
    // Writes the fields and the code and sets the event, as a careless client
    // does: no turn, no wait.
    void Raise(int32_t code);

private:
    bool Taken(DWORD timeoutMs) const;

    ServiceLink link_{false};
    MappedSection connection_;
    ScopedHandle commandEvent_;
    ContextFields context_;
};

// A message-only window that records what is posted to it.
class MessageSink {
public:
    MessageSink();
    ~MessageSink();
    MessageSink(const MessageSink&) = delete;
    MessageSink& operator=(const MessageSink&) = delete;

    HWND Window() const { return window_; }
    // Pumps until a message `message` arrives or the time runs out.
    bool WaitFor(UINT message, DWORD timeoutMs, WPARAM* wParam = nullptr, LPARAM* lParam = nullptr);
    // Pumps for `ms` and counts `message`.
    int CountFor(UINT message, DWORD ms);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND window_ = nullptr;
};
