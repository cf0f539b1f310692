// Senders of commands at once against a running command loop, each on a
// thread of its own as a program of its own would be, all through the
// senders' own path (ServiceLink). A saver sends pen saves, each with a new
// pressure sensitivity in the pen section, and waits for the service to write
// it. Meanwhile every context sender goes round: it adds a context of its own
// disabled and enables it (a greeting to its window), then removes it and
// disables and enables it again (no greeting: it is gone).
#pragma once

#include "ServiceCommander.h"

#include <atomic>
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

    // Lets every sender go at once and runs them to their end; true once the
    // loop has taken everything they sent.
    bool Run();

    // The context ids that greetings (WT_PROXIMITY) brought to a sender's
    // window, and its own id once a round.
    std::string Greetings(int sender) const;
    std::string OwnGreetings(int sender) const;
    int WrittenSaves() const { return writtenSaves_; }

private:
    void GoRound(int sender);
    void SendPenSaves();

    bool globalNames_;
    std::function<std::vector<uint8_t>()> readPenFile_;
    std::vector<std::unique_ptr<MessageSink>> windows_;
    std::vector<int> rounds_;
    ScopedHandle start_;
    std::atomic<bool> savesDone_{false};
    int writtenSaves_ = 0;
};
