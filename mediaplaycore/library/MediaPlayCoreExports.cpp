// The exported face of libMediaPlayCore.so.
#include "engine/CVideoPlayerCOM.h"
#include "engine/OvDisplayTopology.h"
#include "engine/PlayerCoreLog.h"
#include "interfaces/IBasePlayer.h"

#define OV_EXPORT extern "C" __attribute__((visibility("default")))

// Asks hybrid-graphics drivers for the discrete graphics card.
OV_EXPORT const int NvOptimusEnablementCuda = 1;

OV_EXPORT IVideoPlayerCOM* GetVideoPlayerInstance()
{
    return CVideoPlayerCOM::Instance();
}

// The stand-alone player arrives with the input sources; until then none is made.
OV_EXPORT IBasePlayer* CreatePlayer()
{
    qCWarning(lcPlayerCore, "CreatePlayer: the stand-alone player is not available in this build");
    return nullptr;
}

// 0 is the failure result: media information is not available in this build.
OV_EXPORT int GetFileInfo(const wchar_t* path, FILE_INFO* info)
{
    (void)path;
    (void)info;
    qCWarning(lcPlayerCore, "GetFileInfo: media information is not available in this build");
    return 0;
}

// 0 is the failure result: snapshots are not available in this build.
OV_EXPORT int SaveVideoSnapshot(const wchar_t* source, int64_t positionMs, int width, int height,
                                const wchar_t* target)
{
    (void)source;
    (void)positionMs;
    (void)width;
    (void)height;
    (void)target;
    qCWarning(lcPlayerCore, "SaveVideoSnapshot: snapshots are not available in this build");
    return 0;
}

// Extends the desktop over all displays (extend != 0) or puts back the
// topology saved by the first extend request; 1 when the topology changed.
OV_EXPORT int ExtendMonitor(int extend)
{
    return OvTopologySwitch::process().ExtendMonitor(extend);
}
