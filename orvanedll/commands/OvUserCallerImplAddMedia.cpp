// The facade's add-media operations: one add command each, posted so that
// it runs after the panel's handler has returned.
#include "commands/OvUserCallerImpl.h"

#include "commands/MediaAddCapDev.h"
#include "commands/MediaAddFile.h"
#include "commands/MediaAddNDI.h"
#include "commands/MediaAddSOFrames.h"
#include "commands/MediaAddScreenShots.h"
#include "commands/MediaAddSpout.h"
#include "commands/MediaAddSubtitle.h"
#include "commands/OvContentArgWriter.h"
#include "media/OvMediaGroup.h"

#include "safeobject/OvSafeObject.h"

namespace {

constexpr int setImageAutoOptimizeId = 261;

OvMediaGroup *groupOf(const QString &guid)
{
    return guid.isEmpty() ? nullptr : OvSafeObject::castGet<OvMediaGroup>(guid);
}

} // namespace

void OvUserCallerImpl::addCaptureDevice(const QString &mediaGuid, const QString &groupGuid,
                                        const st_CapDevParam &device)
{
    postBuilt(std::make_shared<CmdImpl::Media::AddCapDev>(mediaGuid, groupGuid, device));
}

void OvUserCallerImpl::addFiles(const QString &groupGuid, const QStringList &paths, const QStringList &mediaGuids)
{
    postBuilt(std::make_shared<CmdImpl::Media::AddFile>(groupGuid, paths, mediaGuids, -1));
}

void OvUserCallerImpl::addNdiSource(const QString &mediaGuid, const QString &groupGuid,
                                    const st_NDIConnectDataStru &source)
{
    postBuilt(std::make_shared<CmdImpl::Media::AddNDI>(mediaGuid, groupOf(groupGuid), source));
}

void OvUserCallerImpl::addScreenCapture(const QString &mediaGuid, const QString &groupGuid,
                                        const st_ScreenShotMediaStru &capture)
{
    postBuilt(std::make_shared<CmdImpl::Media::AddScreenShots>(mediaGuid, groupOf(groupGuid), capture));
}

void OvUserCallerImpl::addSpoutSource(const QString &mediaGuid, const QString &groupGuid,
                                      const st_SpoutSourceParam &sender)
{
    postBuilt(std::make_shared<CmdImpl::Media::AddSpout>(mediaGuid, groupOf(groupGuid), sender));
}

void OvUserCallerImpl::addPictureSequence(const QString &mediaGuid, const QString &folder, int fps,
                                          const QString &groupGuid)
{
    postBuilt(std::make_shared<CmdImpl::Media::AddSOFrames>(mediaGuid, folder, fps, groupOf(groupGuid)));
}

void OvUserCallerImpl::addSubtitle(const QString &mediaGuid, const QString &groupGuid,
                                   const st_SubtitleMediaStru &subtitle)
{
    postBuilt(std::make_shared<CmdImpl::Media::AddSubtitle>(mediaGuid, groupOf(groupGuid), subtitle));
}

std::any OvUserCallerImpl::setImageAutoOptimize(int on, int width, int height)
{
    m_lastResult.reset();
    execute(setImageAutoOptimizeId, OvContentArgWriter().integer(on).integer(width).integer(height),
            "setImageAutoOptimize");
    return m_lastResult;
}
