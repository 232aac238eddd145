#include "media/OvCoreFileMediaItemBase.h"

#include "media/OvCoreEventRecord.h"
#include "media/OvMediaLog.h"
#include "media/OvMediaMessages.h"
#include "media/OvThumbnailGetter.h"
#include "media/OvVideoPlayerLoader.h"
#include "media/OvWideText.h"

#include "interfaces/IOrvaneFile.h"
#include "interfaces/IVideoPlayerCOM.h"
#include "msgbus/OvMsgEngine.h"

IVideoPlayerCOM *OvCoreFileMediaItemBase::player()
{
    return OvVideoPlayerLoader::instance()->player();
}

QString OvCoreFileMediaItemBase::previewPicturePath() const
{
    return OvThumbnailGetter::instance()->previewPicturePath(this);
}

void OvCoreFileMediaItemBase::applyPreview(IOrvaneFile *file, int previewMode, bool fresh) const
{
    const QString picture = previewPicturePath();
    if (!fresh || !picture.isEmpty())
        file->SetVideoPreviewPicPath(OvWideText(picture).c_str());
    file->SetVideoPreviewMode(previewMode);
}

IOrvaneRenderObject *OvCoreFileMediaItemBase::createCoreMedia(int previewMode)
{
    IOrvaneFile *file = nullptr;
    IVideoPlayerCOM *videoPlayer = player();
    if (!videoPlayer || FAILED(videoPlayer->CreateFile(&file)))
        file = nullptr;
    if (!file) {
        qCWarning(lcMedia, "no file object for %s: the player object made none", qPrintable(name()));
        setInitState(mediaType() == MT_Capture ? IS_Ready : IS_Failed);
        return nullptr;
    }
    file->SetVideoRenderOption(record()->interLacedMode);
    file->Pause(0);
    applyPreview(file, previewMode, true);
    file->SetSourceTag(OvWideText(name()).c_str());
    IOrvaneRenderObject *core = file;
    const long result = openCore(core);
    if (result < 0) {
        qCWarning(lcMedia, "the player core could not open %s (%ld)", qPrintable(path()), result);
        record()->excp = tr("内核打开失败");
        OvMsgEngine::instance()->sendMessageTo(OvMediaMessage::CoreState, OvCoreStatePayload(core, PS_OPEN_FAILED),
                                               this, true);
    }
    return core;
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
