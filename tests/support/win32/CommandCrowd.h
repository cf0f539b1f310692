// Several senders of commands at once against a running command loop, each
// on a thread of its own as a program of its own would be, all through the
// senders' own path (ServiceLink), let go at the same moment. A saver sends
// pen saves, each with a new pressure sensitivity in the pen section, and
// waits until the service has written it to the pen settings file. While it
// does, every context sender goes round: it registers a context of its own
// disabled and enables it, which greets its window once, then removes it
// and disables and enables it again, which greets nobody once it is gone.
#pragma once

#include "ServiceCommander.h"

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CommandCrowd {
public:
    static constexpr int SENDERS = 6;
    static constexpr int SAVES = 5;

    // readPenFile: the pen settings file as the service has written it.
    CommandCrowd(bool globalNames, std::function<std::vector<uint8_t>()> readPenFile);

    // Runs every sender to its end, then waits until the loop has taken
    // everything they sent. False when a command could not be sent or the
    // loop did not take the last one.
    bool Run();

    // The context ids of the greetings (WT_PROXIMITY) that reached a
    // sender's window, and its own id once for each of its rounds.
    std::string Greetings(int sender) const;
    std::string OwnGreetings(int sender) const;
    // The saves whose sensitivity reached the pen settings file.
    int WrittenSaves() const { return writtenSaves_; }

private:
    void GoRound(int sender);
    void SendPenSaves();
    void Count(ServiceLink::CommandResult result);
    int32_t ContextId(int sender) const { return 1000 + sender; }
    bool FileHolds(int32_t sensitivity) const;

    bool globalNames_;
    std::function<std::vector<uint8_t>()> readPenFile_;
    std::vector<std::unique_ptr<MessageSink>> windows_;
    std::vector<int> rounds_;
    ScopedHandle start_;  // lets every sender go at once
    std::atomic<bool> savesDone_{false};
    std::atomic<int> unsent_{0};
    int writtenSaves_ = 0;
};
