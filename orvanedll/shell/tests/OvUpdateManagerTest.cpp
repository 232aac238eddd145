// The update flow against an HTTP server on 127.0.0.1 run by the test.
#include "shell/OvHttpDownloader.h"
#include "shell/OvShellMessageIds.h"
#include "shell/OvUpdateManager.h"

#include "msgbus/OvMsgEngine.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

struct Answer
{
    int status = 200;
    QByteArray body;
    bool hang = false;        // accept and never answer
    int chunks = 1;           // body written in this many pieces
};

class TestHttpServer : public QObject
{
public:
    using Route = std::function<Answer(const QString &path, const QUrlQuery &query)>;

    explicit TestHttpServer(Route route) : routeOf(std::move(route))
    {
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        });
        server.listen(QHostAddress::LocalHost, 0);
    }

    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(server.serverPort()); }
    QString url(const QString &path) const { return QStringLiteral("http://") + address() + path; }
    QStringList requests;

private:
    void serve(QTcpSocket *socket)
    {
        QByteArray request = socket->property("request").toByteArray() + socket->readAll();
        socket->setProperty("request", request);
        if (!request.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
        const QUrl target(QString::fromLatin1(line.value(1)));
        requests.append(target.toString());
        const Answer answer = routeOf(target.path(), QUrlQuery(target));
        if (answer.hang)
            return;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " X\r\nContent-Length: "
            + QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n";
        socket->write(head);
        const int piece = qMax(1, int(answer.body.size()) / qMax(1, answer.chunks));
        for (int at = 0; at < answer.body.size(); at += piece) {
            socket->write(answer.body.mid(at, piece));
            socket->flush();
            socket->waitForBytesWritten(1000);
        }
        socket->disconnectFromHost();
    }

    QTcpServer server;
    Route routeOf;
};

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

struct UpdateFlow : ::testing::Test
{
    UpdateFlow()
    {
        manager.setShowProgressDialog(false);
        manager.setTeller([this](const QString &title, const QString &text) { told << title + "|" + text; });
        manager.setAsker([this](const QString &title, const QString &text) {
            asked << title + "|" + text;
            return consent;
        });
        manager.setProjectSaver([this] { ++saves; });
        manager.setInstallerStarter([this](const QString &path) {
            started << path;
            startedContent = QFile(path).open(QIODevice::ReadOnly) ? readAll(path) : QByteArray();
            return true;
        });
    }
    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
    static QString sha256(const QByteArray &data)
    {
        return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
    }

    OvUpdateManager manager;
    QStringList told;
    QStringList asked;
    QStringList started;
    QByteArray startedContent;
    int saves = 0;
    bool consent = false;
};

QByteArray installerBytes()
{
    QByteArray bytes;
    for (int i = 0; i < 200000; ++i)
        bytes.append(char(i * 7));
    return bytes;
}

} // namespace

TEST_F(UpdateFlow, NoUpdateTellsTheUserAndEndsTheCheck)
{
    TestHttpServer server([](const QString &, const QUrlQuery &) { return Answer{200, R"({"code":0})"}; });
    BusListener bus;
    manager.checkForUpdate(server.address());
    QCoreApplication::processEvents();
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.first(), QStringLiteral("检测更新|当前版本是最新版本，不需要升级！"));
    EXPECT_EQ(bus.checkEnded, 1);
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests.first(), QStringLiteral("/upgrade-check?appid=OrvaneY4&ver=5.1.0.22789"));
}

TEST_F(UpdateFlow, OfferedUpdateIsAskedAboutAndNoKeepsEverything)
{
    TestHttpServer server([](const QString &, const QUrlQuery &) {
        return Answer{200, R"({"code":1,"version":"5.2.0.1","url":"http://127.0.0.1:1/setup.run","must":true,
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
    TestHttpServer server([](const QString &, const QUrlQuery &) {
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
    const Case cases[] = {{"[1,2]", 1}, {"not json", 0}, {R"({"message":"no code"})", 0}};
    for (const Case &c : cases) {
        told.clear();
        const QByteArray body(c.body);
        TestHttpServer server([body](const QString &, const QUrlQuery &) { return Answer{200, body}; });
        manager.checkForUpdate(server.address());
        QCoreApplication::processEvents();
        EXPECT_EQ(told.size(), c.told) << c.body;
    }
}

TEST_F(UpdateFlow, ConsentSavesDownloadsVerifiesAndStartsTheInstaller)
{
    const QByteArray installer = installerBytes();
    QString setupUrl;
    TestHttpServer server([&](const QString &path, const QUrlQuery &) {
        if (path == QLatin1String("/upgrade-check")) {
            QJsonObject answer{{"code", 1}, {"version", "5.2.0.1"}, {"url", setupUrl}, {"sha256", sha256(installer)}};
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
    EXPECT_FALSE(QFile::exists(started.first() + QStringLiteral("_tmp")));
    const QFileInfo folder(QFileInfo(started.first()).absolutePath());
    EXPECT_EQ(folder.permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup), 0);
    EXPECT_EQ(manager.progress(), std::make_pair(1, 100));
    QDir(folder.absoluteFilePath()).removeRecursively();
}

TEST_F(UpdateFlow, ChecksumMismatchDeletesTheDownloadAndStartsNothing)
{
    const QByteArray installer = installerBytes();
    TestHttpServer server([&](const QString &, const QUrlQuery &) { return Answer{200, installer}; });
    UpdateInfo info;
    info.url = server.url(QStringLiteral("/setup.run"));
    info.sha256 = sha256("something else");
    manager.setUpdateInfo(info);
    QSignalSpy failed(&manager, &OvUpdateManager::downloadFailed);
    manager.beginDownload();
    ASSERT_TRUE(failed.wait(10000));
    EXPECT_TRUE(started.isEmpty());
    EXPECT_FALSE(QFile::exists(manager.installerPath()));
    EXPECT_EQ(manager.progress().first, 0);
    EXPECT_LT(manager.progress().second, 100);
}

TEST_F(UpdateFlow, DownloadWithoutChecksumIsNeverStarted)
{
    TestHttpServer server([](const QString &, const QUrlQuery &) { return Answer{200, "payload"}; });
    UpdateInfo info;
    info.url = server.url(QStringLiteral("/setup.run"));
    manager.setUpdateInfo(info);
    QSignalSpy failed(&manager, &OvUpdateManager::downloadFailed);
    manager.beginDownload();
    ASSERT_TRUE(failed.wait(10000));
    EXPECT_TRUE(started.isEmpty());
}

TEST_F(UpdateFlow, BadDownloadAddressesFailAtOnce)
{
    const char *urls[] = {"", "ftp://127.0.0.1/setup.run", "http://127.0.0.1/", "http://127.0.0.1/.hidden",
                          "http://127.0.0.1/a%20b.run"};
    for (const char *url : urls) {
        UpdateInfo info;
        info.url = QString::fromLatin1(url);
        info.sha256 = QString(64, QLatin1Char('0'));
        manager.setUpdateInfo(info);
        QSignalSpy failed(&manager, &OvUpdateManager::downloadFailed);
        manager.beginDownload();
        EXPECT_EQ(failed.count(), 1) << url;
        EXPECT_EQ(manager.progress().first, 0) << url;
    }
    EXPECT_EQ(OvUpdateManager::safeInstallerName(QUrl("https://h/d/Orvane-5.2.0.1_x64.run")),
              QStringLiteral("Orvane-5.2.0.1_x64.run"));
    // An encoded slash never reaches the file name: only the last plain part is used.
    EXPECT_FALSE(OvUpdateManager::safeInstallerName(QUrl("http://h/x/..%2Fsetup.run")).contains(QLatin1Char('/')));
}

TEST_F(UpdateFlow, HttpErrorStatusStartsNothing)
{
    TestHttpServer server([](const QString &, const QUrlQuery &) { return Answer{404, "missing"}; });
    UpdateInfo info;
    info.url = server.url(QStringLiteral("/setup.run"));
    info.sha256 = sha256("missing");
    manager.setUpdateInfo(info);
    QSignalSpy failed(&manager, &OvUpdateManager::downloadFailed);
    manager.beginDownload();
    ASSERT_TRUE(failed.wait(10000));
    EXPECT_TRUE(started.isEmpty());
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

TEST(HttpDownloader, WritesTheTemporaryFileThenRenamesItAndDropsLeftovers)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("setup.run"));
    QFile leftover(target + QStringLiteral("_tmp"));
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.write("old partial download");
    leftover.close();

    TestHttpServer server([](const QString &, const QUrlQuery &) {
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
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("setup.run"));
    TestHttpServer server([](const QString &, const QUrlQuery &) {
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
