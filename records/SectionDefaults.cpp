#include "SectionDefaults.h"

#include "ServiceCodes.h"

#include <cstring>

namespace {

constexpr int32_t FULL_SCALE = 0xFFFF;

void FillWholeDesktop(MAPPINGDEF& mapping, int32_t monitorFlags)
{
    std::memset(&mapping, 0, sizeof mapping);
    mapping.monitorListCount = 1;
    mapping.monitorChoice = 0;
    mapping.monitorFlags = monitorFlags;
    mapping.reservedRect = {0, 0, FULL_SCALE, FULL_SCALE};
    mapping.screenArea = {0, 0, FULL_SCALE, FULL_SCALE};
}

struct FieldSpan {
    size_t offset;
    size_t size;
};

// The record's numbers, in order: one that a file ends inside is not the file's.
constexpr size_t SECOND_BUTTON = offsetof(PENSETTINGS, penButton) + sizeof(KEYACTION);
constexpr FieldSpan PEN_NUMBERS[] = {{offsetof(PENSETTINGS, toolId), sizeof(int16_t)},
                                     {offsetof(PENSETTINGS, pressureSensitivity), sizeof(int32_t)},
                                     {offsetof(PENSETTINGS, clickSensitivity), sizeof(int32_t)},
                                     {offsetof(PENSETTINGS, tiltSensitivity), sizeof(int32_t)},
                                     {offsetof(PENSETTINGS, penButtonCount), sizeof(int32_t)},
                                     {offsetof(PENSETTINGS, disablePressure), sizeof(int32_t)},
                                     {offsetof(PENSETTINGS, reserved28), sizeof(int32_t)},
                                     {offsetof(PENSETTINGS, penButton), sizeof(int32_t)},
                                     {SECOND_BUTTON, sizeof(int32_t)}};

}  // namespace

void FillPenSettingsDefaults(PENSETTINGS& pen)
{
    std::memset(&pen, 0, sizeof pen);
    SetPenDefaultValues(pen, false);
}

void SetPenDefaultValues(PENSETTINGS& pen, bool rightClickFirst)
{
    pen.toolId = -1;
    pen.pressureSensitivity = 100;
    pen.clickSensitivity = 43;
    pen.tiltSensitivity = 100;
    pen.penButtonCount = 1;
    pen.disablePressure = 0;
    pen.reserved28 = 0;
    pen.penButton[0].actionCode = rightClickFirst ? ACTION_RIGHT_CLICK : ACTION_DOUBLE_CLICK;
    pen.penButton[1].actionCode = rightClickFirst ? ACTION_DOUBLE_CLICK : ACTION_RIGHT_CLICK;
}

void FillPenDefaultsBeyond(PENSETTINGS& pen, size_t held, bool rightClickFirst)
{
    if (held >= sizeof pen)
        return;
    for (const FieldSpan& field : PEN_NUMBERS) {
        if (field.offset < held && held < field.offset + field.size)
            held = field.offset;
    }
    PENSETTINGS defaults;
    FillPenSettingsDefaults(defaults);
    SetPenDefaultValues(defaults, rightClickFirst);
    std::memcpy(reinterpret_cast<uint8_t*>(&pen) + held, reinterpret_cast<const uint8_t*>(&defaults) + held,
                sizeof pen - held);
}

void FillKeyAreaMappingDefaults(MAPPINGDEF& mapping)
{
    FillWholeDesktop(mapping, 0);
    mapping.tabletArea = {0, 0, 10206, 7422};
}

void FillMappingFromInfo(MAPPINGDEF& mapping, const TABLETINFO& info)
{
    FillWholeDesktop(mapping, 1);
    mapping.tabletArea = {info.xMin, info.yMin, info.xMax, info.yMax};
}
