// The exported face of libMediaPlayCore.so.
#include "engine/CVideoPlayerCOM.h"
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

// 0: the display topology was not changed (no topology switch on this platform yet).
OV_EXPORT int ExtendMonitor(int extend)
{
    (void)extend;
    qCWarning(lcPlayerCore, "ExtendMonitor: the display topology switch is not available in this build");
    return 0;
}
