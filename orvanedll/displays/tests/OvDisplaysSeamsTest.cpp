// What the output manager answers the areas that wait for it: which
// placements this station's outputs show, screen and output areas, the
// screens of local outputs, and the project's "MonitorLayout" part.
#include "MonitorManagerFixture.h"

#include "displays/OvDisplaysSeams.h"
#include "displays/W6MonitorManager.h"
#include "project/OvProjectParts.h"
#include "screen/OvDisplayTopology.h"
#include "screen/OvScreenDetector.h"
#include "shell/OvShellCaptionState.h"
#include "shell/OvWindowServices.h"

#include "TestXScreen.h"

#include <QSignalSpy>

using namespace MonitorTest;

TEST_F(MonitorManagerTest, TheAreasSeeTheScreensOfThisStationsOutputs)
{
    OvDisplaysSeams seams(manager());
    addOutput(QStringLiteral("local"), rect(0, 0, 1920, 1080));
    OvMonitorItem *remote = addOutput(QStringLiteral("remote"), rect(1920, 0, 1920, 1080));
    remote->getInfo().address = QStringLiteral("10.0.0.7");
    addScreen(QStringLiteral("here"), rect(0, 0, 1000, 1000));
    addScreen(QStringLiteral("there"), rect(2000, 0, 1000, 1000));
    addScreen(QStringLiteral("off"), rect(100, 100, 10, 10), true);

    struct Case { PointRect placement; bool shown; };
    const Case cases[] = {{rect(10, 10, 50, 50), true}, {rect(2100, 10, 50, 50), false}, {rect(1000, 0, 10, 10), false}};
    for (const Case &c : cases)
        EXPECT_EQ(seams.showsPlacement(c.placement), c.shown) << c.placement.pt[0].x;
    const QList<PointRect> shown = seams.shownScreenRects();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.at(0).pt[3].x, 1000);
    PointRect area{};
    EXPECT_TRUE(seams.screenArea(QStringLiteral("{scr-there}"), &area));
    EXPECT_EQ(area.pt[0].x, 2000);
    EXPECT_FALSE(seams.screenArea(QStringLiteral("{nobody}"), &area));
    EXPECT_EQ(seams.outputAreas().size(), 2);
}

TEST_F(MonitorManagerTest, AProjectSavesAndOpensItsOutputLayout)
{
    OvDisplaysSeams::installProjectPart(manager(), nullptr);
    addOutput(QStringLiteral("Out"), rect(0, 0, 1920, 1080));
    addScreen(QStringLiteral("Scr"), rect(0, 0, 960, 1080));
    OvProjectParts &parts = OvProjectParts::shared();
    const OvDataPack saved = parts.pack(QStringLiteral("MonitorLayout"));
    EXPECT_EQ(saved.name(), QStringLiteral("MonitorLayout"));
    EXPECT_EQ(saved.childAt(0).name(), QStringLiteral("Orvane"));
    EXPECT_EQ(saved.childAt(1).name(), QStringLiteral("PushStreams"));
    parts.clear(QStringLiteral("MonitorLayout"));
    EXPECT_EQ(manager()->monitorCount() + manager()->screenCount(), 0);
    parts.load(QStringLiteral("MonitorLayout"), saved, false);
    EXPECT_EQ(manager()->monitorCount(), 1);
    EXPECT_EQ(manager()->screenCount(), 1);
    parts.install(QStringLiteral("MonitorLayout"), {});
}

TEST_F(MonitorManagerTest, TheScreenModeMenuReadsTheDesktopsTopologyAndSwitchesIt)
{
    TestXScreen screen(1920, 1080);
    if (!screen.ready())
        GTEST_SKIP() << "no Xvfb";
    OvDisplaysSeams::installFor(manager());
    const int topology = OvScreenDetector::getDisplayConfigType();
    ASSERT_NE(topology, OvDisplayTopology::TOPOLOGY_UNKNOWN) << "the private display has XRandR";
    EXPECT_EQ(OvShellCaptionState::shared().displayTopology(), topology);
    // One output: cloned and extended are the same layout, which the
    // desktop takes at once.
    ASSERT_TRUE(OvWindowServices::shared().switchDisplayMode);
    QSignalSpy settled(OvScreenDetector::instance(), &OvScreenDetector::displayModeSettled);
    EXPECT_TRUE(OvWindowServices::shared().switchDisplayMode(QStringLiteral("/extend")));
    EXPECT_EQ(settled.count(), 0) << "the switch returns before the desktop has settled";
    EXPECT_EQ(OvShellCaptionState::shared().displayTopology(), OvScreenDetector::getDisplayConfigType());
    EXPECT_FALSE(OvWindowServices::shared().switchDisplayMode(QStringLiteral("/mirror")));
}
