// A program's link to the device service: its three sections, its command
// word with the event that wakes it, and the read threads' reload events,
// all named in one namespace. The service program names everything with
// "Global\" and leaves its command event unnamed; the library form names
// everything plainly, the command event too.
#pragma once

#include "MappedSection.h"
#include "ScopedHandle.h"
#include "SharedSections.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>

class ServiceLink {
public:
    enum class CommandResult {
        NoConnection,  // nothing written
        // No command event to wake the loop (the word is written), or the
        // loop did not take the command before in time (nothing written).
        Unheard,
        Woken,
    };

    explicit ServiceLink(bool globalNames) : globalNames_(globalNames) {}
    // The openers' rule: "Global\" names up to major version 5, plain names above.
    static ServiceLink ForSystemVersion(uint32_t osMajorVersion);
    static ServiceLink ForThisSystem();

    bool UsesGlobalNames() const { return globalNames_; }

    bool OpenSection(const char* base, size_t size, MappedSection& view,
                     DWORD access = MappedSection::kReadWrite) const;
    // The key area with as many of its first `maxKeys` key slots as its
    // creator made room for (19, 18 or 12 keys, or none), so no copy
    // reaches past its end.
    static constexpr int kMostKeys = KeyAreaCapacity(KEYAREA_SIZE_SERVICE);
    bool OpenKeyArea(MappedSection& view, int maxKeys = kMostKeys, DWORD access = MappedSection::kReadWrite) const;

    // Opens the connection section for this one command and sends it.
    CommandResult SendCommand(int32_t command) const;
    // The same through a connection view the caller keeps.
    CommandResult SendCommand(MappedSection& connection, int32_t command) const;
    // The same with a command event the caller keeps too, and the context
    // fields when the command carries them. In the sender's turn
    // (CommandTurn): the fields, the word, then the command event is set.
    CommandResult SendCommand(MappedSection& connection, int32_t command, HANDLE commandEvent,
                              const ContextFields* fields = nullptr) const;
    // The command word alone, for a sender that writes in its turn in an
    // order of its own; false when the view does not hold it.
    static bool WriteCommand(MappedSection& connection, int32_t command);
    // The command event: by its name in the plain namespace, borrowed from
    // the service program in the "Global\" one.
    ScopedHandle OpenCommandEvent(const MappedSection& connection) const;
    static ScopedHandle OpenNamedCommandEvent();
    // Duplicates the unnamed event `handle` of process `processId` (the
    // connection section's +0 and +4) into this process.
    static ScopedHandle BorrowCommandEvent(int32_t processId, uint32_t handle);

    // Whose unnamed command event a connection section names: the process
    // id at +0 and the handle at +4 ({0, 0} when the view lacks them).
    struct CommandEventOwner {
        int32_t processId = 0;
        uint32_t handle = 0;
        bool operator==(const CommandEventOwner& other) const
        {
            return processId == other.processId && handle == other.handle;
        }
    };
    static CommandEventOwner CommandEventOwnerOf(const MappedSection& connection);
    // Borrows the event the connection names now; `borrowedFrom` becomes
    // its owner, {0, 0} when nothing was borrowed. A restarted service
    // writes a new owner into the section a sender still holds.
    static ScopedHandle BorrowCommandEvent(const MappedSection& connection, CommandEventOwner& borrowedFrom);
    // The command event for a sender that keeps it across commands: as
    // OpenCommandEvent, but in the plain namespace too borrowed when no
    // event has the name. `borrowedFrom` as above.
    ScopedHandle OpenCommandEventToKeep(const MappedSection& connection, CommandEventOwner& borrowedFrom) const;

    // Sets the read thread's event that reloads the device's key slots, or
    // its mapping block; false when there is none.
    bool SignalKeyReload(uint16_t vid, uint16_t pid) const { return SignalReload(true, vid, pid); }
    bool SignalMappingReload(uint16_t vid, uint16_t pid) const { return SignalReload(false, vid, pid); }

private:
    // `base` in this link's namespace; false when it does not fit.
    bool NameOf(const char* base, char* out, size_t size) const;
    bool SignalReload(bool keys, uint16_t vid, uint16_t pid) const;

    bool globalNames_;
};
