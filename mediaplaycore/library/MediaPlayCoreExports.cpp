// The exported face of libMediaPlayCore.so.
#include "engine/CVideoPlayerCOM.h"
#include "engine/OvTopologySwitch.h"
#include "engine/PlayerCoreLog.h"
#include "interfaces/IBasePlayer.h"
#include "player/CFFPlay.h"
#include "sources/CFileInfo.h"
#include "sources/VideoSnapshot.h"

#include "ovconfig/OvConfiger.h"

#include <new>

#define OV_EXPORT extern "C" __attribute__((visibility("default")))

// Asks hybrid-graphics drivers for the discrete graphics card.
OV_EXPORT const int NvOptimusEnablementCuda = 1;

// The settings this library reads (the station secret of the play clock
// among them) are the program's: the library keeps a settings object of its
// own, which without the program's root would read another product's file.
// 1 when taken, 0 when this library's settings were already read.
OV_EXPORT int SetCoreSettingsRoot(const char* root)
{
    const QString wanted = QString::fromUtf8(root ? root : "");
    OvConfiger::setDefaultRegRoot(wanted);
    return OvConfiger::defaultRegRoot() == wanted ? 1 : 0;
}

OV_EXPORT IVideoPlayerCOM* GetVideoPlayerInstance()
{
    return CVideoPlayerCOM::Instance();
}

// A new stand-alone player with one reference for the caller; null when memory runs out.
OV_EXPORT IBasePlayer* CreatePlayer()
{
    CFFPlay* player = new (std::nothrow) CFFPlay();
    if (player && !player->engine()) {
        delete player;
        player = nullptr;
    }
    if (!player)
        qCWarning(lcPlayerCore, "CreatePlayer: out of memory");
    return player;
}

// Fills the caller's record; nonzero on success.
OV_EXPORT int GetFileInfo(const wchar_t* path, FILE_INFO* info)
{
    return CFileInfo::GetFileInfo(path, info);
}

// 1 when the picture was written, else 0.
OV_EXPORT int SaveVideoSnapshot(const wchar_t* source, int64_t positionMs, int width, int height,
                                const wchar_t* target)
{
    return saveVideoSnapshot(source, positionMs, width, height, target) ? 1 : 0;
}

// Extends the desktop over all displays (extend != 0) or puts back the
// topology saved by the first extend request; 1 when the topology changed.
OV_EXPORT int ExtendMonitor(int extend)
{
    return OvTopologySwitch::process().ExtendMonitor(extend);
}
