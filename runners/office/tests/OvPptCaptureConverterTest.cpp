// The live presentation's parameter, size fit and description, and how it
// answers while its slide show is not available.
#include "office/OvPptCaptureConverter.h"
#include "office/OvPptCaptureParameter.h"

#include "OfficeRunnerTestSupport.h"

#include "support/OvOfficeDocuments.h"

#include "process/OvXvfbDisplay.h"

#include <gtest/gtest.h>

#include <QStandardPaths>

namespace OvPptCaptureConverterTest {

using namespace OfficeRunnerTest;

TEST(OvPptCaptureParameter, FieldsSplitAtCommasAndBars)
{
    struct Case
    {
        const char *text;
        const char *memory;
        const char *semaphore;
        int slide;
        QSize size;
        bool force;
    };
    const Case cases[] = {
        {"m|s|3,1920,1080,0", "m", "s", 3, {1920, 1080}, false},
        {"{a}|{b}|1,1280,720,1", "{a}", "{b}", 1, {1280, 720}, true},
        {"m||x,wide,1080,", "m", "", 0, {0, 1080}, false},
        {"m", "m", "", 0, {0, 0}, false},
        {"", "", "", 0, {0, 0}, false},
        {"m|s|2,7680,4320,5,extra", "m", "s", 2, {3840, 2160}, true},
        {"m|s|2|9,100,-5,0", "m", "s", 2, {100, 0}, false},
    };
    for (const Case &c : cases) {
        const OvPptCaptureParameter p = OvPptCaptureParameter::parse(QString::fromLatin1(c.text));
        EXPECT_EQ(p.memoryName, QString::fromLatin1(c.memory)) << c.text;
        EXPECT_EQ(p.semaphoreName, QString::fromLatin1(c.semaphore)) << c.text;
        EXPECT_EQ(p.startSlide, c.slide) << c.text;
        EXPECT_EQ(p.size, c.size) << c.text;
        EXPECT_EQ(p.forceHook, c.force) << c.text;
    }
}

TEST(OvPptCaptureConverter, TheOutputSizeTakesTheSlidesShape)
{
    struct Case
    {
        QSize output;
        double width;
        double height;
        QSize fitted;
    };
    const Case cases[] = {
        {{1920, 1080}, 720, 540, {1440, 1080}},  // 4:3 slides
        {{1080, 1080}, 960, 540, {1080, 608}},   // 16:9 slides
        {{1920, 1080}, 960, 540, {1920, 1080}},
        {{1920, 1080}, 0, 540, {1920, 1080}},
        {{1920, 1080}, 720, 0.005, {1920, 1080}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OvPptCaptureConverter::fitSize(c.output, c.width, c.height), c.fitted) << c.width << "x" << c.height;
    EXPECT_EQ(OvPptCaptureConverter::showDescription(12, {1440, 1080}, 0x1c00007ull, 10),
              QStringLiteral("12X1440X1080X29360135X10"));
}

QJsonObject showScript(int slides, bool withSettings)
{
    QJsonObject presentationObjects{
        {"Slides", QJsonObject{{"properties", QJsonObject{{"Count", slides}}}}},
        {"PageSetup", QJsonObject{{"properties", QJsonObject{{"SlideWidth", 720}, {"SlideHeight", 540}}}}}};
    if (withSettings)
        presentationObjects.insert("SlideShowSettings", QJsonObject{});
    QJsonObject application{{"properties", QJsonObject{{"Version", 16.0}}},
                            {"objects", QJsonObject{{"Presentations", QJsonObject{{"objects", QJsonObject{
                                {"Open(QString, int, int, int)", QJsonObject{{"objects", presentationObjects}}}}}}}}}};
    return QJsonObject{{"PowerPoint.Application", application}};
}

TEST(OvPptCaptureConverter, WithoutItsSlideShowTheRunnerSaysSoAndStays)
{
    struct Case
    {
        QJsonObject script;
        QString reason;
    };
    const Case cases[] = {
        {showScript(5, false), QStringLiteral("ppt无法进入播放模式")},
        {showScript(5, true), QStringLiteral("ppt无法进入播放模式")},
        {showScript(0, true), QStringLiteral("/docs/deck.pptx是一个空的ppt")},
    };
    for (const Case &c : cases) {
        RunnerLink link(c.script);
        link.start();
        ASSERT_TRUE(link.accept());
        link.send(1, qint32(3), QStringLiteral("/docs/deck.pptx"), QStringLiteral("m|s|3,1920,1080,1"));
        ASSERT_TRUE(link.waitForCode(1));
        EXPECT_EQ(link.notifications.front().text, c.reason);
        link.send(5);
        ASSERT_TRUE(link.waitForExit(15000));
        EXPECT_TRUE(link.calls().contains(QStringLiteral("PowerPoint.Application.Quit()")));
        EXPECT_TRUE(link.logText().contains(QStringLiteral("no outside capture program"))) << "forced hook";
    }
}

TEST(OvPptCaptureConverter, AShowThatFindsNoWindowFailsWithoutWaitingForOne)
{
    QJsonObject script = showScript(5, true);
    QJsonObject application = script.value("PowerPoint.Application").toObject();
    QJsonObject presentations = application["objects"].toObject()["Presentations"].toObject();
    QJsonObject presentation = presentations["objects"].toObject()["Open(QString, int, int, int)"].toObject();
    QJsonObject objects = presentation["objects"].toObject();
    objects.insert("SlideShowSettings", QJsonObject{{"objects", QJsonObject{{"Run()", QJsonObject{}}}}});
    presentation["objects"] = objects;
    presentations["objects"] = QJsonObject{{"Open(QString, int, int, int)", presentation}};
    application["objects"] = QJsonObject{{"Presentations", presentations}};
    RunnerLink link(QJsonObject{{"PowerPoint.Application", application}});
    link.start();
    ASSERT_TRUE(link.accept());
    link.send(1, qint32(3), QStringLiteral("/docs/deck.pptx"), QStringLiteral("m|s|3,1920,1080,0"));
    ASSERT_TRUE(link.waitForCode(1, 5000)) << "no display: no wait for a window";
    EXPECT_EQ(link.notifications.front().text, QStringLiteral("未找到窗口"));
    EXPECT_TRUE(link.calls().contains(QStringLiteral("SlideShowSettings.Run()"))) << link.calls().toStdString();
    link.send(5);
    ASSERT_TRUE(link.waitForExit(15000));
    const QString calls = link.calls();
    EXPECT_LT(calls.indexOf(QStringLiteral("Close()")), calls.indexOf(QStringLiteral("Quit()")))
        << "the presentation closes before the office quits";
}

// An office without a window system (a -nogui build) cannot show: the
// runner says so and the main program shows the slide pictures.
TEST(OvPptCaptureConverter, OnAnOfficeWithoutWindowsTheLiveShowFails)
{
    if (!OvTest::officeInstalled())
        GTEST_SKIP() << "no soffice";
    const QString program = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (QFileInfo::exists(QFileInfo(QFileInfo(program).canonicalFilePath()).absolutePath() +
                          QStringLiteral("/libvclplug_genlo.so")) ||
        !qEnvironmentVariableIsEmpty("OV_OFFICE_PROGRAM"))
        GTEST_SKIP() << "this office can show: OvPptLiveShow covers it";
    QTemporaryDir documents;
    const QString pptx = OvTest::makePresentation(documents.path(), QStringLiteral("live"), 2);
    ASSERT_FALSE(pptx.isEmpty());
    RunnerLink link;
    link.start();
    ASSERT_TRUE(link.accept());
    link.send(1, qint32(3), pptx, QStringLiteral("m|s|1,1920,1080,0"));
    ASSERT_TRUE(link.waitForCode(1, 120000));
    const QString reason = link.notifications.front().text;
    EXPECT_TRUE(reason == QStringLiteral("ppt无法进入播放模式") || reason == QStringLiteral("未找到窗口"))
        << reason.toStdString();
    link.send(5);
    ASSERT_TRUE(link.waitForExit(15000));
}

// An office that ends before it listens (as one that cannot open its
// display does) fails the show at once with the reason in the log, not
// after the minute the office's UNO pipe is waited for.
TEST(OvPptCaptureConverter, AnOfficeThatEndsAtItsStartFailsTheShowAtOnce)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    QTemporaryDir folder;
    const QString office = folder.filePath(QStringLiteral("soffice"));
    QFile script(office);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\necho \"X11 error: Can't open display\" >&2\nexit 1\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile document(folder.filePath(QStringLiteral("show.pptx")));
    ASSERT_TRUE(document.open(QIODevice::WriteOnly));
    document.write("not read: the office ends first");
    document.close();

    RunnerLink link;
    QProcessEnvironment environment = link.runner.processEnvironment();
    environment.insert(QStringLiteral("OV_OFFICE_PROGRAM"), office);
    link.runner.setProcessEnvironment(environment);
    link.start();
    ASSERT_TRUE(link.accept());
    link.send(1, qint32(3), document.fileName(), QStringLiteral("m|s|1,1920,1080,0"));
    // Far less than the heartbeat's 30 s, which ends a runner left alone.
    ASSERT_TRUE(link.waitForCode(1, 25000)) << link.logText().toStdString();
    EXPECT_EQ(link.notifications.front().text, QStringLiteral("无法启动ppt的Com组件"));
    EXPECT_TRUE(link.logText().contains(QStringLiteral("the office ended before it listened")))
        << link.logText().toStdString();
    link.send(5);
    ASSERT_TRUE(link.waitForExit(15000));
}

} // namespace OvPptCaptureConverterTest
