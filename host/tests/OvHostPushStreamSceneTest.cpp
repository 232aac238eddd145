// The output's push stream in the test host on a private Xvfb display with
// the real player core, pushed to nginx's RTMP module on 127.0.0.1: the
// push-stream dialog, opened by its menu command and filled in with the
// display's pointer and keys, refuses a "file:" address with a box (no file
// appears) and takes an rtmp one; ffprobe reads the stream back as H.264 in
// FLV at 1280x720; the server going gives "reconnecting", its return
// "reconnected", and a server that never comes back "failed" with the
// failure box, which closes itself after its three seconds. The saved
// project holds the push's settings (xmllint), and reopening it starts the
// push again; closing the project while the push connects to a server that
// never answers ends with the push stopped.
#include "HostSceneRun.h"

#include "support/OvNginxRtmpServer.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QUrl>

#include <gtest/gtest.h>

namespace HostPushStreamScene {

QString tool(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}

// What ffprobe reads of the stream: "codec_name=h264", "width=…", … lines.
QStringList probed(const QString &url)
{
    QProcess probe;
    probe.start(tool(QStringLiteral("ffprobe")), {"-v", "error", "-rw_timeout", "15000000", "-show_entries",
                                                  "stream=codec_name,width,height:format=format_name", "-of",
                                                  "default=noprint_wrappers=1", url});
    if (!probe.waitForFinished(40000))
        probe.kill();
    return QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

class HostPushStreamSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!OvXvfbDisplay::isAvailable() || !OvTest::NginxRtmpServer::available() || tool("xdotool").isEmpty()
            || tool("xmllint").isEmpty() || tool("ffprobe").isEmpty())
            GTEST_SKIP() << "no Xvfb, nginx RTMP module, xdotool, xmllint or ffprobe";
        ASSERT_TRUE(scene.ready(product)) << qPrintable(scene.why);
        QDir().mkpath(scene.home.filePath(QStringLiteral("show")));
    }
    QString xpath(const QString &expression) const
    {
        QProcess lint;
        lint.start(tool(QStringLiteral("xmllint")), {"--xpath", expression, projectFile});
        lint.waitForFinished(30000);
        return QString::fromUtf8(lint.readAllStandardOutput()).trimmed();
    }
    void start(HostSceneRun::LiveHost &host, const QStringList &steps) const
    {
        host.prefix = QStringLiteral("PUSH");
        host.mergeErrors = false;
        host.start(HostSceneRun::hostEnvironment(scene.display, scene.home),
                   QStringList{"--product", product} + steps + QStringList{"--push", "quit", "--quit-after", "400000"});
    }

    const QString product = QStringLiteral("PushScene");
    HostSceneRun::GlPaintScene scene;
    const QString projectFile = scene.home.filePath(QStringLiteral("show/Push.y4"));
};

TEST_F(HostPushStreamSceneTest, TheDialogPushesTheOutputWhichFollowsTheServerIsSavedAndStartsAgainWithTheProject)
{
    OvTest::NginxRtmpServer server;
    ASSERT_TRUE(server.start());
    const QString url = server.url(QStringLiteral("t"));
    const QString file = scene.home.filePath(QStringLiteral("pushed.flv"));
    HostSceneRun::LiveHost host;
    start(host, {"--project", "create=" + projectFile, "--editor", "addoutput=1280x720", "--push",
                 "dialog=" + QUrl::fromLocalFile(file).toString(), "--push", "dialog=" + url, "--push", "wait=6|60000",
                 "--push", "wait=4|60000", "--push", "wait=5|90000", "--push", "save", "--push", "wait=7|180000",
                 "--push", "box=10000", "--push", "close"});

    EXPECT_EQ(host.answer(QStringLiteral("dialog"), 0), QStringLiteral("refused")) << qPrintable(host.out.right(4000));
    EXPECT_TRUE(host.out.contains(QStringLiteral("rtmp://"))) << "the refusal's box says what is taken";
    EXPECT_FALSE(QFile::exists(file));
    ASSERT_EQ(host.answer(QStringLiteral("dialog"), 1), QStringLiteral("closed")) << qPrintable(host.out.right(4000));
    ASSERT_EQ(host.answer(QStringLiteral("wait"), 0), QStringLiteral("state=6")) << qPrintable(host.out.right(4000));
    const QStringList read = probed(url);
    for (const char *line : {"codec_name=h264", "width=1280", "height=720", "format_name=flv"})
        EXPECT_TRUE(read.contains(QLatin1String(line))) << line << " in " << read.join(' ').toStdString();

    // The server goes and comes back: the core retries, and the push says so.
    server.stop();
    EXPECT_EQ(host.answer(QStringLiteral("wait"), 1), QStringLiteral("state=4"));
    ASSERT_TRUE(server.start());
    EXPECT_EQ(host.answer(QStringLiteral("wait"), 2), QStringLiteral("state=5"));
    EXPECT_EQ(host.answer(QStringLiteral("save")), QStringLiteral("true"));

    // A server that never comes back: the retries run out and a box says so.
    server.stop();
    EXPECT_EQ(host.answer(QStringLiteral("wait"), 3), QStringLiteral("state=7"));
    const QString box = host.answer(QStringLiteral("box"));
    EXPECT_TRUE(box.startsWith(QStringLiteral("shown=1 closed-after="))) << qPrintable(box);
    const int closedAfter = box.section(QLatin1Char('='), 2).toInt();
    EXPECT_GE(closedAfter, 2500) << "the box stays for its three seconds";
    std::printf("failure box: %s\n", qPrintable(box));
    host.finish();

    EXPECT_EQ(xpath("count(//PushStreams/*)"), QStringLiteral("1"));
    EXPECT_EQ(xpath("count(//PushStreams/pushStream)"), QStringLiteral("1"));
    const QString stored = QString::fromUtf8([&] {
        QFile project(projectFile);
        return project.open(QIODevice::ReadOnly) ? project.readAll() : QByteArray();
    }());
    EXPECT_TRUE(stored.contains(url)) << "the address is kept as typed";
    if (HasFailure() || qEnvironmentVariableIsSet("OV_SCENE_OUT"))
        std::printf("%s\n", qPrintable(host.out.left(6000) + QStringLiteral("\n...\n") + host.out.right(6000)));

    // Reopened, the project starts its push again; closing it while the push
    // connects to a server that never answers stops the push.
    ASSERT_TRUE(server.start());
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    HostSceneRun::LiveHost reopened;
    start(reopened, {"--project", "open=" + projectFile, "--push", "wait=6|90000", "--push",
                     QStringLiteral("dialog=rtmp://127.0.0.1:%1/live/t").arg(silent.serverPort()), "--push", "close"});
    EXPECT_EQ(reopened.answer(QStringLiteral("wait")), QStringLiteral("state=6")) << qPrintable(reopened.out.right(4000));
    EXPECT_EQ(reopened.answer(QStringLiteral("dialog")), QStringLiteral("closed"));
    const QString closed = reopened.answer(QStringLiteral("close"));
    EXPECT_TRUE(closed.startsWith(QStringLiteral("closed state=0 "))) << qPrintable(closed);
    std::printf("project closed while connecting: %s\n", qPrintable(closed));
    reopened.finish();
    if (HasFailure() || qEnvironmentVariableIsSet("OV_SCENE_OUT"))
        std::printf("%s\n", qPrintable(reopened.out.right(8000)));
}

} // namespace HostPushStreamScene
