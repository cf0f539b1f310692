// Several senders of commands at once against a running command loop, each
// on a thread of its own as a program of its own would be, all through the
// senders' own path (ServiceLink), let go at the same moment. Each context
// sender registers a context of its own disabled and enables it, which greets
// its window once; then removes it and disables and enables it again, which
// greets nobody once it is gone. Beside them a saver changes the pen
// section's pressure sensitivity before each of its pen saves.
#pragma once

#include "ServiceCommander.h"

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class CommandCrowd {
public:
    static constexpr int SENDERS = 6;
    static constexpr int SAVES = 10;

    explicit CommandCrowd(bool globalNames);

    // Runs every sender to its end, then waits until the loop has taken
    // everything they sent. False when a command could not be sent or the
    // loop did not take the last one.
    bool Run();

    int32_t ContextId(int sender) const { return 1000 + sender; }
    // The context ids of the greetings (WT_PROXIMITY) that reached a sender's window.
    std::vector<int32_t> Greetings(int sender) const;
    // True when a pen settings file holds what the pen section held for the last save.
    static bool HoldsLastSave(const std::vector<uint8_t>& penFile);

private:
    void SendContextCommands(int sender);
    void SendPenSaves();
    void Count(ServiceLink::CommandResult result);
    static int32_t Sensitivity(int save) { return 100 + save; }

    bool globalNames_;
    std::vector<std::unique_ptr<MessageSink>> windows_;
    ScopedHandle start_;  // lets every sender go at once
    std::atomic<int> unsent_{0};
};
