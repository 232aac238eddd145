#include "commands/PreplanAddPreplanEx.h"

#include "commands/MediaUpdateThumbnail.h"
#include "commands/OvStagePreplanPictures.h"
#include "library/OvPrePlanCommands.h"
#include "library/OvPrePlanMediaItem.h"
#include "library/OvProjectImages.h"
#include "media/OvMediaGroup.h"
#include "command/OvTurningWait.h"
#include "programs/OvFilesLoadedWait.h"
#include "programs/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"
#include "logging/OvLogging.h"
#include "msgbus/OvMsgEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryFile>

#include <memory>

namespace CmdImpl::Preplan {

namespace {

const OvCMD::CommandRegistration<AddPreplanEx> addPreplanExRegistration(AddPreplanEx::typeId);

constexpr int stagePictureWidth = 320;
constexpr int stagePictureHeight = 240;
constexpr int wholeStageMode = 0;

// The open project's folder, where pictures of the stage are written; empty
// when there is none.
QString pictureFolder()
{
    if (!OvProjectImages::isProjectOpen())
        return QString();
    const QString folder = OvProjectImages::instance()->dataFolder();
    return QFileInfo(folder).isDir() ? folder : QString();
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
    OvStageItem *stage = OvStageManager::instance()->stage(OvPrePlanMediaItem::currentStageGuid());
    if (pictureFolder().isEmpty() || !stage)
        return done(QPixmap());
    // Asked once the stage's files have loaded; the stage, or the project,
    // may go meanwhile.
    OvFilesLoadedWait::then(OvFilesLoadedWait::onStage(stage),
                            [stage = QPointer<OvStageItem>(stage), done] { captureStage(stage, done); });
}

void AddPreplanEx::captureStage(OvStageItem *stage, const std::function<void(const QPixmap &)> &done)
{
    const QString folder = pictureFolder();
    if (folder.isEmpty() || !stage)
        return done(QPixmap());
    // A file of its own, so two pictures taken at once never meet; it goes
    // once read.
    QTemporaryFile file(QDir(folder).filePath(QStringLiteral("__prepan-XXXXXX.jpg")));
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
