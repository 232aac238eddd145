// The switch detector: begin and end messages set the switch type, the
// subtitle setting and the guard timer; a lost end message is made good by
// the guard; idleness also waits for a running cut.
#include "programs/OvSwitchDetector.h"

#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

bool subtitlesOnTop()
{
    return OvConfiger::instance()->getConfigBool(QString::fromLatin1(OvSwitchDetector::kKeepSubtitleTopKey));
}

void send(int id)
{
    OvMsgEngine::instance()->sendMessage(id, 0, false);
}

struct SwitchCase
{
    int message;
    int type;
};

} // namespace

TEST(OvSwitchDetector, EachMessageSetsItsTypeTheSubtitleSettingAndTheGuard)
{
    const SwitchCase cases[] = {
        {1701, 1}, {1293, 2}, {2107, 3}, {2109, 4}, {1157, 5},
        {1702, 0}, {1294, 0}, {2108, 0}, {2110, 0}, {1158, 0},
    };
    OvSwitchDetector detector;
    for (const SwitchCase &c : cases) {
        // Start from the opposite state, so every row shows its own effect.
        send(c.type == 0 ? 1701 : 1702);
        QSignalSpy changed(&detector, &OvSwitchDetector::switchTypeChanged);
        send(c.message);
        SCOPED_TRACE(c.message);
        EXPECT_EQ(detector.switchType(), c.type);
        ASSERT_EQ(changed.count(), 1);
        EXPECT_EQ(changed.first().first().toInt(), c.type);
        EXPECT_EQ(subtitlesOnTop(), c.type == 0);
        EXPECT_EQ(detector.guardTimer().isActive(), c.type != 0);
        if (c.type != 0) {
            EXPECT_EQ(detector.guardTimer().interval(), OvSwitchDetector::kGuardMs);
        }
        EXPECT_EQ(detector.isIdle(), c.type == 0);
    }
    send(1702);
}

TEST(OvSwitchDetector, ALaterBeginWinsAndAnyEndReturnsToNone)
{
    OvSwitchDetector detector;
    send(1701);
    send(1293);
    EXPECT_EQ(detector.switchType(), OvSwitchDetector::FileReplace);
    send(2110);
    EXPECT_EQ(detector.switchType(), OvSwitchDetector::None);
}

TEST(OvSwitchDetector, TheGuardMakesTheSystemIdleAndPutsSubtitlesBackOnTop)
{
    OvSwitchDetector detector;
    send(2107);
    ASSERT_FALSE(subtitlesOnTop());
    QSignalSpy changed(&detector, &OvSwitchDetector::switchTypeChanged);
    detector.onTimeOut();
    EXPECT_EQ(detector.switchType(), OvSwitchDetector::None);
    EXPECT_TRUE(detector.isIdle());
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(detector.guardTimer().isActive());
    // Without this the subtitles stayed under other windows until the next
    // switch ended.
    EXPECT_TRUE(subtitlesOnTop());
}

TEST(OvSwitchDetector, NotIdleWhileACutRuns)
{
    OvSwitchDetector detector;
    bool cutRunning = true;
    OvSwitchDetector::setCutProbe([&] { return cutRunning; });
    EXPECT_EQ(detector.switchType(), OvSwitchDetector::None);
    EXPECT_FALSE(detector.isIdle());
    cutRunning = false;
    EXPECT_TRUE(detector.isIdle());
    OvSwitchDetector::setCutProbe({});
}

TEST(OvSwitchDetector, BusyMessages)
{
    EXPECT_EQ(OvSwitchDetector::busyMessage(1), QString::fromUtf8("预案切换中，请稍等！"));
    EXPECT_EQ(OvSwitchDetector::busyMessage(2), QString::fromUtf8("文件替换中，请稍等！"));
    EXPECT_EQ(OvSwitchDetector::busyMessage(3), QString::fromUtf8("输出切换中，请稍等！"));
    EXPECT_EQ(OvSwitchDetector::busyMessage(4), QString::fromUtf8("黑屏切换中，请稍等！"));
    EXPECT_TRUE(OvSwitchDetector::busyMessage(5).isEmpty());
    EXPECT_TRUE(OvSwitchDetector::busyMessage(0).isEmpty());
}
