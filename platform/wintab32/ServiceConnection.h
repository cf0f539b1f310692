// The way into the device service: its connection section and command event,
// looked for in whichever namespace the running service build uses.
#pragma once

#include "MappedSection.h"
#include "ScopedHandle.h"
#include "ServiceCodes.h"
#include "ServiceLink.h"
#include "SharedSections.h"

#include <windows.h>

#include <cstdint>

class ServiceConnection {
public:
    // Opens the section and the command event; true when both are there.
    bool Open();
    void Close();
    bool IsOpen() const { return section_.IsMapped() && static_cast<bool>(commandEvent_); }
    ConnectionSection* Section() const { return section_.As<ConnectionSection>(); }

    // In the sender's turn: the fields, the command word, then the command
    // event is set. False when the service did not take it in time.
    bool Send(ServiceCommand command, const ContextFields& fields);

    // The current device's description from the key area; false when no
    // service has a key area.
    static bool ReadTabletInfo(TABLETINFO& info);

private:
    bool OpenIn(bool global);
    bool CommandEventIsCurrent() const;

    MappedSection section_;
    ScopedHandle commandEvent_;
    // Whose event was borrowed; {0, 0} when it was opened by name.
    ServiceLink::CommandEventOwner borrowedFrom_;
    // The namespace the section and event were found in.
    ServiceLink link_{false};
};
