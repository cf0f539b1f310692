// The values the service writes into a freshly created section when no
// settings file supplies them.
#pragma once

#include "SharedSections.h"
#include "TabletRecords.h"

#include <cstddef>

// Pen section defaults: no tool, linear curve, threshold 43, buttons double and right click.
void FillPenSettingsDefaults(PENSETTINGS& pen);
// The same values without clearing the rest of the record; rightClickFirst
// swaps the two pen buttons' actions.
void SetPenDefaultValues(PENSETTINGS& pen, bool rightClickFirst);
// A pen settings file that held only its first `held` bytes: the fields it
// does not hold whole take the values above (the rest of the record zero),
// so a cut file cannot leave a pen without pressure or buttons.
void FillPenDefaultsBeyond(PENSETTINGS& pen, size_t held, bool rightClickFirst);
// Key area without any device record: one monitor, whole desktop, a 10206 x 7422 tablet.
void FillKeyAreaMappingDefaults(MAPPINGDEF& mapping);
// Mapping built from a model's description: whole desktop, the model's full extents.
void FillMappingFromInfo(MAPPINGDEF& mapping, const TABLETINFO& info);
