// The update flow against an HTTPS server on 127.0.0.1 run by the test, with
// installers signed by a publisher key the test makes.
#include "OvUpdateTestPeers.h"

#include "shell/OvHttpDownloader.h"
#include "signature/OvInstallerSignature.h"
#include "shell/OvShellMessageIds.h"
#include "shell/OvUpdateManager.h"

#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <QSet>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace UpdateTest;

namespace {

class BusListener : public QObject
{
public:
    BusListener() { OvMsgEngine::instance()->subscribe(this, OvShellMsg::UpdateCheckEnded); }
    ~BusListener() override { OvMsgEngine::instance()->removeReceiver(this); }
    int checkEnded = 0;

protected:
    void customEvent(QEvent *event) override
    {
        if (int(event->type()) == OvShellMsg::UpdateCheckEnded)
            ++checkEnded;
    }
};

QByteArray installerBytes()
{
    QByteArray bytes;
    for (int i = 0; i < 200000; ++i)
        bytes.append(char(i * 7));
    return bytes;
}

struct UpdateFlow : ::testing::Test
{
    UpdateFlow() : settings(OvConfigLocations::underRoot(settingsDir.path()))
    {
        settings.loadConfig();
        settings.setConfigValue(OvUpdateManager::publisherKeySetting, publisher.publicKey());
        manager.setSettings(&settings);
        manager.setShowProgressDialog(false);
        manager.setTeller([this](const QString &title, const QString &text) { told << title + "|" + text; });
        manager.setAsker([this](const QString &title, const QString &text) {
            asked << title + "|" + text;
            return consent;
        });
        manager.setProjectSaver([this] { ++saves; });
        manager.setInstallerStarter([this](const QString &path, qint64 *) {
            started << path;
            startedContent = readAll(path);
            const QFileInfo folder(QFileInfo(path).absolutePath());
            startedFolderPrivate =
                (folder.permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup)) == 0;
            return true;
        });
    }
    void SetUp() override { ASSERT_TRUE(TestCertificate::instance().valid()) << "openssl could not make a certificate"; }

    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
    // An update record for a download from the server, signed as given.
    UpdateInfo offer(const TestServer &server, const QByteArray &signature, const QString &name = "setup.run")
    {
        UpdateInfo info;
        info.url = server.url(QStringLiteral("/files/") + name);
        info.signature = signature;
        return info;
    }
    // Runs one download to its end (failure or start).
    void download(const UpdateInfo &info)
    {
        manager.setUpdateInfo(info);
        QSignalSpy failed(&manager, &OvUpdateManager::downloadFailed);
        QSignalSpy startedSpy(&manager, &OvUpdateManager::installerStarted);
        manager.beginDownload();
        folder = manager.downloadFolder();
        EXPECT_TRUE(QTest::qWaitFor([&] { return failed.count() + startedSpy.count() > 0; }, 10000))
            << "the download ends, failed or started";
    }

    QTemporaryDir settingsDir;
    OvConfiger settings;
    Publisher publisher;
    OvUpdateManager manager;
    QStringList told;
    QStringList asked;
    QStringList started;
    QByteArray startedContent;
    bool startedFolderPrivate = false;
    QString folder;
    int saves = 0;
    bool consent = false;
};

} // namespace

TEST(UpdateCheckUrl, OnlyHttpsAndABareHostGetsHttps)
{
    struct Case { const char *address; const char *url; };
    const Case cases[] = {
        {"updates.example.com", "https://updates.example.com/upgrade-check?appid=A&ver=1.2"},
        {"updates.example.com:8443/", "https://updates.example.com:8443/upgrade-check?appid=A&ver=1.2"},
        {"HTTPS://updates.example.com", "https://updates.example.com/upgrade-check?appid=A&ver=1.2"},
        {"http://updates.example.com", ""},
        {"ftp://updates.example.com", ""},
        {"https://", ""},
    };
    for (const Case &c : cases) {
        const QUrl url = OvHttpRequest::checkUrl(QString::fromLatin1(c.address), "A", "1.2");
        EXPECT_EQ(url.toString(), QString::fromLatin1(c.url)) << c.address;
    }
}

TEST_F(UpdateFlow, NoUpdateTellsTheUserAndEndsTheCheck)
{
    TestServer server([](const QString &, const QUrlQuery &) { return Answer{200, R"({"code":0})"}; });
    BusListener bus;
    manager.checkForUpdate(server.address());   // no scheme: HTTPS
    QCoreApplication::processEvents();
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.first(), QStringLiteral("检测更新|当前版本是最新版本，不需要升级！"));
    EXPECT_EQ(bus.checkEnded, 1);
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests.first(), QStringLiteral("/upgrade-check?appid=OrvaneY4&ver=5.1.0.22789"));
}

TEST_F(UpdateFlow, PlainHttpServiceIsNeverAsked)
{
    TestServer plain([](const QString &, const QUrlQuery &) { return Answer{200, R"({"code":0})"}; }, false);
    BusListener bus;
    manager.checkForUpdate(plain.url(QString()));
    QCoreApplication::processEvents();
    ASSERT_EQ(told.size(), 1);
    // The address is what is wrong, not the network.
    EXPECT_EQ(told.first(), QStringLiteral("检测更新|")
                                + OvUpdateManager::checkFailureText(OvHttpRequest::AddressRefused, plain.url(QString())));
    EXPECT_TRUE(told.first().contains(QStringLiteral("HTTPS"))) << qPrintable(told.first());
    EXPECT_EQ(bus.checkEnded, 1);
    EXPECT_EQ(plain.connections, 0);
}

TEST_F(UpdateFlow, EachFailureSaysWhatIsWrong)
{
    // No service set: said so, nothing is asked of the network.
    BusListener bus;
    manager.checkForUpdate(QString());
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.first(), QStringLiteral("检测更新|没有设置升级服务器（设置项 UpdateServer），无法检测更新。"));
    EXPECT_EQ(bus.checkEnded, 1);
    // The four texts differ: the operator can tell the cases apart.
    QSet<QString> texts;
    for (int kind : {OvHttpRequest::NotReached, OvHttpRequest::BadAnswer, OvHttpRequest::AddressRefused,
                     OvHttpRequest::NoAddress})
        texts.insert(OvUpdateManager::checkFailureText(kind, QStringLiteral("https://updates.example")));
    EXPECT_EQ(texts.size(), 4);
}

TEST_F(UpdateFlow, OfferedUpdateIsAskedAboutAndNoKeepsEverything)
{
    TestServer server([](const QString &, const QUrlQuery &) {
        return Answer{200, R"({"code":1,"version":"5.2.0.1","url":"https://127.0.0.1:1/setup.run","must":true,
                           "features":["a","b"],"appname":"Orvane"})"};
    });
    BusListener bus;
    manager.checkForUpdate(server.address());
    QCoreApplication::processEvents();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first(), QStringLiteral("检测更新|检测到软件新版本5.2.0.1，是否要升级?"));
    EXPECT_EQ(bus.checkEnded, 1);
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(manager.installerPath().isEmpty());
    EXPECT_EQ(manager.updateInfo().features, (QStringList{"a", "b"}));
    EXPECT_TRUE(manager.updateInfo().must);
}

TEST_F(UpdateFlow, ServiceThatNeverAnswersEndsInTheFailureBox)
{
    TestServer server([](const QString &, const QUrlQuery &) {
        Answer answer;
        answer.hang = true;
        return answer;
    });
    manager.request()->setTimeout(300);
    QElapsedTimer timer;
    timer.start();
    manager.checkForUpdate(server.address());
    EXPECT_LT(timer.elapsed(), 3000);
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.first(), QStringLiteral("检测更新|检测更新失败，请检测网络是否正常，然后重试！"));
    EXPECT_EQ(manager.progress().first, 0);
}

TEST_F(UpdateFlow, UnreadableAnswersTable)
{
    struct Case { const char *body; int told; };
    // Every unreadable answer ends the check with a message: the operator
    // waits for one.
    const Case cases[] = {{"[1,2]", 1}, {"not json", 1}, {R"({"message":"no code"})", 1}};
    for (const Case &c : cases) {
        told.clear();
        const QByteArray body(c.body);
        TestServer server([body](const QString &, const QUrlQuery &) { return Answer{200, body}; });
        manager.checkForUpdate(server.address());
        QCoreApplication::processEvents();
        EXPECT_EQ(told.size(), c.told) << c.body;
    }
}

TEST_F(UpdateFlow, ConsentSavesDownloadsVerifiesAndStartsTheInstaller)
{
    const QByteArray installer = installerBytes();
    QString setupUrl;
    TestServer server([&](const QString &path, const QUrlQuery &) {
        if (path == QLatin1String("/upgrade-check")) {
            QJsonObject answer{{"code", 1}, {"version", "5.2.0.1"}, {"url", setupUrl},
                               {"signature", QString::fromLatin1(publisher.sign(installer).toBase64())}};
            return Answer{200, QJsonDocument(answer).toJson()};
        }
        Answer answer{200, installer};
        answer.chunks = 8;
        return answer;
    });
    setupUrl = server.url(QStringLiteral("/files/setup.run"));
    consent = true;
    QSignalSpy startedSpy(&manager, &OvUpdateManager::installerStarted);
    manager.checkForUpdate(server.address());
    ASSERT_TRUE(startedSpy.count() > 0 || startedSpy.wait(10000));
    EXPECT_EQ(saves, 1);
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(QFileInfo(started.first()).fileName(), QStringLiteral("setup.run"));
    EXPECT_EQ(startedContent, installer);
    EXPECT_TRUE(startedFolderPrivate);
    EXPECT_EQ(manager.progress(), std::make_pair(1, 100));
    // A starter that names no process: the folder goes at once.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(started.first()).absolutePath()));
}

TEST_F(UpdateFlow, TheStartedInstallerRunsAndItsFolderGoesWhenItEnds)
{
    QTemporaryDir markers;
    const QString marker = markers.filePath(QStringLiteral("ran"));
    const QString release = markers.filePath(QStringLiteral("release"));
    // The installer waits until the test lets it end.
    const QByteArray script = "#!/bin/sh\necho ran > '" + marker.toUtf8() + "'\nwhile [ ! -e '" + release.toUtf8()
        + "' ]; do sleep 0.05; done\n";
    TestServer server([&](const QString &, const QUrlQuery &) { return Answer{200, script}; });
    OvUpdateManager realStart;   // the program's own starter
    realStart.setSettings(&settings);
    realStart.setShowProgressDialog(false);
    realStart.setUpdateInfo(offer(server, publisher.sign(script)));
    QSignalSpy startedSpy(&realStart, &OvUpdateManager::installerStarted);
    realStart.beginDownload();
    const QString installed = realStart.installerPath();
    const QString updateFolder = realStart.downloadFolder();
    ASSERT_TRUE(startedSpy.count() > 0 || startedSpy.wait(10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(marker); }, 10000)) << "the installer did not run";
    EXPECT_TRUE(QFileInfo::exists(installed)) << "the folder stays while the installer runs";
    QFile(release).open(QIODevice::WriteOnly);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(updateFolder); }, 10000));
}

TEST_F(UpdateFlow, RefusedDownloadsStartNothingAndLeaveNoFolder)
{
    const QByteArray installer = installerBytes();
    Publisher stranger;
    struct Case
    {
        const char *label;
        std::function<Answer()> answer;
        std::function<UpdateInfo(UpdateFlow &, const TestServer &)> info;
        QString publisherKey;
        qint64 limit;
    };
    auto signedBy = [&](const Publisher &who, const QByteArray &what) {
        return [&who, what](UpdateFlow &flow, const TestServer &server) { return flow.offer(server, who.sign(what)); };
    };
    auto served = [installer](int status = 200) { return [installer, status] { return Answer{status, installer}; }; };
    const QString key = publisher.publicKey();
    const qint64 big = qint64(1) << 30;
    std::vector<Case> cases = {
        {"signed by another key", served(), signedBy(stranger, installer), key, big},
        {"signature of other bytes", served(), signedBy(publisher, installer.left(100)), key, big},
        {"no signature", served(), [](UpdateFlow &f, const TestServer &s) { return f.offer(s, QByteArray()); }, key, big},
        {"no publisher key set", served(), signedBy(publisher, installer), QString(), big},
        {"publisher key that is not a key", served(), signedBy(publisher, installer), QStringLiteral("bm90IGEga2V5"),
         big},
        {"larger than the limit", served(), signedBy(publisher, installer), key, 100000},
        {"larger than the limit, no length given",
         [installer] {
             Answer a{200, installer};
             a.noLength = true;
             a.chunks = 20;
             return a;
         },
         signedBy(publisher, installer), key, 100000},
        {"HTTP 404", served(404), signedBy(publisher, installer), key, big},
        {"transfer cut short",
         [installer] {
             Answer a{200, installer};
             a.cutAfter = 1000;
             return a;
         },
         signedBy(publisher, installer), key, big},
    };
    for (const Case &c : cases) {
        started.clear();
        const auto answer = c.answer;
        TestServer server([answer](const QString &, const QUrlQuery &) { return answer(); });
        settings.setConfigValue(OvUpdateManager::publisherKeySetting, c.publisherKey);
        manager.setMaxDownloadBytes(c.limit);
        download(c.info(*this, server));
        EXPECT_TRUE(started.isEmpty()) << c.label;
        EXPECT_EQ(manager.progress().first, 0) << c.label;
        EXPECT_LT(manager.progress().second, 100) << c.label;
        EXPECT_FALSE(folder.isEmpty()) << c.label;
        EXPECT_FALSE(QFileInfo::exists(folder)) << c.label << ": " << qPrintable(folder);
        // A refused signature is named as such in the progress dialog, not
        // blamed on the network.
        const QString label = QString::fromLatin1(c.label);
        const bool signatureCase = label.contains(QLatin1String("sign")) || label.contains(QLatin1String("key"));
        EXPECT_EQ(manager.failureText().contains(QStringLiteral("签名")), signatureCase)
            << c.label << ": " << qPrintable(manager.failureText());
    }
}

TEST_F(UpdateFlow, CancelledDownloadLeavesNoFolder)
{
    TestServer server([](const QString &, const QUrlQuery &) {
        Answer answer;
        answer.hang = true;
        return answer;
    });
    manager.setUpdateInfo(offer(server, publisher.sign("x")));
    manager.beginDownload();
    const QString made = manager.downloadFolder();
    ASSERT_TRUE(QFileInfo::exists(made));
    manager.stopDownload();
    EXPECT_FALSE(QFileInfo::exists(made));
    EXPECT_TRUE(started.isEmpty());
}

TEST_F(UpdateFlow, BadDownloadAddressesFailAtOnce)
{
    const char *urls[] = {"", "ftp://127.0.0.1/setup.run", "http://127.0.0.1/setup.run", "https://127.0.0.1/",
                          "https://127.0.0.1/.hidden", "https://127.0.0.1/a%20b.run"};
    for (const char *url : urls) {
        UpdateInfo info;
        info.url = QString::fromLatin1(url);
        info.signature = QByteArray(64, 'x');
        manager.setUpdateInfo(info);
        QSignalSpy failed(&manager, &OvUpdateManager::downloadFailed);
        manager.beginDownload();
        EXPECT_EQ(failed.count(), 1) << url;
        EXPECT_EQ(manager.progress().first, 0) << url;
        EXPECT_TRUE(manager.downloadFolder().isEmpty()) << url;
    }
    EXPECT_EQ(OvUpdateManager::safeInstallerName(QUrl("https://h/d/Orvane-5.2.0.1_x64.run")),
              QStringLiteral("Orvane-5.2.0.1_x64.run"));
    // An encoded slash never reaches the file name: only the last plain part is used.
    EXPECT_FALSE(OvUpdateManager::safeInstallerName(QUrl("https://h/x/..%2Fsetup.run")).contains(QLatin1Char('/')));
}

TEST_F(UpdateFlow, ProgressIsAPercentageOfTheTotal)
{
    manager.onDownloadProgress(512, 2048);
    EXPECT_EQ(manager.progress().second, 25);
    manager.onDownloadProgress(700, 0);
    EXPECT_EQ(manager.progress().second, 25);
    manager.onDownloadProgress(2048, 2048);
    EXPECT_EQ(manager.progress().second, 99);   // 100 only once verified
}

TEST(UpdateFolders, LeftoversOfEndedProgramsAreRemovedAtTheNextStart)
{
    auto makeFolder = [](qint64 owner) {
        QTemporaryDir dir(QDir::tempPath() + QLatin1Char('/') + OvUpdateManager::folderPrefix + "XXXXXX");
        dir.setAutoRemove(false);
        QFile file(dir.filePath(QStringLiteral("owner.pid")));
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray::number(owner));
        QFile(dir.filePath(QStringLiteral("setup.run"))).open(QIODevice::WriteOnly);
        return dir.path();
    };
    // A process that has ended: a shell that exits at once.
    QProcess ended;
    ended.start(QStringLiteral("/bin/true"), QStringList());
    const qint64 endedPid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished(5000));
    const QString orphan = makeFolder(endedPid);
    const QString live = makeFolder(QCoreApplication::applicationPid());
    { OvUpdateManager manager; }
    EXPECT_FALSE(QFileInfo::exists(orphan));
    EXPECT_TRUE(QFileInfo::exists(live)) << "a folder whose owner runs is kept";
    QDir(live).removeRecursively();
}

TEST(InstallerSignature, VerifiesOnlyThePublishersSignatureOfTheWholeFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("setup.run"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(installerBytes());
    file.close();
    Publisher publisher;
    const QByteArray good = publisher.sign(installerBytes());
    QString error;
    EXPECT_TRUE(OvInstallerSignature::verify(path, good, publisher.publicKey(), &error)) << qPrintable(error);
    QByteArray flipped = good;
    flipped[10] = char(flipped[10] ^ 1);
    EXPECT_FALSE(OvInstallerSignature::verify(path, flipped, publisher.publicKey(), &error));
    EXPECT_FALSE(OvInstallerSignature::verify(path, good.left(63), publisher.publicKey(), &error));
    EXPECT_FALSE(OvInstallerSignature::verify(path, good, Publisher().publicKey(), &error));
    EXPECT_FALSE(OvInstallerSignature::verify(dir.filePath(QStringLiteral("missing")), good, publisher.publicKey()));
}

TEST(HttpDownloader, WritesTheTemporaryFileThenRenamesItAndDropsLeftovers)
{
    ASSERT_TRUE(TestCertificate::instance().valid());
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("setup.run"));
    QFile leftover(target + QStringLiteral("_tmp"));
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.write("old partial download");
    leftover.close();

    TestServer server([](const QString &, const QUrlQuery &) {
        Answer answer{200, QByteArray(4096, 'z')};
        answer.chunks = 4;
        return answer;
    });
    OvHttpDownloader downloader;
    QSignalSpy finished(&downloader, &OvHttpDownloader::signalReplyFinished);
    QSignalSpy progress(&downloader, &OvHttpDownloader::signalDownloadProcess);
    downloader.startDownload(QUrl(server.url(QStringLiteral("/setup.run"))), target);
    EXPECT_FALSE(downloader.isStopped());
    EXPECT_FALSE(QFile::exists(target + QStringLiteral("_tmp")));   // the leftover went first
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(finished.first().first().toInt(), 200);
    EXPECT_GE(progress.count(), 1);
    EXPECT_EQ(progress.last().at(0).toLongLong(), 4096);
    EXPECT_TRUE(downloader.isStopped());
    EXPECT_EQ(QFileInfo(target).size(), 4096);
    EXPECT_FALSE(QFile::exists(target + QStringLiteral("_tmp")));
}

TEST(HttpDownloader, ResetStopsTheTransferAndDeletesThePartialFile)
{
    ASSERT_TRUE(TestCertificate::instance().valid());
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("setup.run"));
    TestServer server([](const QString &, const QUrlQuery &) {
        Answer answer;
        answer.hang = true;
        return answer;
    });
    OvHttpDownloader downloader;
    downloader.startDownload(QUrl(server.url(QStringLiteral("/setup.run"))), target);
    QFile partial(target + QStringLiteral("_tmp"));
    ASSERT_TRUE(partial.open(QIODevice::WriteOnly));
    partial.write("part");
    partial.close();
    downloader.reset();
    EXPECT_TRUE(downloader.isStopped());
    EXPECT_EQ(downloader.bytesReceived(), 0);
    EXPECT_FALSE(QFile::exists(target + QStringLiteral("_tmp")));
    // A second start is accepted once stopped.
    downloader.startDownload(QUrl(server.url(QStringLiteral("/setup.run"))), target);
    EXPECT_FALSE(downloader.isStopped());
}
