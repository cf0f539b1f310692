// Pen-button actions by tablet model, set after a device search: some models
// put the secondary click on the first pen button.
#pragma once

#include "ServiceContext.h"

#include <cstdint>

// True for the product ids whose first pen button right-clicks in this build.
bool IsRightClickFirstModel(uint16_t pid, const BuildPolicy& policy);

// Looks at the product id of the record in the key area: those models set the
// model flag and have the package's pair, double click / right click on pen
// buttons 1 / 2, turned into right click / double click. Only the two action
// codes change, and only from that pair: every other pair, the right-click-
// first one on any model included, may be the user's choice and stays.
// The library form decides by the model flag instead, so once such a model
// was seen its order is given to every later tablet.
void ApplyPenButtonDefaults(ServiceContext& context);
