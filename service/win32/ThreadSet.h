// The threads a part of the service started and has not yet seen end. A
// library host may unload the code only once none runs, so a wait that times
// out keeps the threads it did not see end for the next wait.
#pragma once

#include "CriticalSection.h"
#include "ScopedHandle.h"

#include <windows.h>

#include <vector>

class ThreadSet {
public:
    // Takes the thread; the ended ones are let go on the way.
    void Add(ScopedHandle thread);
    // Waits up to waitMs in all; true once none of the threads runs.
    bool WaitAll(DWORD waitMs);

private:
    CriticalSection lock_;
    std::vector<ScopedHandle> threads_;
};

// What is left of a wait of budgetMs that began at the tick count start.
DWORD RemainingWait(DWORD start, DWORD budgetMs);
