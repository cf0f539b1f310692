#include "CommandTurn.h"

#include "ObjectNames.h"

CommandTurn::CommandTurn(const ServiceLink& link, HANDLE commandEvent) : commandEvent_(commandEvent)
{
    had_ = TakeLock(link) && PreviousTaken();
    if (!had_)
        End();
}

bool CommandTurn::TakeLock(const ServiceLink& link)
{
    char name[objnames::NAME_BUFFER_SIZE];
    if (!objnames::FormatObjectName(name, sizeof name, link.UsesGlobalNames(), objnames::COMMAND_SENDER_LOCK))
        return false;
    lock_.Reset(OpenMutexA(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, name));
    if (!lock_)
        return true;
    // A sender that died holding the lock left nothing half written that
    // matters: the next command overwrites the fields and the word anyway.
    const DWORD result = WaitForSingleObject(lock_.Get(), LOCK_WAIT_MS);
    locked_ = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
    return locked_;
}

bool CommandTurn::PreviousTaken() const
{
    if (commandEvent_ == nullptr)
        return true;
    // Nothing signals the reset: the event's state is looked at until it shows it.
    const DWORD start = GetTickCount();
    for (;;) {
        // An event that cannot be looked at is written to as before.
        if (WaitForSingleObject(commandEvent_, 0) != WAIT_OBJECT_0)
            return true;
        if (GetTickCount() - start >= TAKEN_WAIT_MS)
            return false;
        Sleep(1);
    }
}

bool CommandTurn::Wake()
{
    const bool woken = had_ && commandEvent_ != nullptr && SetEvent(commandEvent_) != FALSE;
    End();
    return woken;
}

void CommandTurn::End()
{
    had_ = false;
    if (locked_)
        ReleaseMutex(lock_.Get());
    locked_ = false;
    lock_.Reset();
}
