// The receiving side of a project synchronisation, on this process as a
// slave joined to a master over 127.0.0.1 with the station secret: the
// settings it takes, the pack it opens with its outputs and media made its
// own, the files it asks for and where they land, and whom it refuses.
#include "project/OvProject.h"
#include "project/OvProjectFile.h"
#include "project/OvProjectManager.h"
#include "project/OvProjectSync.h"
#include "project/OvProjectSyncPack.h"
#include "project/OvProjectSyncReceiver.h"

#include "OvProjectTestSupport.h"
#include "OvSyncTestClips.h"

#include "support/OvLoopbackProjectStations.h"
#include "support/OvLoopbackStation.h"

#include "md5cache/OvMD5CacheManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>

namespace {

using OvTest::LoopbackStation;

const QString pictureKey = QStringLiteral("{AAAAAAAA-1111-2222-3333-444444444444}");

using SyncTest::turnEventsUntil;

QByteArray bytesOf(const OvDataPack &pack)
{
    return OvDataPack::toByteArray(pack);
}

class ProjectSyncReceiverTest : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        clips = SyncTest::clips();
        ASSERT_EQ(clips.size(), 5);
        // The master's clips 1 to 4 are on another machine: this station's
        // cache has never seen them (other tests here fingerprint them).
        for (int i = 1; i < clips.size(); ++i)
            OvMD5CacheManager::instance()->removeEntry(clips[i]);
        cacheFolder = path(QStringLiteral("MediaCache"));
        settings()->setConfigValue(QStringLiteral("CachePath"), cacheFolder);
        settings()->registerItem(QStringLiteral("SyncTestLevel"), 7, 0x8 | 0x10);
        settings()->registerItem(QStringLiteral("SyncTestMasterOnly"), 1, 0x2);
        settings()->setConfigValue(QStringLiteral("SyncTestLevel"), 7);
        settings()->setConfigValue(QStringLiteral("SyncTestMasterOnly"), 1);
        stations.related = QStringList{"master"};
        OvLoopbackProjectStations::serveProjectRequests(slave, manager);
        for (const char *name : {"Medialibs", "MonitorLayout"})
            RecordingPart{QLatin1String(name), OvDataPack(), &loads}.install();
        ASSERT_TRUE(master.join(slave));
    }
    void TearDown() override
    {
        for (const char *name : {"Medialibs", "MonitorLayout"})
            OvProjectParts::shared().install(QLatin1String(name), {});
        ProjectTest::TearDown();
    }

    // The master's project: clip 0 at a path this station has too, clips 1
    // to 4 at the master's own paths, three outputs, two pictures.
    OvDataPack masterPack(const QString &guid)
    {
        OvDataPack root;
        root.setName(QStringLiteral("Project"));
        root.setValue(QStringLiteral("guid"), guid);
        OvDataPack medialibs;
        medialibs.setName(QStringLiteral("Medialibs"));
        for (int i = 0; i < clips.size(); ++i) {
            OvDataPack file;
            file.setName(QStringLiteral("file"));
            file.setValue(QStringLiteral("type"), 1);
            file.setValue(QStringLiteral("path"), senderPath(i));
            const QFileInfo info(clips[i]);
            file.setRuntimeValue(QStringLiteral("md5"), OvMD5CacheManager::fileMd5(clips[i], quint64(info.size())));
            file.setRuntimeValue(QStringLiteral("size"), info.size());
            file.setRuntimeValue(QStringLiteral("lastModified"), info.lastModified());
            file.setRuntimeValue(QStringLiteral("suffix"), QStringLiteral("mp4"));
            medialibs.appendChild(file);
        }
        root.appendChild(medialibs);
        root.appendChild(SyncTest::outputLayout({"127.0.0.1:7000", "", "192.0.2.9:7000"}));
        QPixmap picture(8, 8);
        picture.fill(Qt::red);
        OvDataPack caches;
        caches.setName(QStringLiteral("runtime_PrePlanCaches"));
        return OvProjectSyncPack::build(root, {{pictureKey, picture}, {QStringLiteral("../../escaped"), picture}},
                                        caches);
    }
    QString senderPath(int i) const
    {
        return i == 0 ? clips[0] : QStringLiteral("/master-show/media/clip%1.mp4").arg(i);
    }
    bool opened(const OvDataPack &pack)
    {
        OvDataPack question;
        question.setValue(OvDataPack::positionalKey(0), OvProjectSyncPack::syncIdOf(pack.childAt(0)));
        return master.query(QStringLiteral("slave"), OvProjectSync::SyncIdRequest, bytesOf(question), true, 10000)
            .toBool();
    }

    QStringList clips;
    QString cacheFolder;
    LoopbackStation slave{QStringLiteral("slave"), 8, SyncTest::stationSecret};
    OvLoopbackProjectStations stations{slave};
    OvProjectManager manager;
    LoopbackStation master{QStringLiteral("master"), 2, SyncTest::stationSecret};
};

} // namespace

TEST_F(ProjectSyncReceiverTest, TheMastersProjectOpensWithLocalMediaAndTheMissingFilesArriveWithTheSameContent)
{
    manager.createProject(path("own.y4"), QString());
    OvDataPack settingsPack;
    settingsPack.setName(QStringLiteral("SysSetting"));
    settingsPack.setValue(QStringLiteral("SyncTestLevel"), 9);
    settingsPack.setValue(QStringLiteral("SyncTestMasterOnly"), 5);
    settingsPack.setValue(QStringLiteral("CachePath"), QStringLiteral("/"));
    settingsPack.setValue(QStringLiteral("NotASetting"), 1);
    OvDataPack passwords;
    passwords.setName(QStringLiteral("Password"));
    passwords.setValue(QStringLiteral("slave"), QStringLiteral("guessable"));
    settingsPack.appendChild(passwords);
    ASSERT_TRUE(master.postRequest(QStringLiteral("slave"), OvProjectSync::SettingsRequest, bytesOf(settingsPack)));

    const QString guid = QStringLiteral("{12345678-AAAA-BBBB-CCCC-1234567890AB}");
    const OvDataPack pack = masterPack(guid);
    ASSERT_TRUE(master.postRequest(QStringLiteral("slave"), OvProjectSync::ProjectRequest, bytesOf(pack)));
    ASSERT_TRUE(opened(pack));

    // Settings: only those that sync to a slave; never the cache folder.
    EXPECT_EQ(settings()->getConfigInt(QStringLiteral("SyncTestLevel")), 9);
    EXPECT_EQ(settings()->getConfigInt(QStringLiteral("SyncTestMasterOnly")), 1);
    EXPECT_EQ(settings()->stringValue(QStringLiteral("CachePath")), cacheFolder);

    ASSERT_EQ(manager.projectGuid(), guid);
    const OvDataPack root = manager.currentProject()->savedPack();
    QStringList addresses;
    for (const OvDataPack &monitor : root.child("MonitorLayout").children())
        addresses.append(monitor.valueText("address"));
    EXPECT_EQ(addresses, QStringList({"127.0.0.1:7000", "127.0.0.1", "192.0.2.9:7000"}));

    // Media: the file this station already has keeps its path; the others
    // are named in the media cache folder and asked for.
    QStringList paths;
    OvProject::forEachMediaPack(root, OvProject::fileKindsMask, [&](OvDataPack &media) {
        paths.append(media.valueText("path"));
        EXPECT_EQ(media.runtimeValue("send_path").toString(), senderPath(paths.size() - 1));
    });
    ASSERT_EQ(paths.size(), 5);
    EXPECT_EQ(paths[0], clips[0]);
    for (int i = 1; i < 5; ++i)
        EXPECT_TRUE(paths[i].startsWith(cacheFolder + "/")) << paths[i].toStdString();
    const QStringList missing =
        master.query(QStringLiteral("slave"), OvProjectSync::MissingFilesRequest, QByteArray(), false, 10000)
            .toStringList();
    EXPECT_EQ(missing, QStringList({senderPath(1), senderPath(2), senderPath(3), senderPath(4)}));

    for (int i = 1; i < 5; ++i)
        ASSERT_TRUE(master.sendFile(QStringLiteral("slave"), senderPath(i), clips[i]));
    ASSERT_TRUE(master.sendFile(QStringLiteral("slave"), QStringLiteral("/etc/passwd"), clips[1]));
    ASSERT_TRUE(turnEventsUntil([&] { return slave.receivedFiles.size() >= 4; }));
    turnEventsUntil([] { return false; }, 200);
    EXPECT_EQ(slave.receivedFiles, QStringList(paths.mid(1))) << "a file the project does not name is not taken";
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(SyncTest::md5sumOf(paths[i]), SyncTest::md5sumOf(clips[i]));
    EXPECT_TRUE(master.query(QStringLiteral("slave"), OvProjectSync::MissingFilesRequest, QByteArray(), false, 10000)
                    .toStringList()
                    .isEmpty());

    // The main file names the local copies and holds no run-time value and
    // no password; only the picture under a GUID key was kept.
    QFile mainFile(manager.projectPath());
    ASSERT_TRUE(mainFile.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(mainFile.readAll());
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(text.contains(paths[i])) << paths[i].toStdString();
    for (const char *absent : {"send_path", "syncid", "md5", "Password", "guessable", "/master-show"})
        EXPECT_FALSE(text.contains(QLatin1String(absent))) << absent;
    const QDir thumbnails(manager.projectDataPath() + "/" + OvProjectFile::thumbnailFolder);
    EXPECT_EQ(thumbnails.entryList(QDir::Files), QStringList{pictureKey + ".jpg"});
    EXPECT_FALSE(QFileInfo::exists(manager.projectDataPath() + "/escaped.jpg"));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(manager.projectDataPath()).dir().filePath("escaped.jpg")));
}

TEST_F(ProjectSyncReceiverTest, OnlyAProvenStationOfHigherRankDirectsThisOne)
{
    struct Case { bool proven; int role; int local; bool directs; };
    for (const Case &c : {Case{true, 2, 8, true}, Case{true, 1, 2, true}, Case{false, 2, 8, false},
                          Case{true, 16, 8, false}, Case{true, 8, 8, false}, Case{true, 0, 8, false}}) {
        EXPECT_EQ(OvProjectSyncReceiver::mayDirect({QStringLiteral("peer"), c.proven, c.role}, c.local), c.directs)
            << c.proven << " " << c.role << " " << c.local;
    }

    manager.createProject(path("own.y4"), QString());
    const QString own = manager.projectGuid();
    LoopbackStation display(QStringLiteral("display"), 16, SyncTest::stationSecret);
    ASSERT_TRUE(display.join(slave));
    const OvDataPack pack = masterPack(QStringLiteral("{12345678-AAAA-BBBB-CCCC-000000000016}"));
    EXPECT_FALSE(display.query(QStringLiteral("slave"), OvProjectSync::ProjectRequest, bytesOf(pack), false, 10000)
                     .toBool());
    EXPECT_FALSE(OvProjectSyncReceiver::onProjectPack(manager, {QStringLiteral("master"), false, 2}, bytesOf(pack))
                     .toBool());
    turnEventsUntil([] { return false; }, 200);
    EXPECT_EQ(manager.projectGuid(), own);

    // A damaged pack is dropped, and a pack whose GUID could name a folder
    // elsewhere is refused.
    EXPECT_FALSE(master.query(QStringLiteral("slave"), OvProjectSync::ProjectRequest, QByteArray("\x01\x02junk"),
                              false, 10000)
                     .toBool());
    OvDataPack hostile = masterPack(QStringLiteral("../../elsewhere"));
    master.postRequest(QStringLiteral("slave"), OvProjectSync::ProjectRequest, bytesOf(hostile));
    turnEventsUntil([] { return false; }, 300);
    EXPECT_EQ(manager.projectGuid(), own);
}

TEST_F(ProjectSyncReceiverTest, PacksArrivingWhileOneOpensAreOpenedOneAfterAnotherTheNewestLast)
{
    const OvDataPack first = masterPack(QStringLiteral("{12345678-AAAA-BBBB-CCCC-000000000001}"));
    const OvDataPack second = masterPack(QStringLiteral("{12345678-AAAA-BBBB-CCCC-000000000002}"));
    master.postRequest(QStringLiteral("slave"), OvProjectSync::ProjectRequest, bytesOf(first));
    master.postRequest(QStringLiteral("slave"), OvProjectSync::ProjectRequest, bytesOf(second));
    EXPECT_TRUE(opened(second));
    EXPECT_EQ(manager.projectGuid(), "{12345678-AAAA-BBBB-CCCC-000000000002}");
    EXPECT_FALSE(OvProjectSyncReceiver::isReceiving());
}
