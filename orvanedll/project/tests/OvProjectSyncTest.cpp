// The sending side of a project synchronisation between stations joined
// over 127.0.0.1 with the station secret: the order of the requests, the
// pack that travels (file identities, published outputs, no password), the
// media files a station asks for arriving with the same content, the
// time-out warning, and one synchronisation at a time.
#include "project/OvFileTransferPage.h"
#include "project/OvProject.h"
#include "project/OvProjectManager.h"
#include "project/OvProjectSync.h"
#include "project/OvProjectSyncPack.h"

#include "OvProjectTestSupport.h"
#include "OvSyncTestClips.h"

#include "support/OvBusRecorder.h"
#include "support/OvLogCapture.h"
#include "support/OvLoopbackProjectStations.h"
#include "support/OvLoopbackStation.h"
#include "support/OvTestPaths.h"

#include "md5cache/OvMD5CacheManager.h"

#include <QAbstractButton>
#include <QCryptographicHash>
#include <QFileInfo>

namespace {

using OvTest::LoopbackStation;


using SyncTest::md5sumOf;

// A peer station of the test: it records what reaches it and answers as a
// station that opened the pack would.
struct Peer
{
    Peer(const QString &name, int role, const QByteArray &key) : station(name, role, key)
    {
        station.setHandler(OvProjectSync::ProjectRequest, [this](const LoopbackStation::Request &request) {
            OvProjectSyncReceiver::parse(request.pack, project);
            return QVariant(true);
        });
        station.setHandler(OvProjectSync::SyncIdRequest, [this](const LoopbackStation::Request &request) {
            if (onSyncId)
                onSyncId();
            OvDataPack question;
            OvProjectSyncReceiver::parse(request.pack, question);
            return QVariant(opens && project.isValid() &&
                            question.value("_key0").toString() ==
                                OvProjectSyncPack::syncIdOf(project.childAt(OvProjectSyncPack::RootChild)));
        });
        station.setHandler(OvProjectSync::SettingsRequest, [this](const LoopbackStation::Request &request) {
            OvProjectSyncReceiver::parse(request.pack, settings);
            return QVariant(true);
        });
        station.setHandler(OvProjectSync::MissingFilesRequest,
                           [this](const LoopbackStation::Request &) { return QVariant(lacks); });
        station.fileTarget = [this](const QString &, const QString &senderPath) {
            return folder.filePath(QFileInfo(senderPath).fileName());
        };
    }
    LoopbackStation station;
    QTemporaryDir folder;
    OvDataPack project = OvDataPack::nullHandle();
    OvDataPack settings = OvDataPack::nullHandle();
    QStringList lacks;
    bool opens = true;
    std::function<void()> onSyncId;
};

// Answers the update dialog with its one button once its page says the
// transfers are through (or after a second), recording
// "title|button text|page width".
void answerUpdateDialog(OvDialogAutoAnswer &answers, QStringList &said)
{
    answers.run([&said](QWidget *dialog) {
        auto *page = dialog->findChild<OvFileTransferPage *>();
        QAbstractButton *button = OvDialogAutoAnswer::findButton(dialog, QStringLiteral("取消"));
        if (!button)
            button = OvDialogAutoAnswer::findButton(dialog, QStringLiteral("完成"));
        if (!page || !button) {
            said.append(QStringLiteral("no update page"));
            return;
        }
        SyncTest::turnEventsUntil([button] { return button->text() == QStringLiteral("完成"); }, 1000);
        said.append(QStringLiteral("%1|%2|%3").arg(dialog->windowTitle(), button->text()).arg(page->width()));
        // For people: how the dialog looks at that moment.
        dialog->grab().save(OvTest::buildDir() + QStringLiteral("/project-update-dialog-%1.png").arg(button->text() == QStringLiteral("完成") ? "done" : "open"));
        button->click();
    });
}

class ProjectSyncTest : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        settings()->registerItem(QStringLiteral("SyncTestLevel"), 7, 0x8 | 0x10);
        settings()->registerItem(QStringLiteral("SyncTestSecret"), QStringLiteral("hidden"), 0x8);
        settings()->setSecret(QStringLiteral("SyncTestSecret"));
        settings()->setConfigValue(QStringLiteral("SyncTestLevel"), 7);
        settings()->setConfigValue(QStringLiteral("RealMode"), 1);
        OvProjectSync::openedWaitMs = 20000;
        clips = SyncTest::clips();
        ASSERT_EQ(clips.size(), 5) << "ffmpeg made the clips";
        OvDataPack medialibs;
        medialibs.setName(QStringLiteral("Medialibs"));
        OvDataPack group;
        group.setName(QStringLiteral("group"));
        for (const QString &clip : clips) {
            OvDataPack file;
            file.setName(QStringLiteral("file"));
            file.setValue(QStringLiteral("type"), 1);
            file.setValue(QStringLiteral("path"), clip);
            group.appendChild(file);
        }
        medialibs.appendChild(group);
        const OvDataPack layout = SyncTest::outputLayout({"", "127.0.0.1:5000", "192.0.2.7:5000"});
        content = {RecordingPart{QStringLiteral("Medialibs"), medialibs, &loads},
                   RecordingPart{QStringLiteral("MonitorLayout"), layout, &loads}};
    }
    // The media library and the outputs of the project; installed after the
    // manager, which installs the library's own part when it is made.
    void installContent()
    {
        for (RecordingPart &part : content)
            part.install();
    }
    void TearDown() override
    {
        OvProjectParts::shared().install(QStringLiteral("Medialibs"), {});
        OvProjectParts::shared().install(QStringLiteral("MonitorLayout"), {});
        ProjectTest::TearDown();
    }

    bool joinAll(std::initializer_list<Peer *> peers)
    {
        for (Peer *peer : peers)
            if (!peer->station.join(master))
                return false;
        return true;
    }

    QStringList clips;
    std::vector<RecordingPart> content;
    LoopbackStation master{QStringLiteral("master"), 2, SyncTest::stationSecret};
    OvLoopbackProjectStations stations{master};
};

} // namespace

TEST_F(ProjectSyncTest, TheProjectReachesEveryStationThenTheFilesEachOneLacks)
{
    OvProjectManager manager;
    installContent();
    manager.createProject(path("show.y4"), QString());
    ASSERT_TRUE(manager.isProjectOpen());
    Peer slave(QStringLiteral("slave"), 8, SyncTest::stationSecret);
    Peer display(QStringLiteral("display"), 16, SyncTest::stationSecret);
    ASSERT_TRUE(joinAll({&slave, &display}));
    slave.lacks = QStringList{clips[1], clips[3], QStringLiteral("/etc/passwd")};
    OvBusRecorder bus{OvProjectSync::MsgSyncStarts, OvProjectSync::MsgProjectSent, OvProjectSync::MsgTransferStarts};
    OvTest::LogCapture log;
    OvDialogAutoAnswer answers;
    QStringList said;
    answerUpdateDialog(answers, said);

    ASSERT_TRUE(manager.syncToStations({"slave", "display"}));

    // With a slave listed the transfers are followed in the update dialog,
    // whose button says they are through.
    EXPECT_EQ(said, QStringList{"更新|完成|600"});
    EXPECT_EQ(answers.timedOut(), 0);

    EXPECT_EQ(stations.sent, QStringList({"11008 to slave", "11008 to display", "11002 to slave", "11002 to display",
                                          "10015 to slave", "10015 to display", "11005 to slave",
                                          "11005 to display", "10009 to slave", "10009 to display",
                                          "files to slave: 2"}));
    EXPECT_EQ(bus.ids, (QList<int>{2502, 2503, 2529}));

    // The settings of each station's role, without secrets or passwords.
    EXPECT_EQ(slave.settings.name(), "SysSetting");
    EXPECT_EQ(slave.settings.value("SyncTestLevel").toInt(), 7);
    EXPECT_FALSE(slave.settings.contains("SyncTestSecret"));
    for (const OvDataPack &child : slave.settings.children())
        EXPECT_NE(child.name(), "Password");
    EXPECT_EQ(slave.settings.runtimeValue("mode").toInt(), 0);

    // The pack: the root with its syncid and file identities, the outputs
    // published under this station's address, pictures and pre-plan caches.
    const OvDataPack root = slave.project.childAt(OvProjectSyncPack::RootChild);
    EXPECT_EQ(root.name(), "Project");
    EXPECT_FALSE(OvProjectSyncPack::syncIdOf(root).isEmpty());
    EXPECT_EQ(OvProjectSyncPack::syncIdOf(display.project.childAt(0)), OvProjectSyncPack::syncIdOf(root));
    int identities = 0;
    OvProject::forEachMediaPack(root, OvProject::fileKindsMask, [&](OvDataPack &media) {
        const QString file = media.valueText("path");
        EXPECT_EQ(media.runtimeValue("md5").toByteArray(), OvMD5CacheManager::fileMd5(file, QFileInfo(file).size()))
            << file.toStdString();
        EXPECT_EQ(media.runtimeValue("size").toLongLong(), QFileInfo(file).size());
        EXPECT_EQ(media.runtimeValue("suffix").toString(), "mp4");
        ++identities;
    });
    EXPECT_EQ(identities, 5);
    QStringList addresses;
    for (const OvDataPack &monitor : root.child("MonitorLayout").children())
        addresses.append(monitor.valueText("address"));
    EXPECT_EQ(addresses, QStringList({"127.0.0.1", "127.0.0.1", "192.0.2.7:5000"}))
        << "empty and loopback outputs carry the sender's own address, with no port";
    EXPECT_EQ(slave.project.childAt(OvProjectSyncPack::PicturesChild).value("_key0").toInt(), 0);
    EXPECT_EQ(slave.project.childAt(OvProjectSyncPack::PrePlanCachesChild).name(), "runtime_PrePlanCaches");

    // The files the slave lacks arrive with the same content; nothing else
    // leaves this station.
    SyncTest::turnEventsUntil([&] { return slave.station.receivedFiles.size() >= 2; });
    ASSERT_EQ(slave.station.receivedFiles.size(), 2);
    for (int i : {1, 3}) {
        const QString copy = slave.folder.filePath(QFileInfo(clips[i]).fileName());
        EXPECT_TRUE(slave.station.receivedFiles.contains(copy));
        EXPECT_EQ(md5sumOf(copy), md5sumOf(clips[i]));
    }
    EXPECT_FALSE(log.linesContaining("outside the project: /etc/passwd").isEmpty());
    EXPECT_TRUE(display.station.receivedFiles.isEmpty());
    EXPECT_FALSE(OvProjectSync::isRunning());
}

TEST_F(ProjectSyncTest, AStationThatNeverOpensThePackTimesOutWithTheWarningAndGetsNoFiles)
{
    OvProjectSync::openedWaitMs = 1500;
    OvProjectManager manager;
    manager.createProject(path("late.y4"), QString());
    Peer slave(QStringLiteral("slave"), 8, SyncTest::stationSecret);
    ASSERT_TRUE(joinAll({&slave}));
    slave.opens = false;
    slave.lacks = QStringList{clips[0]};
    OvDialogAutoAnswer answers;
    QStringList said;
    answerBox(answers, said, QStringLiteral("确认"));
    answerUpdateDialog(answers, said);

    EXPECT_FALSE(manager.syncToStations({"slave"}));

    EXPECT_EQ(said, QStringList({"警告|同步工程超时，请重试", "更新|取消|600"}))
        << "the update dialog, built for the slave, still shows, with nothing on its way";
    EXPECT_EQ(answers.timedOut(), 0);
    EXPECT_FALSE(stations.sent.contains("10009 to slave"));
    EXPECT_TRUE(slave.station.receivedFiles.isEmpty());
    EXPECT_FALSE(OvProjectSync::isRunning()) << "a later synchronisation may start";
}

TEST_F(ProjectSyncTest, ASecondSynchronisationDuringTheWaitIsRefusedNotNested)
{
    OvProjectManager manager;
    manager.createProject(path("busy.y4"), QString());
    Peer slave(QStringLiteral("slave"), 8, SyncTest::stationSecret);
    ASSERT_TRUE(joinAll({&slave}));
    int nestedStarts = 0;
    bool nestedResult = true;
    slave.onSyncId = [&] {
        if (nestedStarts++ == 0)
            nestedResult = manager.syncToStations({"slave"});
    };

    EXPECT_TRUE(manager.syncToStations({"slave"}));
    EXPECT_FALSE(nestedResult);
    EXPECT_EQ(stations.sent.filter("11002").size(), 1) << "the nested one sent nothing";
}

TEST_F(ProjectSyncTest, NothingIsSentWithoutAnOpenProjectOrStationsOrToAStationWithoutTheSecret)
{
    OvProjectManager manager;
    EXPECT_FALSE(manager.syncToStations({"slave"}));
    manager.createProject(path("alone.y4"), QString());
    EXPECT_FALSE(manager.syncToStations({}));
    EXPECT_TRUE(stations.sent.isEmpty());

    Peer intruder(QStringLiteral("intruder"), 8, "not the secret");
    EXPECT_FALSE(intruder.station.join(master));
    OvProjectSync::openedWaitMs = 500;
    OvDialogAutoAnswer answers;
    QStringList said;
    answerBox(answers, said, QStringLiteral("确认"));
    EXPECT_FALSE(manager.syncToStations({"intruder"}));
    EXPECT_FALSE(intruder.project.isValid()) << "a station without the SyncTest::stationSecret receives nothing";
    EXPECT_TRUE(intruder.station.handled.isEmpty());
}

TEST_F(ProjectSyncTest, AStationSilentAboutItsMissingFilesIsNamedInTheLogAndTheOthersStillGetTheirs)
{
    const int wait = OvProjectSync::missingFilesWaitMs;
    OvProjectSync::missingFilesWaitMs = 800;
    OvProjectManager manager;
    installContent();
    manager.createProject(path("quiet.y4"), QString());
    Peer slave(QStringLiteral("slave"), 8, SyncTest::stationSecret);
    Peer display(QStringLiteral("display"), 16, SyncTest::stationSecret);
    ASSERT_TRUE(joinAll({&slave, &display}));
    slave.lacks = QStringList{clips[0]};
    slave.station.unanswered << OvProjectSync::MissingFilesRequest;
    display.lacks = QStringList{clips[2]};
    OvTest::LogCapture log;
    OvDialogAutoAnswer answers;
    QStringList said;
    answerUpdateDialog(answers, said);

    const bool synced = manager.syncToStations({"slave", "display"});
    OvProjectSync::missingFilesWaitMs = wait;

    EXPECT_TRUE(synced) << "both stations opened the project";
    EXPECT_EQ(log.linesContaining("Station slave did not say which media files it lacks").size(), 1);
    EXPECT_TRUE(log.linesContaining("Station display did not say").isEmpty());
    SyncTest::turnEventsUntil([&] { return display.station.receivedFiles.size() >= 1; });
    EXPECT_EQ(display.station.receivedFiles.size(), 1);
    EXPECT_TRUE(slave.station.receivedFiles.isEmpty());
    EXPECT_FALSE(OvProjectSync::isRunning());
}
