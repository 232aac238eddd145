// The project manager: create, save, open, close, export, crash recovery and
// the load that depends on the station's role.
#include "project/OvProject.h"
#include "project/OvProjectFile.h"
#include "project/OvProjectManager.h"
#include "project/OvProjectRecorder.h"

#include "OvProjectTestSupport.h"

#include "library/OvProjectImages.h"
#include "effects/OvMaskImageFile.h"
#include "shell/OvProjectStateProbe.h"
#include "shell/OvSessionEndGuard.h"
#include "shell/OvUserOperations.h"
#include "shell/OvShellMenuServices.h"
#include "shell/OvStartPageSource.h"
#include "shell/OvWindowServices.h"
#include "support/OvBusRecorder.h"

#include "msgbus/OvMsgEngine.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSettings>
#include <QSignalSpy>

#include <algorithm>
#include <functional>

namespace {

QByteArray contents(const QString &file)
{
    QFile input(file);
    input.open(QIODevice::ReadOnly);
    return input.readAll();
}

} // namespace

using OvProjectManagerTest = ProjectTest;

namespace {

// The project state the shell's probe read at each notice that a project
// opens (1151) or its load starts (1153).
class OpeningNoticeWatch : public QObject
{
public:
    OpeningNoticeWatch()
    {
        for (int id : notices)
            OvMsgEngine::instance()->subscribe(this, id);
    }
    ~OpeningNoticeWatch() override { OvMsgEngine::instance()->removeReceiver(this); }
    QList<int> states;

protected:
    void customEvent(QEvent *event) override
    {
        if (std::find(std::begin(notices), std::end(notices), int(event->type())) != std::end(notices))
            states.append(OvProjectStateProbe::state());
    }

private:
    static constexpr int notices[] = {1151, 1153};
};

} // namespace

// The window turns events at these notices: a controlling station's
// command that comes then waits for the project only while the state says
// one is loading.
TEST_F(OvProjectManagerTest, EveryOpeningSaysItLoadsBeforeItsNoticeGoesOut)
{
    OvProjectManager manager;
    manager.createProject(path("notice.y4"), QString());
    ASSERT_TRUE(manager.saveProject());
    struct Case
    {
        const char *what;
        std::function<bool()> open;
    };
    for (const Case &c : {Case{"a new project", [&] { return manager.createProject(path("other.y4"), QString()); }},
                          Case{"a project file", [&] { return manager.openProjectFile(path("notice.y4")); }}}) {
        manager.closeProject();
        OpeningNoticeWatch watch;
        ASSERT_TRUE(c.open()) << c.what;
        EXPECT_EQ(watch.states, QList<int>{OvProjectState::Loading}) << c.what;
        EXPECT_EQ(OvProjectStateProbe::state(), OvProjectState::Open) << c.what;
    }
}

TEST_F(OvProjectManagerTest, ANewProjectIsModifiedSavedOnceAndReopensWithEqualPacks)
{
    OvProjectManager manager;
    EXPECT_EQ(manager.projectGuid(), "{nullptr_guid}");
    manager.createProject(path("show.y4"), QString());
    EXPECT_TRUE(manager.isProjectOpen());
    EXPECT_EQ(OvProjectStateProbe::state(), OvProjectState::Open) << "the shell's probe follows the manager";
    EXPECT_FALSE(QFileInfo::exists(path("show.y4"))) << "nothing is written before the first save";
    EXPECT_TRUE(manager.isProjectModified());

    ASSERT_TRUE(manager.saveProject());
    EXPECT_FALSE(manager.isProjectModified());
    const QByteArray first = contents(path("show.y4"));
    EXPECT_FALSE(manager.saveProject()) << "saving twice without a change writes once";
    EXPECT_EQ(contents(path("show.y4")), first);
    EXPECT_EQ(OvWindowServices::shared().openProjectPath(), path("show.y4"));
    EXPECT_EQ(OvWindowServices::shared().projectName(), "show");
    ASSERT_FALSE(OvStartPageSource::shared()->recentProjects().isEmpty());
    EXPECT_EQ(OvStartPageSource::shared()->recentProjects().first().path, path("show.y4"));

    const OvDataPack saved = manager.projectPack();
    const QString guid = manager.projectGuid();
    manager.closeProject();
    EXPECT_EQ(OvProjectStateProbe::state(), OvProjectState::None);
    loads.clear();
    ASSERT_TRUE(manager.openProjectFile(path("show.y4")));
    EXPECT_EQ(manager.projectGuid(), guid);
    EXPECT_TRUE(manager.projectPack().compare(saved));
    EXPECT_FALSE(manager.isProjectModified());
    EXPECT_TRUE(loads.contains("load TimeCode TimeCode-content"));
}

TEST_F(OvProjectManagerTest, AFailedWriteIsNoSaveAndEntersNoRecentList)
{
    settings()->setConfigValue(QStringLiteral("Unattended"), true);
    OvProjectManager manager;
    ASSERT_TRUE(QDir().mkpath(path("gone")));
    manager.createProject(path("gone/show.y4"), QString());
    ASSERT_TRUE(QDir(path("gone")).removeRecursively());
    EXPECT_FALSE(manager.saveProject());
    EXPECT_TRUE(manager.isProjectModified()) << "the project still asks to be saved";
    for (const ProjectRecord &record : OvProjectRecorder::instance()->recentProjects())
        EXPECT_NE(record.path, path("gone/show.y4"));
    QDir().mkpath(path("gone"));
    EXPECT_TRUE(manager.saveProject());
}

TEST_F(OvProjectManagerTest, OpenRefusesMissingCrashCopiesAndDamagedFilesKeepingTheOpenProject)
{
    OvProjectManager manager;
    manager.createProject(path("open.y4"), QString());
    ASSERT_TRUE(manager.saveProject());
    const QString guid = manager.projectGuid();

    QFile copy(path(OvProjectFile::crashCopyName));
    ASSERT_TRUE(QFile::copy(path("open.y4"), copy.fileName()));
    QFile damaged(path("damaged.y4"));
    damaged.open(QIODevice::WriteOnly);
    damaged.write("<Project guid=\"x\"><Programs>");
    damaged.close();

    OvDialogAutoAnswer answers;
    QStringList said;
    answerBox(answers, said, QStringLiteral("确认"));
    answerBox(answers, said, QStringLiteral("确认"));
    answers.run([&said](QWidget *dialog) {
        said.append(dialog->windowTitle());
        dialog->close();
    });
    EXPECT_FALSE(manager.openProjectFile(QString()));
    EXPECT_FALSE(manager.openProjectFile(path("missing.y4")));
    EXPECT_FALSE(manager.openProjectFile(copy.fileName()));
    EXPECT_FALSE(manager.openProjectFile(damaged.fileName()));
    ASSERT_EQ(said.size(), 3);
    EXPECT_EQ(said.at(0), "打开工程|工程文件已被删除！");
    EXPECT_EQ(said.at(1), "提示|备份工程，无法打开！");
    EXPECT_TRUE(manager.isProjectOpen());
    EXPECT_EQ(manager.projectGuid(), guid);
}

// Documents the bounded reader or the upgrade refuses are refused before the
// open project is touched, and the box says why. 120,000 attributes on one
// element would keep Qt's own reader busy for most of a minute; the bounded
// check counts them in one pass.
TEST_F(OvProjectManagerTest, AFileTheReaderOrTheUpgradeRefusesIsRefusedBeforeTheOpenProjectIsTouched)
{
    OvProjectManager manager;
    manager.createProject(path("open.y4"), QString());
    ASSERT_TRUE(manager.saveProject());
    const QString guid = manager.projectGuid();
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Project guid=\"{6F1D2C3B-0000-4000-8000-"
                            "000000000999}\" project_version=\"4.1\"";
    QByteArray wide = head;
    for (int i = 0; i < 120000; ++i)
        wide += " a" + QByteArray::number(i) + "=\"1\"";
    wide += "/>";
    QByteArray deep = head + ">";
    for (int i = 0; i < 300; ++i)
        deep += "<C>";
    for (int i = 0; i < 300; ++i)
        deep += "</C>";
    deep += "</Project>";
    // The reader's refusals name their reason; whole documents the upgrade
    // refuses (version) are refused before the close too.
    const QString damaged = QStringLiteral("打开工程|工程文件已损坏，无法打开！");
    struct Case
    {
        const char *name;
        QByteArray bytes;
        qint64 size;
        QString said;
        const char *reason;
    };
    const Case cases[] = {
        {"wide.y4", wide, 0, damaged, "attributes"},
        {"deep.y4", deep, 0, damaged, "deeper"},
        {"large.y4", head + "/>", (qint64(64) << 20) + 1, damaged, "larger"},
        {"newer.y4", QByteArray(head).replace("4.1", "9.0") + "/>", 0,
         QStringLiteral("打开工程|工程文件版本过新，无法加载！"), ""},
        {"older.y4", QByteArray(head).replace("4.1", "2.1") + "/>", 0,
         QStringLiteral("打开工程|工程文件版本过老，无法加载！"), ""},
    };
    for (const Case &c : cases) {
        QFile file(path(QString::fromLatin1(c.name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        if (c.size)
            file.resize(c.size);
        file.close();
        OvDialogAutoAnswer answers;
        QStringList said;
        answerBox(answers, said, QStringLiteral("确认"));
        EXPECT_FALSE(manager.openProjectFile(file.fileName())) << c.name;
        ASSERT_EQ(said.size(), 1) << c.name;
        EXPECT_TRUE(said.first().startsWith(c.said)) << c.name << ": " << said.first().toStdString();
        EXPECT_TRUE(said.first().contains(QLatin1String(c.reason))) << c.name << ": " << said.first().toStdString();
        EXPECT_TRUE(manager.isProjectOpen()) << c.name;
        EXPECT_EQ(manager.projectGuid(), guid) << c.name;
    }
}

TEST_F(OvProjectManagerTest, CloseWithPromptAsksOnlyWhenModifiedAndCancelKeepsItOpen)
{
    OvProjectManager manager;
    manager.createProject(path("close.y4"), QString());
    OvDialogAutoAnswer answers;
    QStringList said;
    answerBox(answers, said, QStringLiteral("取消"));
    EXPECT_FALSE(manager.closeWithPrompt(true));
    EXPECT_TRUE(manager.isProjectOpen());
    answerBox(answers, said, QStringLiteral("是"));
    EXPECT_TRUE(manager.closeWithPrompt(true));
    EXPECT_FALSE(manager.isProjectOpen());
    EXPECT_EQ(said, (QStringList{"保存工程|是否保存工程?", "保存工程|是否保存工程?"}));
    EXPECT_TRUE(QFileInfo::exists(path("close.y4")));

    ASSERT_TRUE(manager.openProjectFile(path("close.y4")));
    EXPECT_TRUE(manager.closeWithPrompt(true)) << "an unchanged project closes without a question";
    EXPECT_EQ(said.size(), 2);

    settings()->setConfigValue(QStringLiteral("ExeName"), QStringLiteral("Display"));
    manager.createProject(path("display.y4"), QString());
    EXPECT_TRUE(manager.closeWithPrompt(true));
    EXPECT_EQ(said.size(), 2) << "the display station closes without asking";
    EXPECT_FALSE(QFileInfo::exists(path("display.y4"))) << "and without saving";
}

TEST_F(OvProjectManagerTest, APackagedProjectStoresRelativePathsAndIsUnmodifiedAfterItsSave)
{
    OvDataPack libraries;
    OvDataPack group;
    group.setName("group");
    OvDataPack video;
    video.setName("file");
    video.setValue("type", 1);
    video.setValue("path", path("media/clip.mp4"));
    OvDataPack outside = video.clone();
    outside.setValue("path", "/elsewhere/clip.mp4");
    group.appendChild(video);
    group.appendChild(outside);
    libraries.appendChild(group);
    OvProjectParts::shared().keep("Medialibs", libraries);

    // A packaged project is one whose file says so.
    OvProjectManager manager;
    manager.createProject(path("seed.y4"), QString());
    OvDataPack root = manager.projectPack();
    ASSERT_TRUE(manager.writeProjectFile(folder.path(), root));
    const OvDataPack exported = OvProjectFile::readDocument(path("Project.y4"));
    EXPECT_EQ(exported.valueText("project_type"), "1");
    EXPECT_EQ(exported.child("Medialibs").firstChild().childAt(0).valueText("path"), "media/clip.mp4");
    EXPECT_EQ(exported.child("Medialibs").firstChild().childAt(1).valueText("path"), "/elsewhere/clip.mp4");
    EXPECT_EQ(manager.projectPath(), path("seed.y4")) << "an export changes nothing of the open project";
    manager.closeProject();

    ASSERT_TRUE(manager.openProjectFile(path("Project.y4")));
    EXPECT_EQ(manager.projectDataPath(), folder.path());
    EXPECT_EQ(manager.projectPack().child("Medialibs").firstChild().childAt(0).valueText("path"),
              path("media/clip.mp4"));
    settings()->setConfigValue(QStringLiteral("Volume"), 51);
    ASSERT_TRUE(manager.saveProject());
    EXPECT_FALSE(manager.isProjectModified()) << "the saved pack is the one before relativisation";
    EXPECT_EQ(OvProjectFile::readDocument(path("Project.y4")).child("Medialibs").firstChild().childAt(0).valueText("path"),
              "media/clip.mp4");
}

TEST_F(OvProjectManagerTest, TheLoadFollowsTheStationRoleAndTheProgramKind)
{
    OvProjectManager manager;
    manager.createProject(path("roles.y4"), QString());
    settings()->setConfigValue(QStringLiteral("Mute"), true);
    settings()->setConfigValue(QStringLiteral("Volume"), 37);
    ASSERT_TRUE(manager.saveProject());
    manager.closeProject();
    settings()->setConfigValue(QStringLiteral("Mute"), false);
    settings()->setConfigValue(QStringLiteral("Volume"), 5);

    struct Case { int role; const char *exe; bool tasks, audio, timeCode; };
    for (const Case &c : {Case{0x8, "Orvane", false, true, true}, Case{0x1, "Orvane", false, false, true},
                          Case{0x2, "Display", true, true, false}}) {
        settings()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), c.role);
        settings()->setConfigValue(QStringLiteral("ExeName"), QLatin1String(c.exe));
        loads.clear();
        ASSERT_TRUE(manager.openProjectFile(path("roles.y4")));
        EXPECT_EQ(loads.contains("load ScheduledTasks ScheduledTasks-content"), c.tasks) << c.role;
        EXPECT_EQ(loads.contains("load AudioPlay AudioPlay-content"), c.audio) << c.role;
        EXPECT_EQ(loads.contains("load TimeCode TimeCode-content"), c.timeCode) << c.exe;
        EXPECT_TRUE(loads.contains("load VideoRecord VideoRecord-content"));
        EXPECT_TRUE(settings()->getConfigBool(QStringLiteral("Mute")));
        EXPECT_EQ(settings()->getConfigInt(QStringLiteral("Volume")), 37);
        manager.closeProject();
        EXPECT_TRUE(loads.contains("clear TimeCode"));
    }
}

// Switching the automatic backup off (here, or from a peer) stops the
// backups; the copies already written stay for the operator.
TEST_F(OvProjectManagerTest, SwitchingBackupsOffKeepsTheWrittenCopies)
{
    settings()->setConfigValue(QStringLiteral("AutoBackup"), true);
    OvProjectManager manager;
    manager.createProject(path("kept.y4"), QString());
    ASSERT_TRUE(manager.saveProject());
    settings()->setConfigValue(QStringLiteral("Volume"), 61);
    ASSERT_TRUE(manager.writeRecoveryCopy());
    const QString copy = manager.currentProject()->backupFolder() + "/" + OvProjectFile::crashCopyName;
    ASSERT_TRUE(QFileInfo::exists(copy));
    settings()->setConfigValue(QStringLiteral("AutoBackup"), false);
    OvMsgEngine::instance()->sendMessage(1102, QStringList{QStringLiteral("AutoBackup")}, false);
    QCoreApplication::processEvents();
    EXPECT_TRUE(QFileInfo::exists(copy));
    settings()->setConfigValue(QStringLiteral("Volume"), 62);
    EXPECT_TRUE(QFileInfo::exists(copy));
}

TEST_F(OvProjectManagerTest, CrashRecoveryAsksOnceRestoresOnYesAndKeepsTheMainFileOnNo)
{
    settings()->setConfigValue(QStringLiteral("AutoBackup"), true);
    // Each manager stands for one run of the program; one that is left
    // without closing its project ends uncleanly.
    OvProjectManager first;
    first.createProject(path("crash.y4"), QString());
    ASSERT_TRUE(first.saveProject());
    const QString backup = first.currentProject()->backupFolder();
    settings()->setConfigValue(QStringLiteral("Volume"), 77);
    ASSERT_TRUE(first.writeRecoveryCopy());
    EXPECT_FALSE(first.writeRecoveryCopy()) << "a backup of an unchanged pack writes nothing";
    ASSERT_TRUE(QFileInfo::exists(backup + "/" + OvProjectFile::crashCopyName));
    const QByteArray mainBefore = contents(path("crash.y4"));

    OvProjectManager second;
    OvDialogAutoAnswer answers;
    QStringList said;
    answerBox(answers, said, QStringLiteral("否"));
    ASSERT_TRUE(second.openProjectFile(path("crash.y4")));
    EXPECT_EQ(said, QStringList{"自动恢复|该工程上次未正常关闭，是否自动恢复?"});
    EXPECT_EQ(contents(path("crash.y4")), mainBefore);
    EXPECT_EQ(second.projectPack().valueText("volume"), "50");
    EXPECT_FALSE(QFileInfo::exists(backup)) << "No removes the backup folder";

    // Again, answered Yes: the crash copy's content is loaded.
    settings()->setConfigValue(QStringLiteral("Volume"), 88);
    ASSERT_TRUE(second.writeRecoveryCopy());
    OvProjectManager third;
    answerBox(answers, said, QStringLiteral("是"));
    ASSERT_TRUE(third.openProjectFile(path("crash.y4")));
    EXPECT_EQ(said.size(), 2);
    EXPECT_EQ(third.projectPack().valueText("volume"), "88");
    EXPECT_FALSE(QFileInfo::exists(backup)) << "the backup goes once the load succeeded";
    third.closeProject();
    ASSERT_TRUE(third.openProjectFile(path("crash.y4")));
    EXPECT_EQ(said.size(), 2) << "asked once";
    EXPECT_EQ(answers.timedOut(), 0);
}

TEST_F(OvProjectManagerTest, ADamagedCrashCopyNeverReplacesTheMainFileAndUnattendedAsksNothing)
{
    OvProjectManager manager;
    manager.createProject(path("main.y4"), QString());
    ASSERT_TRUE(manager.saveProject());
    const QString backup = manager.currentProject()->backupFolder();
    manager.closeProject();
    const QByteArray mainBefore = contents(path("main.y4"));
    QDir().mkpath(backup);
    QFile torn(backup + "/" + OvProjectFile::crashCopyName);
    torn.open(QIODevice::WriteOnly);
    torn.write("<Project><Programs");
    torn.close();

    settings()->setConfigValue(QStringLiteral("Unattended"), true);
    OvDialogAutoAnswer answers;
    QStringList said;
    ASSERT_TRUE(manager.openProjectFile(path("main.y4")));
    EXPECT_TRUE(said.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(backup)) << "unattended, the backup stays";
    manager.closeProject();

    settings()->setConfigValue(QStringLiteral("Unattended"), false);
    answerBox(answers, said, QStringLiteral("是"));
    answerBox(answers, said, QStringLiteral("确认"));
    ASSERT_TRUE(manager.openProjectFile(path("main.y4")));
    ASSERT_EQ(said.size(), 2) << "asked, then told the copy is damaged";
    EXPECT_TRUE(said[1].contains(QStringLiteral("恢复副本已损坏"))) << qPrintable(said[1]);
    EXPECT_EQ(answers.timedOut(), 0);
    EXPECT_EQ(contents(path("main.y4")), mainBefore);
}

// A crash copy that reads as a document but that the open would refuse (a
// layout newer than this build) is checked before the open project closes:
// the operator is told, the main file is neither replaced nor lost, and the
// project opens from its last save.
TEST_F(OvProjectManagerTest, ACrashCopyTheOpenWouldRefuseIsToldAndTheMainFileOpens)
{
    OvProjectManager manager;
    manager.createProject(path("shown.y4"), QString());
    ASSERT_TRUE(manager.saveProject());
    manager.createProject(path("other.y4"), QString());
    ASSERT_TRUE(manager.saveProject());
    const QString backup = manager.currentProject()->backupFolder();
    ASSERT_TRUE(manager.openProjectFile(path("shown.y4")));
    const QByteArray otherBefore = contents(path("other.y4"));
    QDir().mkpath(backup);
    QByteArray newer = otherBefore;
    newer.replace("project_version=\"", "project_version=\"99.");
    ASSERT_NE(newer, otherBefore);
    QFile copy(backup + "/" + OvProjectFile::crashCopyName);
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(newer);
    copy.close();

    OvDialogAutoAnswer answers;
    QStringList said;
    answerBox(answers, said, QStringLiteral("是"));
    answerBox(answers, said, QStringLiteral("确认"));
    ASSERT_TRUE(manager.openProjectFile(path("other.y4")));
    ASSERT_EQ(said.size(), 2);
    EXPECT_TRUE(said[1].contains(QStringLiteral("恢复副本已损坏"))) << qPrintable(said[1]);
    EXPECT_EQ(contents(path("other.y4")), otherBefore);
    EXPECT_EQ(manager.currentProject()->mainPath(), path("other.y4"));
    EXPECT_FALSE(QFileInfo::exists(backup));
    EXPECT_EQ(answers.timedOut(), 0);
}

TEST_F(OvProjectManagerTest, SaveAsGivesANewIdentityAndDataFolder)
{
    OvProjectManager manager;
    manager.createProject(path("a.y4"), QString());
    ASSERT_TRUE(manager.saveProject());
    const QString oldGuid = manager.projectGuid();
    const QString oldFolder = manager.projectDataPath();
    ASSERT_TRUE(manager.saveProjectAs(path("b.y4")));
    EXPECT_NE(manager.projectGuid(), oldGuid);
    EXPECT_NE(manager.projectDataPath(), oldFolder);
    EXPECT_TRUE(manager.projectDataPath().endsWith(manager.projectGuid()));
    EXPECT_EQ(OvProjectFile::readHeader(path("b.y4")).value("guid"), manager.projectGuid());
    EXPECT_EQ(OvSafeObject::castGet<OvProject>(manager.projectGuid()), manager.currentProject());
    EXPECT_EQ(OvProjectRecorder::instance()->recentProjects().first().path, path("b.y4"));
}

TEST_F(OvProjectManagerTest, DeletingKeepsPackagedProjectsAndNeverLeavesTheProjectsFolder)
{
    OvProjectManager manager;
    manager.createProject(path("zero.y4"), QString());
    ASSERT_TRUE(manager.saveProject());
    const QString dataFolder = manager.projectDataPath();
    ASSERT_TRUE(manager.writeProjectFile(path("pack"), manager.projectPack()));
    manager.closeProject();

    OvProjectManager::deleteProject(path("pack/Project.y4"));
    EXPECT_TRUE(QFileInfo::exists(path("pack/Project.y4"))) << "a packaged project stays";

    // A hostile header: type 2 and a GUID that climbs out.
    QDir().mkpath(path("user/keep"));
    QFile hostile(path("user/hostile.y4"));
    hostile.open(QIODevice::WriteOnly);
    hostile.write("<?xml version=\"1.0\"?><Project guid=\"../../..\" project_type=\"2\"/>");
    hostile.close();
    OvProjectManager::deleteProject(hostile.fileName());
    EXPECT_TRUE(QFileInfo::exists(path("user/keep"))) << "the folder holding the file is never removed";

    OvProjectManager::deleteProject(path("zero.y4"));
    EXPECT_FALSE(QFileInfo::exists(path("zero.y4")));
    EXPECT_FALSE(QFileInfo::exists(dataFolder));
    EXPECT_TRUE(OvProjectManager::dataFolderOf("../x").isEmpty());
}

// A peer's project that is black switches the outputs through the facade's
// black switch, as loaded afresh and as reloaded in place.
TEST_F(OvProjectManagerTest, APeersBlackProjectSwitchesTheOutputsToBlack)
{
    struct BlackNoting : OvUserOperations
    {
        void setBlackOutput(bool black) override
        {
            switches.append(black);
            OvUserOperations::setBlackOutput(black);
        }
        QList<bool> switches;
    } facade;
    OvUserOperations *previous = OvUserOperations::isInstalled() ? OvUserOperations::shared() : nullptr;
    OvUserOperations::install(&facade);
    OvProjectManager manager;
    manager.createProject(path("black.y4"), QString());
    ASSERT_TRUE(manager.saveProject());

    OvDataPack other = manager.projectPack().clone();
    other.setValue("guid", "{99999999-2222-3333-4444-666666666666}");
    other.setValue("black", true);
    OvDataPack sync;
    sync.appendChild(other);
    manager.openProjectPack(sync, true);
    EXPECT_EQ(facade.switches, QList<bool>{true}) << "loaded afresh";

    other.setValue("black", false);
    OvDataPack again;
    again.appendChild(other.clone());
    manager.openProjectPack(again, true);
    EXPECT_EQ(facade.switches, (QList<bool>{true, false})) << "reloaded in place";
    OvUserOperations::install(previous);
}

TEST_F(OvProjectManagerTest, APeerPackWithTheOpenGuidReloadsInPlaceAndAnotherClosesFirst)
{
    OvProjectManager manager;
    manager.createProject(path("peer.y4"), QString());
    ASSERT_TRUE(manager.saveProject());
    OvDataPack sync;
    sync.appendChild(manager.projectPack());
    OvBusRecorder bus{1159, 1160};
    loads.clear();
    manager.openProjectPack(sync, true);
    EXPECT_TRUE(bus.ids.isEmpty()) << "the same project is not closed";
    EXPECT_TRUE(loads.contains("reload TimeCode TimeCode-content"));
    EXPECT_FALSE(loads.contains("reload AudioPlay AudioPlay-content"));

    OvDataPack other = manager.projectPack().clone();
    other.setValue("guid", "{99999999-2222-3333-4444-555555555555}");
    other.setValue("black", true);
    OvDataPack sync2;
    sync2.appendChild(other);
    manager.openProjectPack(sync2, true);
    QCoreApplication::processEvents();
    EXPECT_EQ(bus.ids, (QList<int>{1159, 1160}));
    EXPECT_EQ(manager.projectGuid(), "{99999999-2222-3333-4444-555555555555}");
    EXPECT_TRUE(QFileInfo::exists(manager.projectDataPath() + "/Project.y4"));
    EXPECT_TRUE(settings()->getConfigBool(QStringLiteral("RT_BlackOutput"))) << "a peer's pack brings its black output";

    // Opened from its file here, the same project leaves the output as it is.
    const QString file = manager.projectPath();
    manager.closeProject();
    EXPECT_FALSE(settings()->getConfigBool(QStringLiteral("RT_BlackOutput"))) << "closing ends the black output";
    ASSERT_TRUE(manager.openProjectFile(file));
    EXPECT_FALSE(settings()->getConfigBool(QStringLiteral("RT_BlackOutput")));

    OvDataPack hostile = other.clone();
    hostile.setValue("guid", "../../etc");
    OvDataPack sync3;
    sync3.appendChild(hostile);
    manager.openProjectPack(sync3, true);
    EXPECT_EQ(manager.projectGuid(), "{99999999-2222-3333-4444-555555555555}") << "a hostile GUID is refused";
}

TEST_F(OvProjectManagerTest, TheShellAndTheLibraryReachTheProjectThroughTheirSeams)
{
    settings()->setConfigValue(QStringLiteral("Unattended"), true);
    OvProjectManager manager;
    EXPECT_FALSE(OvProjectImages::isProjectOpen());
    manager.createProject(path("seams.y4"), QString());
    ASSERT_TRUE(OvProjectImages::isProjectOpen());
    EXPECT_EQ(OvProjectImages::instance()->dataFolder(), manager.projectDataPath());
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const QString key = QStringLiteral("{12345678-1234-1234-1234-123456789ABC}");
    OvProjectImages::instance()->setProjectImage(key, QPixmap::fromImage(picture));
    EXPECT_FALSE(manager.projectImage(key).isNull());

    // The desktop session ends while the unattended show runs: it is saved.
    OvSessionEndGuard guard(settings());
    guard.isProjectOpen = [] { return OvProjectStateProbe::isOpen(); };
    QSignalSpy prepared(&guard, &OvSessionEndGuard::sessionEndPrepared);
    EXPECT_TRUE(guard.prepareSessionEnd());
    ASSERT_EQ(prepared.count(), 1);
    EXPECT_TRUE(prepared.first().first().toBool());
    EXPECT_TRUE(QFileInfo::exists(path("seams.y4")));
    EXPECT_TRUE(QFileInfo::exists(manager.projectDataPath() + "/thumbnail/" + key + ".jpg"));

    OvShellMenuServices menus;
    ASSERT_GE(menus.recentProjectCount(), 1);
    EXPECT_EQ(menus.recentProjectPath(0), path("seams.y4"));
}

TEST_F(OvProjectManagerTest, AHeaderWhoseGuidIsNoGuidIsRefused)
{
    QFile hostile(path("hostile.y4"));
    ASSERT_TRUE(hostile.open(QIODevice::WriteOnly));
    hostile.write("<?xml version=\"1.0\"?><Project guid=\"../../escape\" project_type=\"0\" project_version=\"4.1\"/>");
    hostile.close();
    OvProjectManager manager;
    OvDialogAutoAnswer answers;
    QStringList said;
    answerBox(answers, said, QStringLiteral("确认"));
    EXPECT_FALSE(manager.openProjectFile(hostile.fileName()));
    EXPECT_EQ(said, QStringList{"打开工程|工程文件数据异常，无法加载！"});
    EXPECT_FALSE(QFileInfo::exists(settings()->getAppDataPath() + "/escape"));
}

TEST_F(OvProjectManagerTest, CoverPicturesAreReadOnlyFromTheOpenProjectsFolders)
{
    QImage picture(40, 30, QImage::Format_Grayscale8);
    picture.fill(128);
    QTemporaryDir elsewhere;
    ASSERT_TRUE(picture.save(path("mask.png")));
    ASSERT_TRUE(picture.save(elsewhere.filePath("mask.png")));
    OvProjectManager manager;
    manager.createProject(path("show.y4"), QString());
    ASSERT_TRUE(manager.saveProject());
    ASSERT_TRUE(picture.save(manager.projectDataPath() + QStringLiteral("/data-mask.png")));
    manager.closeProject();
    EXPECT_TRUE(maskFromImageFile(path("mask.png")).isNull()) << "no project, no folders";

    // The programs place their media while the project loads.
    QSize whileLoading;
    OvProjectParts::Part programs;
    programs.pack = [] { return OvDataPack(); };
    programs.load = [&](const OvDataPack &, bool) { whileLoading = maskFromImageFile(path("mask.png")).size(); };
    OvProjectParts::shared().install(QStringLiteral("Programs"), programs);
    ASSERT_TRUE(manager.openProjectFile(path("show.y4")));
    EXPECT_EQ(whileLoading, QSize(40, 30));
    EXPECT_EQ(maskFromImageFile(path("mask.png")).size(), QSize(40, 30));
    EXPECT_EQ(maskFromImageFile(manager.projectDataPath() + QStringLiteral("/data-mask.png")).size(),
              QSize(40, 30));

    QStringList lines;
    static QStringList *sink = &lines;
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
        sink->append(text);
    });
    const QImage outside = maskFromImageFile(elsewhere.filePath("mask.png"));
    qInstallMessageHandler(previous);
    EXPECT_TRUE(outside.isNull());
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().contains("outside the project's media folders")) << qPrintable(lines.first());

    manager.closeProject();
    EXPECT_TRUE(maskFromImageFile(path("mask.png")).isNull()) << "the folders go with the project";
}
