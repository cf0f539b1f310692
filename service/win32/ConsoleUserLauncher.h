// Starts a launch action's file for the user signed in at the console: with
// that user's token, on that user's desktop and with that user's
// environment, never under the service's own account. The shell cannot open
// anything for another user, so a process of that user's has that user's
// shell open it, with that user's associations, shortcuts and protocols.
#pragma once

#include "ScopedHandle.h"

#include <windows.h>

#include <functional>
#include <string>

// The token of the user signed in at the console; none when nobody is.
ScopedHandle ConsoleUserToken();
// True when the process runs as the system's own account (LocalSystem),
// which no user signed in: its launches belong to the user at the console.
bool ProcessRunsAsLocalSystem();

class ConsoleUserLauncher {
public:
    using TokenSource = std::function<ScopedHandle()>;

    explicit ConsoleUserLauncher(TokenSource tokens) : tokens_(std::move(tokens)) {}

    // False when nothing was started: nobody signed in, no environment, or a
    // failed start. What the user's shell then makes of the file is its own.
    bool Start(const std::string& file, const std::string& parameters) const;

private:
    TokenSource tokens_;
};
