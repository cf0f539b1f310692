#include "PenButtonDefaults.h"

#include "ServiceCodes.h"

bool IsRightClickFirstModel(uint16_t pid, const BuildPolicy& policy)
{
    if (pid == 0x5A21 || pid == 0x5A24 || pid == 0x5A25)
        return true;
    // The library form knows two later models of that kind.
    return policy.penButtonsFollowModelFlag && (pid == 0x6B12 || pid == 0x6B13);
}

void ApplyPenButtonDefaults(ServiceContext& context)
{
    if (context.policy == nullptr || !context.keyArea.valid() || context.pen == nullptr)
        return;
    const BuildPolicy& policy = *context.policy;
    const bool model = IsRightClickFirstModel(context.keyArea.head()->record.info.PID, policy);
    if (model)
        context.flags.modelFlag = 1;
    const bool rightClickFirst = policy.penButtonsFollowModelFlag ? context.flags.modelFlag.load() != 0 : model;
    // The package's own order becomes the model's; any other pair, the
    // swapped one too, may be the user's choice and stays.
    KEYACTION* buttons = context.pen->pen.penButton;
    if (!rightClickFirst || buttons[0].actionCode != ACTION_DOUBLE_CLICK ||
        buttons[1].actionCode != ACTION_RIGHT_CLICK)
        return;
    buttons[0].actionCode = ACTION_RIGHT_CLICK;
    buttons[1].actionCode = ACTION_DOUBLE_CLICK;
}
