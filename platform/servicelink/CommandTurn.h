// One sender's turn at the command word and the context fields of the
// connection section. While a turn lasts no other sender of its namespace,
// in any process, writes them, and the command loop has taken the command
// before this one: the loop copies a command before it resets the command
// event, so an event that is no longer signalled leaves the word and the
// fields free. Both waits are bounded: a live but busy loop costs a sender at
// most the wait, a hung one makes the turn fail, and then nothing is written.
#pragma once

#include "ScopedHandle.h"
#include "ServiceLink.h"

#include <windows.h>

class CommandTurn {
public:
    // The senders ahead: each holds the lock at most for its own wait below.
    static constexpr DWORD LOCK_WAIT_MS = 5000;
    // The loop busy with a save or a device search takes its command well within this.
    static constexpr DWORD TAKEN_WAIT_MS = 2000;

    // Waits for the turn in `link`'s namespace. Without a command event there
    // is no loop to wait for: the turn is had as soon as the lock is.
    CommandTurn(const ServiceLink& link, HANDLE commandEvent);
    ~CommandTurn() { End(); }
    CommandTurn(const CommandTurn&) = delete;
    CommandTurn& operator=(const CommandTurn&) = delete;

    // True when the caller may write the word and its fields.
    bool IsHad() const { return had_; }
    // Sets the command event, which stays set until the loop takes the
    // command, and ends the turn; false when there is no event to set.
    bool Wake();

private:
    bool TakeLock(const ServiceLink& link);
    bool PreviousTaken() const;
    void End();

    HANDLE commandEvent_;
    // None when the service made no lock (an older one): the turn goes on without it.
    ScopedHandle lock_;
    bool locked_ = false;
    bool had_ = false;
};
