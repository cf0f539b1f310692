// The rotation watcher's side of the shared sections: the key area's
// rotation code and mapped area, and the publishing of a new rotation to
// the service (command 8, the fields, the wake, then the device's mapping
// reload).
#pragma once

#include "DisplayRotation.h"

#include <vector>

namespace RotationPublisher {

// Seeds the watch from the key area's rotation code and reads the mapped
// area; false when the key area is missing or too small.
bool ReadKeyArea(rotation::RotationWatch& watch, rotation::MappedArea& area);

// In the sender's turn, writes the command word first, then the rotation
// code and the target display's area as fractions of `displays`, sets the
// command event, then the mapping reload event of the key area's device.
// False, with nothing written, when a section is missing, no attached
// display gives the target's area or the service did not take the command
// before in time.
bool PublishDisplayRotation(int32_t code, rotation::RotationWatch& watch,
                            const std::vector<rotation::AttachedDisplay>& displays);

}  // namespace RotationPublisher
