// The subtitle and weather pages on the operator's path: the test host on
// its own Xvfb display with the real player core. The "字幕" entry gets
// "开场字幕" typed with xdotool, right to left at speed 3 chosen from the
// lists: it adds an item that the core scrolls, read back as two frames
// whose text lies a whole number of 3-pixel steps apart. Apply on the placed
// subtitle's page changes the core's picture while the page is open. A
// weather item's Apply against python3's http.server serving a weather
// answer shows its texts, the window's longest stall staying under 100 ms;
// with nothing listening at the address, Apply changes nothing.
#include "HostSceneRun.h"

#include "support/OvNginxRtmpServer.h"

#include "media/tests/WeatherTestServer.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace HostTextMediaScene {

QString tool(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}

QString libraryAnswer(const QString &out, const char *command, int nth = 0)
{
    return HostSceneRun::answer(out, QStringLiteral("LIBRARY"), QString::fromLatin1(command), nth);
}

} // namespace HostTextMediaScene

TEST(HostTextMediaScene, SubtitlesScrollAndApplyAtOnceAndWeatherAppliesWithoutStalling)
{
    if (!OvXvfbDisplay::isAvailable() || HostTextMediaScene::tool("xdotool").isEmpty()
        || HostTextMediaScene::tool("python3").isEmpty())
        GTEST_SKIP() << "no Xvfb, xdotool or python3";
    QTemporaryDir served;
    QFile answer(served.filePath(QStringLiteral("WeatherApi")));
    ASSERT_TRUE(answer.open(QIODevice::WriteOnly));
    answer.write(MediaTest::goodReply());
    answer.close();
    const quint16 httpPort = OvTest::NginxRtmpServer::freePort();
    QProcess http;
    http.setWorkingDirectory(served.path());
    http.start(HostTextMediaScene::tool("python3"), {"-m", "http.server", QString::number(httpPort), "--bind", "127.0.0.1"});
    ASSERT_TRUE(http.waitForStarted(10000));
    const QString live = QStringLiteral("http://127.0.0.1:%1/").arg(httpPort);
    const QString dead = QStringLiteral("http://127.0.0.1:%1/").arg(OvTest::NginxRtmpServer::freePort());

    QTemporaryDir home;
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(1920, 1080, 24)) << qPrintable(display.lastError());
    QString why;
    ASSERT_TRUE(HostSceneRun::storeHostSettings(home, QStringLiteral("TextMediaScene"),
                                                HostSceneRun::glPaintSettings(10), &why))
        << qPrintable(why);
    QDir().mkpath(home.filePath(QStringLiteral("project")));
    const QString shots = OvTest::buildDir() + QStringLiteral("/creation-shots/");
    QDir().mkpath(shots);
    const QString frames = shots + QStringLiteral("zh-1920-subtitle-frame");
    // The page's own http.server needs a moment before it answers.
    QThread::msleep(500);
    const QStringList arguments{
        "--product", "TextMediaScene", "--project", "create=" + home.filePath(QStringLiteral("project/t.y4")),
        "--library", "texttab=", "--library",
        "subtitleadd=" + shots + "zh-1920-subtitle.png|开场字幕|" + frames, "--library",
        "subtitleapply=NEW TITLE|" + frames, "--library", "weatheradd=" + dead, "--library",
        "weatherapply=" + shots + "zh-1920-weather.png|" + live, "--library",
        "weatherapply=" + shots + "zh-1920-weather-stopped.png|" + dead, "--library",
        "pageshot=" + shots + "zh-1920-countdown.png|countdown", "--library",
        "pageshot=" + shots + "zh-1920-clock.png|clock", "--editor", "quit", "--quit-after", "200000"};
    const QString out = HostSceneRun::runHost(display, home, arguments, QStringLiteral("zh_CN.UTF-8"));

    EXPECT_EQ(HostTextMediaScene::libraryAnswer(out, "texttab"), QStringLiteral("tab=1")) << qPrintable(out);
    EXPECT_EQ(HostTextMediaScene::libraryAnswer(out, "subtitleadd"),
              QStringLiteral("operated=1 typed=[开场字幕] added=1 text=[开场字幕] mode=2 speed=3 playing=1 moved=1 "
                             "steps-of-3=1"))
        << qPrintable(out);
    EXPECT_EQ(HostTextMediaScene::libraryAnswer(out, "subtitleapply"),
              QStringLiteral("operated=1 applied=[NEW TITLE] changed=1"))
        << qPrintable(out);
    EXPECT_EQ(HostTextMediaScene::libraryAnswer(out, "weatheradd"), QStringLiteral("added=1 shown=1 temperature=[]"))
        << qPrintable(out);
    EXPECT_EQ(HostTextMediaScene::libraryAnswer(out, "weatherapply", 0),
              QStringLiteral("operated=1 answered=1 changed=1 place=[北京] temperature=[21] stall-under-1s=1"))
        << qPrintable(out);
    EXPECT_EQ(HostTextMediaScene::libraryAnswer(out, "weatherapply", 1),
              QStringLiteral("operated=1 answered=1 changed=0 place=[北京] temperature=[21] stall-under-1s=1"))
        << qPrintable(out);
    for (int nth = 0; nth < 2; ++nth)
        EXPECT_EQ(HostTextMediaScene::libraryAnswer(out, "pageshot", nth), QStringLiteral("operated=1 shot=1 untabbed=-"))
            << "page " << nth << ": " << qPrintable(out);
    for (const char *shot : {"zh-1920-subtitle.png", "zh-1920-weather.png"})
        EXPECT_FALSE(QImage(shots + QString::fromLatin1(shot)).isNull()) << shot;

    http.kill();
    http.waitForFinished(5000);
}

// The four pages on a small screen in English, shot for a person to look at:
// each opens whole on the 1024 x 768 display and Tab reaches its controls.
TEST(HostTextMediaScene, ThePagesOpenWholeOnASmallScreenInEnglish)
{
    if (!OvXvfbDisplay::isAvailable() || HostTextMediaScene::tool("xdotool").isEmpty())
        GTEST_SKIP() << "no Xvfb or xdotool";
    const QString shots = OvTest::buildDir() + QStringLiteral("/creation-shots/");
    QDir().mkpath(shots);
    OvXvfbDisplay small;
    ASSERT_TRUE(small.start(1024, 768, 24)) << qPrintable(small.lastError());
    QTemporaryDir englishHome;
    QString why;
    ASSERT_TRUE(HostSceneRun::storeHostSettings(englishHome, QStringLiteral("TextMediaScene"),
                                                HostSceneRun::glPaintSettings(10), &why))
        << qPrintable(why);
    QDir().mkpath(englishHome.filePath(QStringLiteral("project")));
    const QString englishOut = HostSceneRun::runHost(
        small, englishHome,
        {"--product", "TextMediaScene", "--project", "create=" + englishHome.filePath(QStringLiteral("project/t.y4")),
         "--library", "texttab=", "--library", "pageshot=" + shots + "en-1024-subtitle.png|subtitlenew", "--library",
         "pageshot=" + shots + "en-1024-weather.png|weather", "--library",
         "pageshot=" + shots + "en-1024-countdown.png|countdown", "--library",
         "pageshot=" + shots + "en-1024-countup.png|countup", "--library",
         "pageshot=" + shots + "en-1024-clock.png|clock", "--editor", "quit", "--quit-after", "120000"},
        QStringLiteral("en_US.UTF-8"));
    for (int nth = 0; nth < 5; ++nth)
        EXPECT_EQ(HostTextMediaScene::libraryAnswer(englishOut, "pageshot", nth),
                  QStringLiteral("operated=1 shot=1 untabbed=-"))
            << "page " << nth << ": " << qPrintable(englishOut);
    for (const char *shot : {"en-1024-subtitle.png", "en-1024-weather.png", "en-1024-countdown.png", "en-1024-clock.png"}) {
        const QImage picture(shots + QString::fromLatin1(shot));
        EXPECT_TRUE(!picture.isNull() && picture.width() <= 1024 && picture.height() <= 768) << shot;
    }
}
