// The screen detector: one per GUI process, the screens watched from the
// start, a size signal only for a real change of size, work areas, and the
// desktop's topology read and switched.
#include "screen/OvDisplayTopology.h"
#include "screen/OvScreenDetector.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <vector>

#include <gtest/gtest.h>

TEST(ScreenDetector, OneWatchOverTheScreensThatSpeaksOnlyOfNewSizes)
{
    OvScreenDetector *detector = OvScreenDetector::instance();
    ASSERT_NE(detector, nullptr);
    EXPECT_EQ(OvScreenDetector::instance(), detector);
    QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QSize size = screen->geometry().size();
    EXPECT_EQ(detector->knownSize(screen), size);

    QSignalSpy sized(detector, &OvScreenDetector::screenSizeChanged);
    detector->noticeGeometry(screen, QRect(QPoint(100, 0), size));
    EXPECT_EQ(sized.count(), 0) << "a move alone";
    detector->noticeGeometry(screen, QRect(0, 0, 0, 0));
    EXPECT_EQ(sized.count(), 0) << "an empty geometry";
    const QSize other = size + QSize(64, 32);
    detector->noticeGeometry(nullptr, QRect(QPoint(), other));
    EXPECT_EQ(sized.count(), 0) << "a screen not watched";
    detector->noticeGeometry(screen, QRect(QPoint(), other));
    ASSERT_EQ(sized.count(), 1);
    EXPECT_EQ(sized.at(0).at(0).value<QScreen *>(), screen);
    EXPECT_EQ(sized.at(0).at(1).toInt(), other.width());
    EXPECT_EQ(sized.at(0).at(2).toInt(), other.height());
    EXPECT_EQ(detector->knownSize(screen), other);
    detector->noticeGeometry(screen, QRect(QPoint(), other));
    EXPECT_EQ(sized.count(), 1) << "the same size again";
    detector->noticeGeometry(screen, QRect(QPoint(), size));
    EXPECT_EQ(sized.count(), 2);
}

namespace {

// A desktop whose topology the test sets; it may refuse a new layout.
class FakeTopology : public OvDisplayTopology
{
public:
    int CurrentTopology() override { return current; }
    bool ApplyTopology(int topology) override
    {
        applied.push_back(topology);
        if (refuse)
            return false;
        current = topology;
        return true;
    }
    int current = TOPOLOGY_CLONE;
    bool refuse = false;
    std::vector<int> applied;
};

struct TopologyTest : ::testing::Test
{
    void SetUp() override { OvScreenDetector::installTopology(&desktop); }
    void TearDown() override { OvScreenDetector::installTopology(nullptr); }
    FakeTopology desktop;
};

} // namespace

TEST_F(TopologyTest, TheModesSwitchTheDesktopAndAnUnknownOrRefusedOneIsFalse)
{
    EXPECT_EQ(OvScreenDetector::getDisplayConfigType(), OvDisplayTopology::TOPOLOGY_CLONE);
    EXPECT_TRUE(OvScreenDetector::switchDisplayMode("/clone", 0));
    EXPECT_TRUE(desktop.applied.empty()) << "already cloned: nothing to lay out";

    struct Case { const char *argument; bool refuse; bool result; int topology; };
    const Case cases[] = {
        {"/extend", false, true, OvDisplayTopology::TOPOLOGY_EXTEND},
        {"/internal", false, true, OvDisplayTopology::TOPOLOGY_INTERNAL},
        {"/external", false, true, OvDisplayTopology::TOPOLOGY_EXTERNAL},
        {"/clone", true, false, OvDisplayTopology::TOPOLOGY_EXTERNAL},
        {"extend", false, false, OvDisplayTopology::TOPOLOGY_EXTERNAL},
        {"/extend;rm -rf", false, false, OvDisplayTopology::TOPOLOGY_EXTERNAL},
    };
    for (const Case &c : cases) {
        desktop.refuse = c.refuse;
        EXPECT_EQ(OvScreenDetector::switchDisplayMode(c.argument, 0), c.result) << c.argument;
        EXPECT_EQ(OvScreenDetector::getDisplayConfigType(), c.topology) << c.argument;
    }
}

TEST_F(TopologyTest, ASwitchReturnsAtOnceAndTellsWhenTheDesktopHasSettled)
{
    OvScreenDetector *detector = OvScreenDetector::instance();
    ASSERT_NE(detector, nullptr);
    // Earlier switches' settling is told first.
    QTest::qWait(10);
    QSignalSpy settled(detector, &OvScreenDetector::displayModeSettled);
    bool handled = false;
    QTimer::singleShot(0, [&handled] { handled = true; });
    EXPECT_TRUE(OvScreenDetector::switchDisplayMode("/extend", 50));
    EXPECT_FALSE(handled) << "no event loop ran inside the switch";
    EXPECT_EQ(settled.count(), 0);
    EXPECT_EQ(desktop.applied, std::vector<int>{OvDisplayTopology::TOPOLOGY_EXTEND});
    ASSERT_TRUE(settled.wait(10000));
    EXPECT_TRUE(handled);
    EXPECT_EQ(settled.at(0).at(0).toString(), QStringLiteral("/extend"));
    EXPECT_FALSE(OvScreenDetector::switchDisplayMode("/sideways", 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(settled.count(), 1) << "a refused switch settles nothing";
}

TEST(ScreenDetector, WorkAreaChangesAndThePrimaryScreenAreTold)
{
    OvScreenDetector *detector = OvScreenDetector::instance();
    ASSERT_NE(detector, nullptr);
    QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    QSignalSpy worked(detector, &OvScreenDetector::screenWorkSizeChanged);
    ASSERT_TRUE(QMetaObject::invokeMethod(screen, "availableGeometryChanged", Q_ARG(QRect, QRect(0, 0, 800, 560))));
    ASSERT_EQ(worked.count(), 1);
    EXPECT_EQ(worked.at(0).at(1).toInt(), 800);
    EXPECT_EQ(worked.at(0).at(2).toInt(), 560);

    EXPECT_EQ(OvScreenDetector::getPrimaryScreenRect(), screen->geometry());
    int width = -1, height = -1;
    OvScreenDetector::getPrimaryScreenSize(width, height);
    EXPECT_EQ(QSize(width, height), screen->geometry().size());
}
