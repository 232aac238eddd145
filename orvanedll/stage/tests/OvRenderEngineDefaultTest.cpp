// The render engine of a station that never chose one, as the player
// binding hands it to the player: GlPaint where the windows are X windows
// (a child on a private Xvfb display), the software device on the
// offscreen platform, with a log line saying why; a chosen engine is
// handed on as it is, wherever the station runs.
#include "stage/OvRenderEngineDefault.h"
#include "stage/OvVideoPlayerBinding.h"

#include "support/OvLogCapture.h"
#include "support/OvXvfbChildRun.h"
#include "support/RecordingPlayer.h"

#include "ovconfig/OvConfiger.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

const QString engineKey = QStringLiteral("RenderEngine");

// What the binding of a recording player hands it as the render engine,
// with the station's stored choice (none: invalid) in place meanwhile.
QString engineHandedOn(const QVariant &stored, QStringList *logged = nullptr)
{
    OvConfiger *settings = OvConfiger::instance();
    const QVariant before = settings->isStored(engineKey) ? settings->value(engineKey) : QVariant();
    if (stored.isValid())
        settings->setConfigValue(engineKey, stored);
    else
        settings->removeConfigValue(engineKey);
    MediaTest::RecordingPlayer player;
    player.takesCallback = true;
    player.adapters = QStringList{QStringLiteral("Orvane software device")};
    {
        OvTest::LogCapture log;
        OvVideoPlayerBinding binding(&player);
        if (logged)
            *logged = log.linesContaining(QStringLiteral("render engine"));
    }
    if (before.isValid())
        settings->setConfigValue(engineKey, before);
    else
        settings->removeConfigValue(engineKey);
    const QStringList calls = player.settingCalls.filter(QStringLiteral("SetRenderEngine"));
    return calls.size() == 1 ? calls.first() : calls.join(QLatin1Char(';'));
}

} // namespace

TEST(RenderEngineDefault, OffscreenStationsStartOnTheSoftwareDeviceAndSaySo)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    QString why;
    EXPECT_EQ(OvRenderEngineDefault::choose(&why), OvRenderEngineDefault::kSoftwareDevice);
    EXPECT_TRUE(why.contains(QStringLiteral("offscreen"))) << qPrintable(why);

    QStringList logged;
    EXPECT_EQ(engineHandedOn(QVariant(), &logged), QStringLiteral("SetRenderEngine(0)"));
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged.first().contains(QStringLiteral("software Direct3D device"))) << qPrintable(logged.first());
    EXPECT_TRUE(logged.first().contains(QStringLiteral("offscreen"))) << qPrintable(logged.first());
}

TEST(RenderEngineDefault, AChosenEngineIsHandedOnAsItIs)
{
    struct Case { int stored; const char *handed; };
    const Case cases[] = {{0, "SetRenderEngine(0)"}, {1, "SetRenderEngine(1)"}, {3, "SetRenderEngine(3)"}};
    for (const Case &c : cases) {
        QStringList logged;
        EXPECT_EQ(engineHandedOn(c.stored, &logged), QLatin1String(c.handed));
        EXPECT_TRUE(logged.isEmpty()) << c.stored << ": " << qPrintable(logged.join('\n'));
    }
}

TEST(RenderEngineDefault, XWindowStationsStartOnGlPaint)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    const OvXvfbChildResult run = runChildOnXvfb(QStringLiteral("RenderEngineDefaultChild.*"), 640, 480, {});
    ASSERT_TRUE(run.started) << qPrintable(run.output);
    EXPECT_TRUE(run.passed) << qPrintable(run.output);
}

// Runs only inside the display the parent started.
TEST(RenderEngineDefaultChild, DISABLED_OnX)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QString why = QStringLiteral("unset");
    EXPECT_EQ(OvRenderEngineDefault::choose(&why), OvRenderEngineDefault::kGlPaint);
    EXPECT_TRUE(why.isEmpty()) << qPrintable(why);
    QStringList logged;
    EXPECT_EQ(engineHandedOn(QVariant(), &logged), QStringLiteral("SetRenderEngine(3)"));
    EXPECT_TRUE(logged.isEmpty()) << qPrintable(logged.join('\n'));
    EXPECT_EQ(engineHandedOn(0), QStringLiteral("SetRenderEngine(0)")) << "a chosen software device stays";
}
