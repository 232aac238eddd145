#include "remote/cloud/OvCloudDropJob.h"

#include "remote/cloud/OvCloudAllowLists.h"
#include "remote/cloud/OvCloudDevices.h"
#include "remote/cloud/OvCloudDropEntry.h"
#include "remote/cloud/OvCloudLogging.h"
#include "remote/cloud/OvCloudMediaPaths.h"

#include "commands/OvCommandTargets.h"
#include "commands/OvUserCallerImpl.h"
#include "commands/ProgramFileAdd.h"
#include "commands/UserCommandReplaceFileW.h"
#include "library/OvMediaLibraryManager.h"
#include "media/E_MediaType.h"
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
#include <QJsonDocument>
#include <QPointer>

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
    connect(&poll, &QTimer::timeout, this, &OvCloudDropJob::waitTick);
}

OvCloudDropJob::~OvCloudDropJob()
{
    if (OvMsgEngine *bus = OvMsgEngine::existing())
        bus->removeReceiver(this);
}

void OvCloudDropJob::start()
{
    judgeEntries();
    const bool added = addNewMediaAtOnce();
    if (!added) {
        prepareReplies();
        nextEntry();
        return;
    }
    // The library hands new items to its readers once this thread's event
    // loop turns again, through a call it queued: the replies are made and
    // the entries begun after that call, while the readers read.
    QMetaObject::invokeMethod(
        this,
        [this] {
            prepareReplies();
            nextEntry();
        },
        Qt::QueuedConnection);
}

// Made while the library reads the new media: once they are read, the
// entries may all come due at once, and each then only places its file.
void OvCloudDropJob::prepareReplies()
{
    for (int entry = 0; entry < items.size(); ++entry) {
        const QJsonObject object = items.at(entry).toObject();
        if (OvCloudDropEntry::isSkipped(object))
            continue;
        Verdict &verdict = verdicts[entry];
        verdict.reply = OvCloudDropEntry::replyEntry(object);
        if (!verdict.refusal.isEmpty()) {
            verdict.reply.insert(kState, 0);
            verdict.reply.insert(QStringLiteral("msg"), verdict.refusal);
        }
        verdict.rendered = QJsonDocument(verdict.reply).toJson(QJsonDocument::Compact);
    }
}

void OvCloudDropJob::judgeEntries()
{
    OvCloudMediaPaths paths;
    const QStringList realRoots = OvCloudAllowLists::canonicalRoots(roots, paths);
    verdicts.resize(items.size());
    for (int entry = 0; entry < items.size(); ++entry) {
        const QJsonObject object = items.at(entry).toObject();
        if (OvCloudDropEntry::isSkipped(object))
            continue;
        Verdict &verdict = verdicts[entry];
        verdict.refusal = OvCloudAllowLists::mediaRefusalUnder(OvCloudDropEntry::mediaPath(object, dataPath), realRoots,
                                                               paths, &verdict.canonical);
    }
}

bool OvCloudDropJob::addNewMediaAtOnce()
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    OvMediaGroup *videos = library ? library->groupOfType(videoGroupType) : nullptr;
    if (!videos)
        return false;
    QStringList paths, ids;
    for (int entry = 0; entry < items.size(); ++entry) {
        const Verdict &verdict = verdicts.at(entry);
        const QString &canonical = verdict.canonical;
        if (OvCloudDropEntry::isSkipped(items.at(entry).toObject()) || !verdict.refusal.isEmpty()
            || library->itemByPath(canonical) || plannedIds.contains(canonical))
            continue;
        plannedIds.insert(canonical, createGuid());
        paths.append(canonical);
        ids.append(plannedIds.value(canonical));
    }
    // One add for every new file, as the library's own add takes them.
    if (paths.isEmpty())
        return false;
    OvUserCallerImpl::instance()->addFiles(videos->safeId(), paths, ids);
    return true;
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
    entryReply = verdicts.at(index).reply;
    entryRendered = verdicts.at(index).rendered;
    mediaId.clear();
    newFileGuid.clear();
    const QString path = OvCloudDropEntry::mediaPath(entry, dataPath);
    const QString canonical = verdicts.at(index).canonical;
    const QString refusal = verdicts.at(index).refusal;
    if (!refusal.isEmpty()) {
        qCWarning(lcCloud, "the platform's media %s is refused: %s", qPrintable(path), qPrintable(refusal));
        endEntry();
        return;
    }
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    OvMediaItemBase *known = library ? library->itemByPath(canonical) : nullptr;
    if (known) {
        // It may still be reading its file, for an earlier entry's add.
        mediaId = known->safeId();
        waitForMedia();
        return;
    }
    if (!plannedIds.contains(canonical)) {
        failEntry(QStringLiteral("no media library"));
        endEntry();
        return;
    }
    mediaId = plannedIds.value(canonical);
    waitForMedia();
}

OvMediaItemBase *OvCloudDropJob::media() const
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    return library ? library->itemById(mediaId) : nullptr;
}

bool OvCloudDropJob::mediaReady() const
{
    OvMediaItemBase *item = media();
    return item && item->initState() != IS_Initialising;
}

void OvCloudDropJob::waitForMedia()
{
    // An add that ran at once, of a file read at once, needs no wait.
    if (mediaReady()) {
        place();
        return;
    }
    step = WaitingForMedia;
    OvMsgEngine::instance()->subscribe(this, OvMediaMessage::MediaItemAdded);
    deadline.start(mediaWaitMs);
    // A batch of additions may tell of its items only at its end.
    poll.start();
    watchReading();
}

// A new item reads its file on the library's pool: it is placed only once
// its size is known, or its file would be drawn at the size of a picture
// not yet read (its source rectangle that of the default size).
void OvCloudDropJob::watchReading()
{
    OvMediaItemBase *item = media();
    if (!item || watched == item)
        return;
    watched = item;
    const auto readyNow = [this] {
        if (step == WaitingForMedia && mediaReady())
            mediaWaitOver();
    };
    connect(item, &OvCoreMediaCreator::initStateChangedSignal, this, readyNow, Qt::QueuedConnection);
    // The pool may have finished between the last look and the connection,
    // telling nobody: asked once more, or the entry would wait for the poll.
    if (mediaReady())
        QTimer::singleShot(0, this, readyNow);
}

void OvCloudDropJob::customEvent(QEvent *event)
{
    if (int(event->type()) == OvMediaMessage::MediaItemAdded && step == WaitingForMedia)
        checkMedia();
}

void OvCloudDropJob::checkMedia()
{
    if (mediaReady())
        mediaWaitOver();
    else
        watchReading();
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
    OvMediaItemBase *item = media();
    if (!item || item->initState() != IS_Ready) {
        qCWarning(lcCloud, "the platform's media %s could not be %s: nothing is placed", qPrintable(mediaId),
                  item ? "read" : "added");
        failEntry(item ? QStringLiteral("the media could not be read") : QStringLiteral("the media could not be added"));
        endEntry();
        return;
    }
    const OvCloudDevices::Rect rect = OvCloudDropEntry::rect(current);
    OvProgramFileItem *target = OvCloudDevices::topmost(program, OvCloudDevices::filesAt(program, rect, true));
    newFileGuid = createGuid();
    OvCMD::CommandPtr placing;
    if (target) {
        const bool copyModes = OvConfiger::instance()->getConfigInt(QStringLiteral("ReplaceCopyPlayModeEndMode")) != 0;
        placing = std::make_shared<CmdImpl::UserCommand::ReplaceFileW>(
            QStringList{target->guid()}, mediaId, QMap<QString, QString>{{target->guid(), newFileGuid}}, false, false,
            copyModes);
    } else if (OvProgramLayerItem *layer = program->getCurrentLayer()) {
        const PointRect corners = OvPointRectGeometry::makeRotatedPointRect(DPOINT{rect.x, rect.y}, 0.0f,
                                                                            float(rect.width), float(rect.height));
        placing = std::make_shared<CmdImpl::ProgramFile::Add>(newFileGuid, mediaId, layer->guid(), corners, 0, false);
    } else {
        qCWarning(lcCloud, "the output's program has no current layer: the platform's media is not placed");
        endEntry();
        return;
    }
    // The add or replace runs as a posted command does, and the play
    // settings follow once it is over: both commands wait inside for the
    // new file to load and set it up as they go, so settings given before
    // their end would be overwritten.
    step = WaitingForCommand;
    QTimer::singleShot(0, this, [this, placing] {
        const QPointer<OvCloudDropJob> self(this);
        OvCMD::executeCommand(placing);
        if (self)
            placed();
    });
}

void OvCloudDropJob::placed()
{
    step = WaitingForFile;
    if (OvCommandTargets::isRegistered(newFileGuid)) {
        startFile();
        return;
    }
    deadline.start(fileWaitMs);
    poll.start();
}

void OvCloudDropJob::waitTick()
{
    if (step == WaitingForMedia) {
        checkMedia();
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
    facade->setProgramFileBaseSetting(newFileGuid, playSettingsSelector, OvCloudDropEntry::playSettings(current), {});
    facade->playProgramFile(newFileGuid);
    endEntry();
}

void OvCloudDropJob::failEntry(const QString &why)
{
    entryReply.insert(kState, 0);
    entryReply.insert(QStringLiteral("msg"), why);
    entryRendered = QJsonDocument(entryReply).toJson(QJsonDocument::Compact);
}

void OvCloudDropJob::endEntry()
{
    step = Idle;
    if (!renderedReplies.isEmpty())
        renderedReplies += ',';
    renderedReplies += entryRendered;
    nextEntry();
}

void OvCloudDropJob::finishAll()
{
    step = Done;
    if (finish)
        finish(renderedReplies);
    deleteLater();
}
