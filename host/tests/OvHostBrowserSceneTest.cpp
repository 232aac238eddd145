// The web page item on the operator's path: the test host on its own Xvfb
// display with the real player core and the real web page runner, the page
// served on 127.0.0.1 by a python3 server. The first page asks for a
// password, which its prompt on the screen takes; the item's picture in the
// core shows the page, a changed address shows the other page, the setting
// phase puts the runner's window on the screen (the shot stays in the
// build's browser-shots folder) and its close button stores what the window
// shows; the runner ends with the host, whether it quits or is killed.
#include "HostSceneRun.h"
#include "support/OvPythonPageServer.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

namespace BrowserScene {

QString libraryAnswer(const QString &out, const char *command, int nth = 0)
{
    return HostSceneRun::answer(out, QStringLiteral("LIBRARY"), QString::fromLatin1(command), nth);
}

void writePage(const QString &path, const char *title, const char *colour)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QStringLiteral("<html><head><title>%1</title></head><body style='margin:0;background:%2'></body></html>")
                       .arg(QLatin1String(title), QLatin1String(colour))
                       .toUtf8());
}

quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// The web page runners started under this home (their environment names it).
QList<qint64> runnersOf(const QTemporaryDir &home)
{
    QList<qint64> found;
    const QString runner = OvTest::buildDir() + QStringLiteral("/bin/OvBrowserRunner");
    const QByteArray homeEntry = "HOME=" + home.path().toLocal8Bit();
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        if (QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget() != QFileInfo(runner).canonicalFilePath())
            continue;
        QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
        if (environ.open(QIODevice::ReadOnly) && environ.readAll().split('\0').contains(homeEntry))
            found << pid;
    }
    return found;
}

bool waitForNoRunner(const QTemporaryDir &home, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!runnersOf(home).isEmpty()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QThread::msleep(200);
    }
    return true;
}

// python3's file server of the folder, on 127.0.0.1.
struct PageServer
{
    PageServer(const QString &folder) : port(freePort())
    {
        server.setWorkingDirectory(folder);
        server.start(QStringLiteral("/usr/bin/python3"),
                     {"-m", "http.server", QString::number(port), "--bind", "127.0.0.1"});
        server.waitForStarted(10000);
        QThread::msleep(500);
    }
    ~PageServer()
    {
        server.kill();
        server.waitForFinished(5000);
    }
    QString address(const char *page) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(port).arg(QLatin1String(page));
    }
    quint16 port;
    QProcess server;
};

} // namespace BrowserScene

TEST(HostBrowserScene, AWebPageItemShowsItsPageFollowsItsAddressAndIsSetUpOnTheScreen)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "no xdotool";
    const QString shots = OvTest::buildDir() + QStringLiteral("/browser-shots/");
    QDir().mkpath(shots);
    QTemporaryDir home;
    QDir().mkpath(home.filePath(QStringLiteral("site")));
    BrowserScene::writePage(home.filePath(QStringLiteral("site/blue.html")), "Blue page", "#336699");
    BrowserScene::writePage(home.filePath(QStringLiteral("site/plum.html")), "Plum page", "#993366");
    // The pages' icon: a red square, which the address line shows.
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(qRgb(220, 0, 0));
    ASSERT_TRUE(icon.save(home.filePath(QStringLiteral("site/favicon.ico")), "PNG"));
    // The blue page lies behind a password; the plum one does not.
    OvTest::PythonPageServer pages(home.filePath(QStringLiteral("site")), false, QStringLiteral("/locked/"));
    const QString blue = pages.address(QStringLiteral("locked/blue.html"));
    const QString plum = pages.address(QStringLiteral("plum.html"));
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(1920, 1080, 24)) << qPrintable(display.lastError());
    QString why;
    ASSERT_TRUE(HostSceneRun::storeHostSettings(home, QStringLiteral("BrowserScene"), HostSceneRun::glPaintSettings(10),
                                                &why))
        << qPrintable(why);
    QDir().mkpath(home.filePath(QStringLiteral("project")));
    const QString project = home.filePath(QStringLiteral("project/web.y4"));
    const QString out = HostSceneRun::runHost(
        display, home,
        {"--product", "BrowserScene", "--project", "create=" + project, "--library",
         "browseradd=" + blue, "--library",
         QStringLiteral("browserlogin=%1:%2:%3password.png").arg(pages.user, pages.password, shots), "--library",
         "browserframe=" + shots + "blue-frame.png", "--library", "browserurl=" + plum, "--library",
         "browserframe=" + shots + "plum-frame.png", "--library", "browsersetting=" + shots + "setting.png",
         "--editor", "quit", "--quit-after", "200000"});
    EXPECT_EQ(QStringLiteral("ready=1 size=1920x1080 path=") + blue, BrowserScene::libraryAnswer(out, "browseradd"))
        << qPrintable(out);
    EXPECT_EQ(QStringLiteral("typed"), BrowserScene::libraryAnswer(out, "browserlogin"));
    // The prompt stood on the visible screen: its blue OK button below the
    // centre, where the operator can reach it.
    const QImage prompt(shots + QStringLiteral("password.png"));
    int okBlue = 0;
    for (int y = 540 + 30; y < 540 + 42; ++y)
        for (int x = 960 - 70; x < 960 - 34; ++x)
            okBlue += qBlue(prompt.pixel(x, y)) > 200 && qRed(prompt.pixel(x, y)) < 100 ? 1 : 0;
    EXPECT_GE(okBlue, 200) << "no password prompt on the screen";
    EXPECT_TRUE(pages.requests().contains(QStringLiteral("/locked/blue.html in"))) << qPrintable(pages.requests());
    EXPECT_EQ(QStringLiteral("colour=51,102,153"), BrowserScene::libraryAnswer(out, "browserframe", 0))
        << "the page's #336699 in the core's frame, once the password let it load";
    EXPECT_EQ(QStringLiteral("path=") + plum, BrowserScene::libraryAnswer(out, "browserurl"));
    EXPECT_EQ(QStringLiteral("colour=153,51,102"), BrowserScene::libraryAnswer(out, "browserframe", 1))
        << "the changed address reloads the picture";
    EXPECT_EQ(QStringLiteral("before=%1 after=%2").arg(blue, plum),
              BrowserScene::libraryAnswer(out, "browsersetting"))
        << "the close button stores the window's pages in the item";
    const QImage setting(shots + QStringLiteral("setting.png"));
    ASSERT_FALSE(setting.isNull());
    // The window's title bar, centred on the screen while it is set up, and
    // the page's icon at the left end of its address line.
    EXPECT_EQ(qRgb(52, 114, 194), setting.pixel(960 - 300, 540 - 285 + 8) | 0xFF000000u);
    int red = 0;
    for (int y = 540 - 285 + 32; y < 540 - 285 + 70; ++y)
        for (int x = 480; x < 700; ++x)
            red += setting.pixel(x, y) == qRgb(220, 0, 0) ? 1 : 0;
    EXPECT_GE(red, 100) << "no page icon in the address line";
    // The page itself, drawn while the window was parked, is painted into
    // the window once it is on the screen.
    int plumPixels = 0;
    for (int y = 600; y < 800; y += 4)
        for (int x = 600; x < 1300; x += 4)
            plumPixels += setting.pixel(x, y) == qRgb(153, 51, 102) ? 1 : 0;
    EXPECT_GE(plumPixels, 4000) << "the page is missing from the window on the screen";
    EXPECT_TRUE(BrowserScene::waitForNoRunner(home, 15000)) << "the runner outlived the host's quit";
}

TEST(HostBrowserScene, TheRunnerEndsWhenItsHostIsKilled)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    QTemporaryDir home;
    QDir().mkpath(home.filePath(QStringLiteral("site")));
    BrowserScene::writePage(home.filePath(QStringLiteral("site/blue.html")), "Blue page", "#336699");
    BrowserScene::PageServer pages(home.filePath(QStringLiteral("site")));
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(1280, 720, 24)) << qPrintable(display.lastError());
    ASSERT_TRUE(HostSceneRun::storeHostSettings(home, QStringLiteral("BrowserKill"), HostSceneRun::glPaintSettings(10)));
    QDir().mkpath(home.filePath(QStringLiteral("project")));
    QProcess host;
    host.setProcessEnvironment(HostSceneRun::hostEnvironment(display, home));
    host.start(HostSceneRun::hostPath(), {"--product", "BrowserKill", "--project",
                                          "create=" + home.filePath(QStringLiteral("project/web.y4")), "--library",
                                          "browseradd=" + pages.address("blue.html"), "--quit-after", "200000"});
    QString out;
    QElapsedTimer clock;
    clock.start();
    while (!out.contains(QStringLiteral("LIBRARY browseradd")) && clock.elapsed() < 120000) {
        host.waitForReadyRead(1000);
        out += QString::fromUtf8(host.readAllStandardOutput());
    }
    ASSERT_TRUE(out.contains(QStringLiteral("LIBRARY browseradd ready=1"))) << qPrintable(out);
    ASSERT_FALSE(BrowserScene::runnersOf(home).isEmpty());
    ::kill(pid_t(host.processId()), SIGKILL);
    host.waitForFinished(10000);
    EXPECT_TRUE(BrowserScene::waitForNoRunner(home, 45000)) << "the runner outlived its killed host";
}
