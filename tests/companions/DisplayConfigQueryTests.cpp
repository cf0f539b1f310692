// Viewtap's display query while the configuration changes under it.
#undef WINVER
#define WINVER 0x0601
#include "DisplayConfigQuery.h"

#include <doctest/doctest.h>

namespace {

// A second display comes between the first size query and the query itself.
UINT32 g_displays = 1;
int g_queries = 0;

LONG WINAPI Sizes(UINT32, UINT32* paths, UINT32* modes)
{
    *paths = *modes = g_displays;
    return ERROR_SUCCESS;
}

LONG WINAPI Query(UINT32, UINT32* paths, DISPLAYCONFIG_PATH_INFO* pathInfo, UINT32* modes,
                  DISPLAYCONFIG_MODE_INFO* modeInfo, DISPLAYCONFIG_TOPOLOGY_ID*)
{
    if (++g_queries == 1)
        g_displays = 2;
    if (*paths < g_displays || *modes < g_displays)
        return ERROR_INSUFFICIENT_BUFFER;
    for (UINT32 i = 0; i < g_displays; ++i) {
        pathInfo[i].sourceInfo.modeInfoIdx = i;
        pathInfo[i].targetInfo.rotation = DISPLAYCONFIG_ROTATION_ROTATE90;
        modeInfo[i].infoType = DISPLAYCONFIG_MODE_INFO_TYPE_SOURCE;
        modeInfo[i].sourceMode.width = 768;
    }
    *paths = *modes = g_displays;
    return ERROR_SUCCESS;
}

LONG WINAPI DeviceInfo(DISPLAYCONFIG_DEVICE_INFO_HEADER*) { return ERROR_NOT_SUPPORTED; }

FARPROC Proc(void* function) { return reinterpret_cast<FARPROC>(function); }

}  // namespace

TEST_CASE("a display change that races the display query is queried again and not missed")
{
    const DisplayConfigQuery query(Proc(reinterpret_cast<void*>(&Sizes)), Proc(reinterpret_cast<void*>(&Query)),
                                   Proc(reinterpret_cast<void*>(&DeviceInfo)));
    std::vector<rotation::DisplayPath> paths;
    REQUIRE(query.ActivePaths(paths));
    REQUIRE(paths.size() == 2);
    CHECK(paths[1].rotation == DISPLAYCONFIG_ROTATION_ROTATE90);
    CHECK(paths[1].width == 768);
}
