#include "commands/PreplanAddPreplanEx.h"

#include "commands/MediaUpdateThumbnail.h"
#include "commands/OvStagePreplanPictures.h"
#include "library/OvPrePlanCommands.h"
#include "library/OvPrePlanMediaItem.h"
#include "library/OvProjectImages.h"
#include "media/OvMediaGroup.h"
#include "command/OvTurningWait.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvStageItem.h"
#include "stage/OvStageManager.h"
#include "stage/st_RenderRectInfo.h"

#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"
#include "logging/OvLogging.h"
#include "msgbus/OvMsgEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSet>
#include <QTemporaryFile>

#include <memory>

namespace CmdImpl::Preplan {

namespace {

const OvCMD::CommandRegistration<AddPreplanEx> addPreplanExRegistration(AddPreplanEx::typeId);

constexpr int stagePictureWidth = 320;
constexpr int stagePictureHeight = 240;
constexpr int wholeStageMode = 0;
// A file that never loads leaves the picture without it, not the command
// waiting for good.
constexpr int stageLoadedWaitMs = 5000;

// Whether every file with a core on the stage's programs (the outgoing ones
// of a switch aside) has said it loaded; `loaded` keeps the GUIDs of those
// that did. The player core answers an ask at a later frame and gives each
// answer once: a file asked again says "not yet" until the next one, so the
// files might never all say so in the same round, and one that said it once
// is not asked again.
bool stageFilesLoaded(const OvStageItem &stage, QSet<QString> &loaded)
{
    bool all = true;
    for (const OvProgramItem *program : stage.programsInStage()) {
        if (!program || program->switchFlag() == st_RenderRectInfo::SwitchOut)
            continue;
        for (OvProgramFileItem *file : program->getAllFiles()) {
            if (!file || !file->coreObj() || loaded.contains(file->guid()))
                continue;
            if (file->isLoaded())
                loaded.insert(file->guid());
            else
                all = false;
        }
    }
    return all;
}

// Until the stage's files have loaded, the event loop turning: a file just
// put on the stage (a step of a batch) draws nothing before its first
// picture is decoded, and a picture taken meanwhile shows the stage without
// it. The stage and its files are read anew each round, as they may go
// while the loop turns.
void waitForStageLoaded()
{
    const QPointer<OvStageItem> stage = OvStageManager::instance()->stage(OvPrePlanMediaItem::currentStageGuid());
    QSet<QString> loaded;
    OvTurningWait::until([&] { return !stage || stageFilesLoaded(*stage, loaded); }, stageLoadedWaitMs);
}

} // namespace

AddPreplanEx::AddPreplanEx(const QString &groupGuid, const OvDataPack &record, int position)
    : m_groupGuid(groupGuid), m_position(position), m_record(record.clone())
{
    if (takesStagePicture(groupGuid))
        m_thumbnail = currentStagePicture();
    writeArgs();
}

AddPreplanEx::AddPreplanEx(const QString &groupGuid, const OvDataPack &record, int position, const QPixmap &thumbnail)
    : m_groupGuid(groupGuid), m_position(position), m_thumbnail(thumbnail), m_record(record.clone())
{
    writeArgs();
}

std::shared_ptr<AddPreplanEx> AddPreplanEx::answeringAtOnce(const QString &groupGuid, const OvDataPack &record,
                                                            int position)
{
    if (OvCMD::OvCommandManager::instance()->isExecuting())
        return std::make_shared<AddPreplanEx>(groupGuid, record, position);
    auto command = std::make_shared<AddPreplanEx>(groupGuid, record, position, QPixmap());
    command->m_pictureFollows = takesStagePicture(groupGuid);
    return command;
}

void AddPreplanEx::sendStagePictureWhenTaken() const
{
    if (!m_pictureFollows || !m_result)
        return;
    const QString guid = m_result->safeId();
    currentStagePictureAsync([guid](const QPixmap &picture) {
        if (picture.isNull() || !OvSafeObject::castGet<OvMediaItemBase>(guid) || !OvProjectImages::isProjectOpen()
            || !OvProjectImages::instance()->projectImage(guid).isNull())
            return;
        // Posted: it runs after any command running now, so it reaches the
        // other stations too.
        OvCMD::postCommand(std::make_shared<CmdImpl::Media::UpdateThumbnail>(guid, picture));
    });
}

void AddPreplanEx::writeArgs()
{
    argWriter().text(m_groupGuid).integer(m_position).value(QVariant::fromValue(m_thumbnail));
    args().appendChild(m_record);
}

bool AddPreplanEx::takesStagePicture(const QString &groupGuid)
{
    auto *group = groupGuid.isEmpty() ? nullptr : OvSafeObject::castGet<OvMediaGroup>(groupGuid);
    return group && group->isVisible();
}

AddPreplanEx::AddPreplanEx(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_groupGuid = reader.text();
    m_position = reader.integer(-1);
    m_thumbnail = reader.value().value<QPixmap>();
    takeReadResult(reader);
    if (pack.childCount() > 0)
        m_record = pack.firstChild();
}

QPixmap AddPreplanEx::currentStagePicture()
{
    struct Taken
    {
        bool came = false;
        QPixmap picture;
    };
    auto taken = std::make_shared<Taken>();
    waitForStageLoaded();
    currentStagePictureAsync([taken](const QPixmap &picture) {
        taken->came = true;
        taken->picture = picture;
    });
    // The stage stays as it is until the picture came: the command that
    // makes the pre-plan goes on only then.
    OvTurningWait::until([taken] { return taken->came; }, OvStagePreplanPictures::waitMs);
    return taken->picture;
}

void AddPreplanEx::currentStagePictureAsync(std::function<void(const QPixmap &)> done)
{
    OvProjectImages *project = OvProjectImages::isProjectOpen() ? OvProjectImages::instance() : nullptr;
    OvStageItem *stage = OvStageManager::instance()->stage(OvPrePlanMediaItem::currentStageGuid());
    if (!project || !stage || !QFileInfo(project->dataFolder()).isDir())
        return done(QPixmap());
    // A file of its own, so two pictures taken at once never meet; it goes
    // once read.
    QTemporaryFile file(QDir(project->dataFolder()).filePath(QStringLiteral("__prepan-XXXXXX.jpg")));
    file.setAutoRemove(false);
    if (!file.open())
        return done(QPixmap());
    file.close();
    const QString path = file.fileName();
    const bool asked = stage->captureAsync(path, wholeStageMode, stagePictureWidth, stagePictureHeight,
                                           QCoreApplication::instance(), [path, done](bool written) {
                                               QPixmap picture;
                                               if (written)
                                                   picture.load(path, "JPG");
                                               QFile::remove(path);
                                               done(picture);
                                           });
    if (!asked) {
        QFile::remove(path);
        done(QPixmap());
    }
}

void AddPreplanEx::redo()
{
    m_result = nullptr;
    if (m_groupGuid.isEmpty() || !OvSafeObject::castGet<OvMediaGroup>(m_groupGuid))
        return;
    st_PreplanMediaStru record;
    record.unpack(m_record);
    if (!m_thumbnail.isNull() && OvProjectImages::isProjectOpen())
        OvProjectImages::instance()->setProjectImage(record.resourceid, m_thumbnail);
    // The library's own add: the item, its pack, 1601 and its initialisation.
    m_result = OvPrePlanCommands::shared()->OvPrePlanCommands::addPreplan(m_groupGuid, m_record, m_position);
    auto *prePlan = qobject_cast<OvPrePlanMediaItem *>(m_result);
    if (prePlan && !prePlan->isInHiddenGroup())
        OvMsgEngine::instance()->sendPointer(prePlan, showPrePlanMessage, static_cast<void *>(prePlan), false);
}

} // namespace CmdImpl::Preplan
