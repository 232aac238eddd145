#include "media/OvCoreFileMediaItemBase.h"

#include "media/OvMediaLog.h"
#include "media/OvVideoPlayerLoader.h"

#include "interfaces/IOrvaneFile.h"
#include "interfaces/IVideoPlayerCOM.h"

IVideoPlayerCOM *OvCoreFileMediaItemBase::player()
{
    return OvVideoPlayerLoader::instance()->player();
}

bool OvCoreFileMediaItemBase::deleteCoreMedia(IOrvaneRenderObject *core)
{
    auto *file = dynamic_cast<IOrvaneFile *>(core);
    if (!file)
        return false;
    file->Close();
    if (IVideoPlayerCOM *videoPlayer = player())
        videoPlayer->RemoveFile(file);
    else
        qCWarning(lcMedia, "file core of %s released without a player object", qPrintable(name()));
    file->Release();
    return true;
}
