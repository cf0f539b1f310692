// The display configuration as the rotation watcher needs it: the active
// paths (source mode, rotation, GDI name) and the displays attached to the
// desktop. The display-configuration functions are looked up at run time,
// so the program also starts on systems that lack them.
#pragma once

#include "DisplayRotation.h"

#include <windows.h>

#include <vector>

class DisplayConfigQuery {
public:
    DisplayConfigQuery();

    bool Available() const { return bufferSizes_ != nullptr && query_ != nullptr && deviceInfo_ != nullptr; }
    // The active paths; false when the functions are missing or the query fails.
    bool ActivePaths(std::vector<rotation::DisplayPath>& paths) const;

    static std::vector<rotation::AttachedDisplay> AttachedDisplays();

    // Takes the buffer sizes, then queries; again while a display change
    // between the two leaves the buffers too small, as the system documents
    // (a few times at most). The last result.
    template <typename TakeSizes, typename Query> static LONG QueryAfterSizes(TakeSizes takeSizes, Query query)
    {
        LONG result = ERROR_INSUFFICIENT_BUFFER;
        for (int attempt = 0; attempt < kQueryAttempts && result == ERROR_INSUFFICIENT_BUFFER; ++attempt) {
            result = takeSizes();
            if (result == ERROR_SUCCESS)
                result = query();
        }
        return result;
    }

private:
    static constexpr int kQueryAttempts = 5;
    // In user32.dll from Windows 7 on; their types are known to the .cpp only.
    FARPROC bufferSizes_ = nullptr;
    FARPROC query_ = nullptr;
    FARPROC deviceInfo_ = nullptr;
};
