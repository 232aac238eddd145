// Pictures of the MIDI, DMX and OSC mapping editors and the pad colour
// choice, opened through their menu commands in the test host, in Chinese
// and English at 1920 x 1080 and 1024 x 768 (written to mapping-shots in
// the build folder for a look); every visible, enabled control of each
// dialog is reached by Tab.
#include "HostSceneRun.h"
#include "support/OvTestPaths.h"

#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <set>

namespace HostMappingEditorShots {

using namespace HostSceneRun;

struct ShotCase
{
    const char *locale;
    int width;
    int height;
    const char *name;
};

class HostMappingEditorShots : public ::testing::TestWithParam<ShotCase>
{
};

// Colours in a picture: a blank or one-colour grab has few.
int colourCount(const QImage &picture)
{
    std::set<QRgb> seen;
    for (int y = 0; y < picture.height(); y += 3)
        for (int x = 0; x < picture.width(); x += 3)
            seen.insert(picture.pixel(x, y));
    return int(seen.size());
}

TEST_P(HostMappingEditorShots, EveryDialogIsPicturedAndTabReachesEveryControl)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    const ShotCase c = GetParam();
    QTemporaryDir home;
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(c.width, c.height, 24)) << qPrintable(display.lastError());
    const QString shots = OvTest::buildDir() + QStringLiteral("/mapping-shots/") + QLatin1String(c.name);
    const QString out = runHost(display, home,
                                {"--product", "MappingShots", "--project",
                                 "create=" + home.filePath(QStringLiteral("project/Shots")), "--external",
                                 "mapping-shots=" + shots, "--editor", "quit", "--quit-after", "200000"},
                                QString::fromLatin1(c.locale));
    EXPECT_EQ(answer(out, QStringLiteral("EXTERNAL"), QStringLiteral("mapping-shots")),
              QStringLiteral("shots=4 tab-missed=none"))
        << qPrintable(out.right(4000));
    for (const char *name : {"midi", "colours", "dmx", "osc"}) {
        const QImage picture(shots + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
        ASSERT_FALSE(picture.isNull()) << name;
        EXPECT_LE(picture.width(), c.width) << name << ": the dialog fits the screen";
        EXPECT_GT(colourCount(picture), 8) << name << " is not blank";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, HostMappingEditorShots,
                         ::testing::Values(ShotCase{"zh_CN.UTF-8", 1920, 1080, "zh-1920"},
                                           ShotCase{"zh_CN.UTF-8", 1024, 768, "zh-1024"},
                                           ShotCase{"en_US.UTF-8", 1920, 1080, "en-1920"},
                                           ShotCase{"en_US.UTF-8", 1024, 768, "en-1024"}));

} // namespace HostMappingEditorShots
