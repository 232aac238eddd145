// The stage, pre-plan and system operations as a console meets them: per
// frame, the facade calls it leads to (the commands the real facade posted,
// in words) and the reply bytes.
#include "CentralControlFixture.h"

#include "project/OvProjectRecorder.h"
#include "shell/OvFileIniManager.h"

#include "process/OvPowerControl.h"
#include "control/devices/OvReplyTo.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace CentralControlTest {

class Actions : public Fixture
{
};

// Each row: the console, the settings before, the frame, the commands the
// facade posted and the reply (hex, empty for none).
TEST_F(Actions, EachFrameLeadsToItsFacadeCallAndReply)
{
    const struct
    {
        const char *what;
        COM::eDeviceType model;
        QVariantMap before;
        int frameClass;
        int command;
        const char *data;
        QStringList calls;
        const char *reply;
    } rows[] = {
        {"take in real-time mode", COM::ConsoleJ4, {}, 2, 0x01, "0000", {}, ""},
        {"cut in pre-edit mode", COM::ConsoleJ4, {{"RealMode", false}}, 2, 0x01, "0100", {"type 1104"}, ""},
        {"fade 25", COM::ConsoleJ4, {}, 2, 0x06, "050019", {"setting SwitchEffLen=2500"}, ""},
        {"volume parameter 300 kept at 100", COM::ConsoleJ4, {}, 2, 0x06, "01012c", {"volume 100"}, ""},
        {"volume up at 95 kept at 100", COM::ConsoleJ4, {{"Volume", 95}}, 0, 0x1a, "0000", {"volume 100"},
         "14001a0a000000380d0a"},
        {"volume down at 5 kept at 0", COM::ConsoleJ4, {{"Volume", 5}}, 0, 0x1b, "0000", {"volume 0"},
         "14001b0a000000390d0a"},
        {"mute toggle answers 0x10", COM::ConsoleJ4, {}, 0, 0x1c, "0000", {"mute 1"}, "14001c0a0010004a0d0a"},
        {"mute on", COM::ConsoleJ4, {}, 0, 0x1c, "aa00", {"mute 1"}, "14001c0a0011004b0d0a"},
        {"mute off", COM::ConsoleJ4, {{"Mute", true}}, 0, 0x1c, "5500", {"mute 0"}, "14001c0a0010004a0d0a"},
        {"mute with another code", COM::ConsoleJ4, {}, 0, 0x1c, "3300", {}, ""},
        {"black with another code", COM::ConsoleJ4, {}, 0, 0x0a, "3300", {}, ""},
        {"black toggle goes black", COM::ConsoleJ4, {}, 0, 0x0a, "0000", {"black 1"}, "14000a0a001100390d0a"},
        {"black toggle comes back", COM::ConsoleJ4, {{"RT_BlackOutput", true}}, 0, 0x0a, "0000", {"black 0"},
         "14000a0a001000380d0a"},
        {"play stages 5 calls nothing", COM::ConsoleJ4, {}, 0, 0x15, "0500", {}, "1400150a001100440d0a"},
        {"play the output stages", COM::ConsoleJ4, {}, 0, 0x15, "0100", {"play real"}, "1400150a001100440d0a"},
        {"pause the pre-edit stages", COM::ConsoleJ4, {}, 0, 0x16, "0200", {"pause preedit"}, "1400160a001100450d0a"},
        {"unlock", COM::ConsoleJ4, {{"RT_Locked", true}}, 2, 0x07, "010755", {"lock 0"}, ""},
        {"lock", COM::ConsoleJ4, {}, 2, 0x07, "0207aa", {"lock 1"}, ""},
        {"function with another state", COM::ConsoleJ4, {}, 2, 0x07, "030733", {}, ""},
        {"push the project", COM::ConsoleJ4, {}, 0, 0x1d, "0000", {}, "14001d0a00aaaa8f0d0a"},
        {"shutdown while not allowed", COM::ConsoleJ4, {}, 0, 0x19, "0000", {}, "1400190a000000370d0a"},
        {"outputs closed", COM::ConsoleJ4, {}, 0, 0x18, "5500", {"type 708"}, ""},
        {"outputs with another code", COM::ConsoleJ4, {}, 0, 0x18, "3300", {}, ""},
        {"recent project 4 of none", COM::ConsoleJ4, {}, 0, 0x04, "0000", {}, "1400040a001000320d0a"},
    };
    for (const auto &row : rows) {
        for (const char *key : {"RealMode", "Volume", "Mute", "RT_BlackOutput", "RT_Locked"})
            settings()->setConfigValue(QString::fromLatin1(key), QLatin1String(key) == QLatin1String("RealMode"));
        for (auto it = row.before.begin(); it != row.before.end(); ++it)
            settings()->setConfigValue(it.key(), it.value());
        device.setType(row.model, false);
        const QByteArray reply = answer(frameOf(row.frameClass, row.command, hex(row.data)));
        EXPECT_EQ(reply.toHex(), QByteArray(row.reply)) << row.what;
        EXPECT_EQ(takePosted(), row.calls) << row.what;
    }
}

TEST_F(Actions, PreplansAreCalledByGroupAndByNumberOnTheStageOfTheWorkMode)
{
    device.setType(COM::ConsoleJ4, false);
    IntMessages shown(1704);
    const QString on = CmdImpl::GlobalCtrl::PreeditStageGuid;
    settings()->setConfigValue(QStringLiteral("RealMode"), false);
    // Group 1 of a J4 is the second group after the main KV; pre-plan 2 is
    // command 0x13, action 0 in b6.
    EXPECT_TRUE(answer(frameOf(2, 0x13, hex("0108"))).isEmpty());
    EXPECT_EQ(takePosted(), QStringList{QStringLiteral("open %1 on %2").arg(preplans[1][2]->safeId(), on)});
    EXPECT_EQ(shown.values, QList<int>{2}) << "the panel shows the pre-plan's group";
    // Number 3 of the flat list leaves the main KV's pre-plans out.
    const QByteArray called = answer(frameOf(1, 0x11 + 3, hex("0000")));
    EXPECT_EQ(quint8(called[5]), 0x11);
    EXPECT_EQ(takePosted(), QStringList{QStringLiteral("open %1 on %2").arg(preplans[1][1]->safeId(), on)});
    EXPECT_EQ(quint8(answer(frameOf(1, 0x11 + 6, hex("0000")))[5]), 0x10) << "six pre-plans outside the main KV";
    EXPECT_TRUE(takePosted().isEmpty());
    // A J7 counts the main-KV group and its pre-plans.
    device.setType(COM::ConsoleJ7, false);
    answer(frameOf(2, 0x11, hex("0100")));
    answer(frameOf(1, 0x11 + 1, hex("0000")));
    EXPECT_EQ(takePosted(), (QStringList{QStringLiteral("open %1 on %2").arg(preplans[0][0]->safeId(), on),
                                        QStringLiteral("open %1 on %2").arg(kvs[1]->safeId(), on)}));
}

TEST_F(Actions, TheMainKVIsCalledByNumberAndARepeatedSequenceRunsOnce)
{
    device.setType(COM::ConsoleJ4, false);
    const QByteArray first = answer(frameOf(2, 0x00, hex("0207")));
    ASSERT_EQ(first.size(), 10);
    EXPECT_EQ(quint8(first[6]), 0xAA);
    EXPECT_EQ(takePosted(), QStringList{QStringLiteral("open %1 on %2").arg(kvs[1]->safeId(), CmdImpl::GlobalCtrl::RealStageGuid)});
    EXPECT_TRUE(answer(frameOf(2, 0x00, hex("0107"))).isEmpty()) << "the same sequence byte";
    EXPECT_TRUE(takePosted().isEmpty());
    EXPECT_EQ(quint8(answer(frameOf(2, 0x00, hex("0308")))[6]), 0x55) << "no third pre-plan in the main KV";
}

TEST_F(Actions, GroupNumbersOfAJ4SkipTheMainKVAndThoseOfAJ7CountIt)
{
    IntMessages shown(1704);
    const struct
    {
        COM::eDeviceType model;
        const char *data;
        int shownIndex;
    } cases[] = {{COM::ConsoleJ4, "0000", 1}, {COM::ConsoleJ7, "0000", 0}, {COM::ConsoleJ4, "0002", 3},
                 {COM::ConsoleJ7, "0003", 3}, {COM::ConsoleJ4, "0003", -1}, {COM::ConsoleJ7, "0004", -1}};
    for (const auto &c : cases) {
        shown.values.clear();
        device.setType(c.model, false);
        answer(frameOf(2, 0x03, hex(c.data)));
        turn();
        EXPECT_EQ(shown.values, c.shownIndex < 0 ? QList<int>() : QList<int>{c.shownIndex}) << c.data;
    }
}

TEST_F(Actions, APreplanIsDeletedOnlyWhenTheSettingAllowsIt)
{
    device.setType(COM::ConsoleL3, false);
    const QString name = preplans[0][1]->name();
    answer(frameOf(2, 0x12, hex("0002")));
    EXPECT_TRUE(takePosted().isEmpty());
    EXPECT_TRUE(OvControlTest::logged(QStringLiteral("删除预案 refused: CentralControlAllowDelete is off")));
    settings()->setConfigValue(OvCentralControlSettings::allowDeleteKey, true);
    answer(frameOf(2, 0x12, hex("0002")));
    EXPECT_EQ(takePosted(), QStringList{QStringLiteral("type 256")});
    EXPECT_TRUE(OvControlTest::logged(QStringLiteral("删除预案 ： %1").arg(name)));
}

TEST_F(Actions, WorkModeFunctionsSwitchTheModeAndRepeatsAreDropped)
{
    device.setType(COM::ConsoleJ7, false);
    answer(frameOf(2, 0x07, hex("1102aa")));
    EXPECT_FALSE(settings()->getConfigBool(QStringLiteral("RealMode")));
    answer(frameOf(2, 0x07, hex("1101aa")));
    EXPECT_FALSE(settings()->getConfigBool(QStringLiteral("RealMode"))) << "the same sequence 0x11";
    answer(frameOf(2, 0x07, hex("1201aa")));
    EXPECT_TRUE(settings()->getConfigBool(QStringLiteral("RealMode")));
    EXPECT_TRUE(OvControlTest::logged(QStringLiteral("通用参数: 实时")));
}

TEST_F(Actions, SeekValuesKeepTheConsolesConversion)
{
    const struct
    {
        int value;
        int steps;
    } cases[] = {{0xFFFE, -1}, {0xFFFF, 0}, {0x8000, 32768}, {0x8001, -32766}, {0x0003, 3}};
    for (const auto &c : cases)
        EXPECT_EQ(OvVideoProtocol::consoleSeekSteps(c.value), c.steps) << c.value;
}

TEST_F(Actions, ASeekStepIsStoredPerUser)
{
    answer(frameOf(2, 0x06, hex("030190")));
    turn();
    EXPECT_EQ(OvFileIniManager::value(QStringLiteral("seekStep"), 200).toInt(), 400);
}

class FakePower : public OvPowerControl
{
public:
    Permission canPowerOff() override { return permission; }
    Permission canReboot() override { return permission; }
    bool powerOff(QString *) override
    {
        poweredOffWithProjectOpen << OvProjectManager::instance()->isProjectOpen();
        return true;
    }
    bool reboot(QString *) override { return false; }
    std::unique_ptr<OvKeepAwake> keepAwake(const QString &, const QString &, QString *) override { return nullptr; }
    Permission permission = Permission::Allowed;
    QList<bool> poweredOffWithProjectOpen;
};

TEST_F(Actions, ShutdownPowersOffOnlyWhenAllowedAndAfterTheProjectClosed)
{
    FakePower power;
    OvPowerControl::setSystem(&power);
    const QByteArray request = frameOf(0, 0x19, hex("0000"));
    EXPECT_EQ(answer(request).mid(5, 2), hex("0000")) << "the setting is off";
    settings()->setConfigValue(OvCentralControlSettings::allowPowerOffKey, true);
    power.permission = OvPowerControl::Permission::Denied;
    EXPECT_EQ(answer(request).mid(5, 2), hex("0000")) << "the system refuses";
    EXPECT_TRUE(power.poweredOffWithProjectOpen.isEmpty());
    power.permission = OvPowerControl::Permission::Allowed;
    EXPECT_EQ(answer(request).mid(5, 2), hex("aaaa"));
    for (int i = 0; i < 50 && power.poweredOffWithProjectOpen.isEmpty(); ++i)
        device.settle(20);
    EXPECT_EQ(power.poweredOffWithProjectOpen, QList<bool>{false}) << "saved and closed first";
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("show/Project.y4"))));
    OvPowerControl::setSystem(nullptr);
}

TEST_F(Actions, ARecentProjectIsAnsweredWhenItsOpeningEndsWhileOtherFramesGoOn)
{
    OvProjectRecorder *recorder = OvProjectRecorder::instance();
    clearRecentProjects();
    for (const char *name : {"一.y4", "二.y4", "三.y4"})
        recorder->addRecent({QString::fromUtf8(name), dir.filePath(QString::fromUtf8(name)), QString(), QString()});
    ASSERT_EQ(recorder->recentProjects().size(), 3);
    IntMessages asked(1161);
    EXPECT_EQ(answer(frameOf(0, 0x04, hex("0000"))).toHex(), QByteArray("1400040a001000320d0a")) << "only three";
    EXPECT_TRUE(answer(frameOf(0, 0x02, hex("0000"))).isEmpty()) << "waits for the opening";
    EXPECT_EQ(asked.values, QList<int>{1});
    EXPECT_EQ(protocol->pendingProjectOpenings(), 1);
    EXPECT_EQ(answer(frameOf(0, 0x0e, hex("0000"))).toHex(), QByteArray("14000e0a002600520d0a")) << "not held";
    OvMsgEngine::instance()->sendSignal(1158, false);
    ASSERT_TRUE(device.waitForWrites(device.writes.size(), 10));
    EXPECT_EQ(device.writes.last().first.toHex(), QByteArray("1400020a001100310d0a"));
    EXPECT_EQ(protocol->pendingProjectOpenings(), 0);
    // A refusal, and silence until the time limit, both end in 0x10.
    answer(frameOf(0, 0x01, hex("0000")));
    OvMsgEngine::instance()->sendSignal(1154, false);
    EXPECT_EQ(device.writes.last().first.toHex(), QByteArray("1400010a0010002f0d0a"));
    OvVideoProtocol::projectOpenTimeoutMs = 100;
    const QByteArray late = answer(frameOf(0, 0x03, hex("0000")));
    OvVideoProtocol::projectOpenTimeoutMs = 30000;
    EXPECT_EQ(late.toHex(), QByteArray("1400030a001000310d0a"));
}

} // namespace CentralControlTest

namespace CentralControlTest {

class KeyRecorder : public QWidget
{
public:
    KeyRecorder() { setFocusPolicy(Qt::StrongFocus); }
    QList<int> pressed;

protected:
    void keyPressEvent(QKeyEvent *event) override { pressed.append(event->key()); }
};

TEST_F(Actions, KeyFunctionsPressTheirKeysInThisProgramsFocusedWidget)
{
    KeyRecorder focused;
    focused.show();
    QApplication::setActiveWindow(&focused);
    focused.setFocus();
    turn();
    ASSERT_EQ(QApplication::focusWidget(), &focused);
    device.setType(COM::ConsoleJ4, false);
    for (int function = 8; function <= 14; ++function)
        answer(frameOf(2, 0x07, QByteArray(1, char(0x40 + function)) + QByteArray(1, char(function)) + hex("aa")));
    turn();
    EXPECT_EQ(focused.pressed, (QList<int>{Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Up, Qt::Key_Down, Qt::Key_Left,
                                           Qt::Key_Right, Qt::Key_Return}));
    EXPECT_TRUE(OvControlTest::logged(QStringLiteral("通用参数: page down")));
}

} // namespace CentralControlTest

namespace CentralControlTest {

TEST_F(Actions, ActionsAreLoggedWithTheirSenderAndPolledQuestionsAreNot)
{
    device.setType(COM::ConsoleJ4, false);
    const QByteArray poller = OvReplyTo::make(QHostAddress(QStringLiteral("127.0.0.1")), 4711);
    const QByteArray muter = OvReplyTo::make(QHostAddress(QStringLiteral("127.0.0.1")), 4712);
    EXPECT_FALSE(answer(frameOf(2, 0xFF, hex("0000")), poller).isEmpty());
    EXPECT_FALSE(answer(frameOf(3, 0, hex("0000000900")), poller).isEmpty());
    answer(frameOf(0, 0x1c, hex("aa00")), muter);
    EXPECT_FALSE(OvControlTest::logged(QStringLiteral("from 127.0.0.1:4711")));
    EXPECT_TRUE(OvControlTest::logged(QStringLiteral("中控帧 00 1c from 127.0.0.1:4712")));
}

} // namespace CentralControlTest
