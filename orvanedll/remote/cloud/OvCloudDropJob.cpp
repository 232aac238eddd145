#include "remote/cloud/OvCloudDropJob.h"

#include "remote/cloud/OvCloudAllowLists.h"
#include "remote/cloud/OvCloudDevices.h"
#include "remote/cloud/OvCloudDropEntry.h"
#include "remote/cloud/OvCloudLogging.h"

#include "commands/OvCommandTargets.h"
#include "commands/OvUserCallerImpl.h"
#include "commands/ProgramFileAdd.h"
#include "commands/UserCommandReplaceFileW.h"
#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "media/OvMediaMessages.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "stage/OvPointRectGeometry.h"

#include "command/OvCommandManager.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"

#include <QEvent>

namespace {
const QString kState = QStringLiteral("state");
} // namespace

OvCloudDropJob::OvCloudDropJob(const QJsonObject &data, const QStringList &mediaRoots, Finish givenFinish, QObject *parent)
    : QObject(parent)
    , items(data.value(QStringLiteral("device_command_info")).toArray())
    , dataPath(data.value(QStringLiteral("media_unc")).toString())
    , roots(mediaRoots)
    , finish(std::move(givenFinish))
{
    deadline.setSingleShot(true);
    poll.setInterval(pollMs);
    connect(&deadline, &QTimer::timeout, this, [this] {
        if (step == WaitingForMedia)
            mediaWaitOver();
        else if (step == WaitingForFile) {
            qCWarning(lcCloud, "the placed file %s did not appear: it is not started", qPrintable(newFileGuid));
            poll.stop();
            endEntry();
        }
    });
    connect(&poll, &QTimer::timeout, this, &OvCloudDropJob::fileWaitTick);
}

OvCloudDropJob::~OvCloudDropJob()
{
    if (OvMsgEngine *bus = OvMsgEngine::existing())
        bus->removeReceiver(this);
}

void OvCloudDropJob::start()
{
    nextEntry();
}

void OvCloudDropJob::nextEntry()
{
    while (++index < items.size()) {
        const QJsonObject entry = items.at(index).toObject();
        if (OvCloudDropEntry::isSkipped(entry))
            continue;
        beginEntry(entry);
        return;
    }
    finishAll();
}

void OvCloudDropJob::beginEntry(const QJsonObject &entry)
{
    current = entry;
    entryReply = OvCloudDropEntry::replyEntry(entry);
    settings = OvCloudDropEntry::playSettings(entry);
    mediaId.clear();
    newFileGuid.clear();
    const QString path = OvCloudDropEntry::mediaPath(entry, dataPath);
    QString canonical;
    const QString refusal = OvCloudAllowLists::mediaRefusal(path, roots, &canonical);
    if (!refusal.isEmpty()) {
        qCWarning(lcCloud, "the platform's media %s is refused: %s", qPrintable(path), qPrintable(refusal));
        entryReply.insert(kState, 0);
        entryReply.insert(QStringLiteral("msg"), refusal);
        endEntry();
        return;
    }
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    OvMediaItemBase *known = library ? library->itemByPath(canonical) : nullptr;
    if (known) {
        mediaId = known->safeId();
        place();
        return;
    }
    OvMediaGroup *videos = library ? library->groupOfType(videoGroupType) : nullptr;
    if (!videos) {
        entryReply.insert(kState, 0);
        entryReply.insert(QStringLiteral("msg"), QStringLiteral("no media library"));
        endEntry();
        return;
    }
    mediaId = createGuid();
    OvUserCallerImpl::instance()->addFiles(videos->safeId(), {canonical}, {mediaId});
    waitForMedia();
}

bool OvCloudDropJob::mediaExists() const
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    return library && library->itemById(mediaId);
}

void OvCloudDropJob::waitForMedia()
{
    step = WaitingForMedia;
    OvMsgEngine::instance()->subscribe(this, OvMediaMessage::MediaItemAdded);
    deadline.start(mediaWaitMs);
    // A batch of additions may tell of its items only at its end.
    poll.start();
}

void OvCloudDropJob::customEvent(QEvent *event)
{
    if (int(event->type()) == OvMediaMessage::MediaItemAdded && step == WaitingForMedia && mediaExists())
        mediaWaitOver();
}

void OvCloudDropJob::mediaWaitOver()
{
    deadline.stop();
    poll.stop();
    OvMsgEngine::instance()->unsubscribe(this, OvMediaMessage::MediaItemAdded);
    step = Idle;
    place();
}

void OvCloudDropJob::place()
{
    // Found again: the program may have changed while the media came.
    OvProgramItem *program = OvCloudDevices::outputProgram();
    if (!program) {
        endEntry();
        return;
    }
    if (!mediaExists()) {
        qCWarning(lcCloud, "the platform's media %s could not be added: nothing is placed", qPrintable(mediaId));
        entryReply.insert(kState, 0);
        entryReply.insert(QStringLiteral("msg"), QStringLiteral("the media could not be added"));
        endEntry();
        return;
    }
    const OvCloudDevices::Rect rect = OvCloudDropEntry::rect(current);
    OvProgramFileItem *target = OvCloudDevices::topmost(program, OvCloudDevices::filesAt(program, rect, true));
    newFileGuid = createGuid();
    if (target) {
        const bool copyModes = OvConfiger::instance()->getConfigInt(QStringLiteral("ReplaceCopyPlayModeEndMode")) != 0;
        OvCMD::postCommand(std::make_shared<CmdImpl::UserCommand::ReplaceFileW>(
            QStringList{target->guid()}, mediaId, QMap<QString, QString>{{target->guid(), newFileGuid}}, false, false,
            copyModes));
    } else if (OvProgramLayerItem *layer = program->getCurrentLayer()) {
        const PointRect corners = OvPointRectGeometry::makeRotatedPointRect(DPOINT{rect.x, rect.y}, 0.0f,
                                                                            float(rect.width), float(rect.height));
        OvCMD::postCommand(std::make_shared<CmdImpl::ProgramFile::Add>(newFileGuid, mediaId, layer->guid(), corners, 0, false));
    } else {
        qCWarning(lcCloud, "the output's program has no current layer: the platform's media is not placed");
        endEntry();
        return;
    }
    step = WaitingForFile;
    deadline.start(fileWaitMs);
    poll.start();
}

void OvCloudDropJob::fileWaitTick()
{
    if (step == WaitingForMedia && mediaExists()) {
        mediaWaitOver();
        return;
    }
    if (step != WaitingForFile || !OvCommandTargets::isRegistered(newFileGuid))
        return;
    poll.stop();
    deadline.stop();
    startFile();
}

void OvCloudDropJob::startFile()
{
    OvUserCallerImpl *facade = OvUserCallerImpl::instance();
    facade->setProgramFileBaseSetting(newFileGuid, playSettingsSelector, settings, {});
    facade->playProgramFile(newFileGuid);
    endEntry();
}

void OvCloudDropJob::endEntry()
{
    step = Idle;
    replies.append(entryReply);
    nextEntry();
}

void OvCloudDropJob::finishAll()
{
    step = Done;
    if (finish)
        finish(replies);
    deleteLater();
}
