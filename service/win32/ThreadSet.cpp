#include "ThreadSet.h"

void ThreadSet::Add(ScopedHandle thread)
{
    CriticalSection::Hold hold(lock_);
    std::vector<ScopedHandle> running;
    for (ScopedHandle& known : threads_) {
        if (WaitForSingleObject(known.Get(), 0) == WAIT_TIMEOUT)
            running.push_back(std::move(known));
    }
    running.push_back(std::move(thread));
    threads_.swap(running);
}

bool ThreadSet::WaitAll(DWORD waitMs)
{
    std::vector<ScopedHandle> threads;
    {
        CriticalSection::Hold hold(lock_);
        threads.swap(threads_);
    }
    // Not under the lock: a thread may start another while it is waited for.
    const DWORD start = GetTickCount();
    std::vector<ScopedHandle> running;
    for (ScopedHandle& thread : threads) {
        if (WaitForSingleObject(thread.Get(), RemainingWait(start, waitMs)) != WAIT_OBJECT_0)
            running.push_back(std::move(thread));
    }
    if (running.empty())
        return true;
    CriticalSection::Hold hold(lock_);
    for (ScopedHandle& thread : running)
        threads_.push_back(std::move(thread));
    return false;
}

DWORD RemainingWait(DWORD start, DWORD budgetMs)
{
    const DWORD spent = GetTickCount() - start;
    return spent < budgetMs ? budgetMs - spent : 0;
}
