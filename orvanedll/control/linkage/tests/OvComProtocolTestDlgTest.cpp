// The protocol test page: the frames its controls compose reach the
// protocol of the channel's test device; the command area follows the
// configuration; the knobs and the text commands.
#include "control/devices/OvDevProtocol.h"
#include "control/devices/OvShowControlTarget.h"
#include "control/linkage/OvComProtocolTestDlg.h"
#include "control/linkage/OvProtocolTestCommands.h"
#include "media/OvEffectTypes.h"

#include "invoker/InvokerHelper.h"
#include "support/OvWaitUntil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDial>
#include <QFrame>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace ComProtocolTestDlgTest {

// Takes the place of a test device's protocol and keeps what reaches it.
class RecordingProtocol : public OvDevProtocol, public OvShowControlTarget
{
public:
    explicit RecordingProtocol(OvControlDev *device) : OvDevProtocol(device) {}
    void parse(const QByteArray &data, const QByteArray &) override { frames.append(data.toHex()); }
    bool playStages(int) override { texts.append(QStringLiteral("run")); return true; }
    bool pauseStages(int) override { texts.append(QStringLiteral("halt")); return true; }
    void gotoControlCue(int cue) override { texts.append(QStringLiteral("cue %1").arg(cue)); }
    QList<QByteArray> frames;
    QStringList texts;
};

class ProtocolTestPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InvokerHelper::initOnLoad();
        OvEffectTypeEntry first;
        first.type = 18;
        first.name = QStringLiteral("模糊");
        OvEffectTypeEntry second;
        second.type = 3;
        second.name = QStringLiteral("镜像");
        g_EffectStringList() = {first, second};
        page = std::make_unique<OvComProtocolTestDlg>();
        serial = new RecordingProtocol(page->serialTestDevice());
        page->serialTestDevice()->setProtocol(serial);
        net = new RecordingProtocol(page->netTestDevice());
        page->netTestDevice()->setProtocol(net);
    }
    void TearDown() override { g_EffectStringList().clear(); }

    template <class T> T *child(const char *name) { return page->findChild<T *>(QLatin1String(name)); }
    void click(const char *name) { child<QPushButton>(name)->click(); }
    void configure(const char *model)
    {
        child<QComboBox>("comboBox")->setCurrentText(QLatin1String(model));
        click("btnCfg");
    }
    QByteArray lastSerialFrame() const { return serial->frames.isEmpty() ? QByteArray() : serial->frames.last(); }

    std::unique_ptr<OvComProtocolTestDlg> page;
    RecordingProtocol *serial = nullptr;
    RecordingProtocol *net = nullptr;
};

TEST_F(ProtocolTestPage, CommandsWaitForTheConfiguration)
{
    EXPECT_FALSE(child<QScrollArea>("scrollArea")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("btnHNPlay")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("btnCfg")->isEnabled());

    configure("J4");
    EXPECT_EQ(serial->frames, QList<QByteArray>{"1400000a008800a60d0a"});
    EXPECT_TRUE(child<QScrollArea>("scrollArea")->isEnabled());
    EXPECT_TRUE(child<QFrame>("frame_8")->isEnabled());
    EXPECT_FALSE(child<QFrame>("frame_9")->isEnabled());

    configure("WD500");
    EXPECT_EQ(lastSerialFrame(), QByteArray("1400000a00aa00c80d0a"));
    EXPECT_FALSE(child<QFrame>("frame_8")->isEnabled());
    EXPECT_TRUE(child<QFrame>("frame_9")->isEnabled());

    child<QComboBox>("comboBoxType")->setCurrentIndex(1);
    EXPECT_FALSE(child<QScrollArea>("scrollArea")->isEnabled());
    configure("L3");
    EXPECT_EQ(net->frames, QList<QByteArray>{"1400000a0000001e0d0a"});
    EXPECT_FALSE(child<QFrame>("frame_8")->isEnabled());
    EXPECT_FALSE(child<QFrame>("frame_9")->isEnabled());
}

struct ButtonCase
{
    const char *button;
    const char *model;
    const char *frame;
};

TEST_F(ProtocolTestPage, EveryButtonSendsItsFrame)
{
    child<QSpinBox>("spinBoxIndex")->setValue(2);
    child<QSpinBox>("spinBoxGroup")->setValue(3);
    child<QSpinBox>("spinBoxProjectIndex")->setValue(4);
    child<QComboBox>("comboBoxMode")->setCurrentIndex(2);
    child<QComboBox>("comboBoxEffets")->setCurrentIndex(1);
    const ButtonCase cases[] = {
        {"btnBlackScreen", "L3", "14000a0a00aa00d20d0a"},
        {"btnUnBlackScreen", "L3", "14000a0a0055007d0d0a"},
        {"btnBlackScreenReverse", "L3", "14000a0a000000280d0a"},
        {"btnMute", "L3", "14001c0a00aa00e40d0a"},
        {"btnDeMute", "L3", "14001c0a0055008f0d0a"},
        {"btnMuteRev", "L3", "14001c0a0000003a0d0a"},
        {"btnPlay", "L3", "1400150a000200350d0a"},
        {"btnPause", "L3", "1400160a000200360d0a"},
        {"btnStop", "L3", "1400170a000200370d0a"},
        {"btnOpenDisp", "L3", "1400180a00aa00e00d0a"},
        {"btnCloseDisp", "L3", "1400180a0055008b0d0a"},
        {"btnSwitchGroup", "L3", "1402030a000002250d0a"},
        {"btnCallPreplanByGroup", "L3", "1402130a000300360d0a"},
        {"btnCallPreplanByIndex", "L3", "1401130a000000320d0a"},
        {"btnLoadProjiect", "L3", "1400050a000000230d0a"},
        {"btnCut", "L3", "1402010a000100220d0a"},
        {"btnTake", "L3", "1402010a000000210d0a"},
        {"btnEffectAdd", "J4", "1402040a000201270d0a"},
        {"btnEffectRemove", "J4", "1402040a000200260d0a"},
        {"btnEffects", "J7", "1402040b00000000250d0a"},
    };
    for (const ButtonCase &test : cases) {
        configure(test.model);
        click(test.button);
        EXPECT_EQ(lastSerialFrame(), QByteArray(test.frame)) << test.button;
    }
}

TEST_F(ProtocolTestPage, MainKeyVisionCallsDifferInTheirCountByte)
{
    configure("L3");
    click("btnCallKV");
    click("btnCallKV");
    ASSERT_EQ(serial->frames.size(), 3);
    const QByteArray first = QByteArray::fromHex(serial->frames.at(1));
    const QByteArray second = QByteArray::fromHex(serial->frames.at(2));
    EXPECT_EQ(first.left(6), QByteArray::fromHex("1402000a0001"));
    EXPECT_EQ(quint8(second.at(6)), quint8(first.at(6)) + 1);
    EXPECT_EQ(quint8(first.at(6)), 1);   // the configuration was the first send
}

TEST_F(ProtocolTestPage, TheSliderSendsTwoBytesHighFirst)
{
    configure("J4");
    auto *slider = child<QSlider>("slider");
    EXPECT_EQ(slider->maximum(), 4050);
    slider->setValue(255);
    EXPECT_EQ(lastSerialFrame().mid(12, 6), QByteArray("0100ff"));
    slider->setValue(256);
    EXPECT_EQ(lastSerialFrame().mid(12, 6), QByteArray("010100"));
    slider->setValue(4050);
    EXPECT_EQ(lastSerialFrame().mid(12, 6), QByteArray("010fd2"));
}

TEST_F(ProtocolTestPage, AKnobSendsItsDirectionFromTheSecondTurnOn)
{
    configure("J7");
    child<QCheckBox>("checkBox1")->setChecked(true);
    const int before = serial->frames.size();
    auto *dial = child<QDial>("dial1");
    dial->setValue(10);
    EXPECT_EQ(serial->frames.size(), before);   // the first report after start
    dial->setValue(12);
    EXPECT_EQ(lastSerialFrame(), QByteArray("1402050d000202010000") + QByteArray("2d0d0a"));
    dial->setValue(5);
    EXPECT_EQ(lastSerialFrame().mid(10, 10), QByteArray("0202000000"));
}

TEST_F(ProtocolTestPage, ProjectNumbersStopBeforeTheBlackScreenFrame)
{
    auto *project = child<QSpinBox>("spinBoxProjectIndex");
    project->setValue(99);
    EXPECT_EQ(project->value(), OvComProtocolTestDlg::highestProject);
    configure("L3");
    click("btnLoadProjiect");
    EXPECT_EQ(lastSerialFrame().left(6), QByteArray("140009"));
}

TEST_F(ProtocolTestPage, FooterSendsTextCommandsWithoutConfiguration)
{
    child<QSpinBox>("spinBoxHN")->setValue(3);
    click("btnHNPlay");
    click("btnHNPause");
    click("btnHNJumpPlay");
    click("btnHNJump");
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return net->texts.size() == 5; }, 2000));
    EXPECT_EQ(net->texts, (QStringList{"run", "halt", "cue 3", "run", "cue 3"}));
    // The button that also plays says so.
    EXPECT_EQ(child<QPushButton>("btnHNJumpPlay")->text(), QStringLiteral("跳转到预案并播放"));
    EXPECT_EQ(child<QPushButton>("btnHNJump")->text(), QStringLiteral("跳转到预案"));
    EXPECT_TRUE(serial->frames.isEmpty());
}

TEST(ProtocolTestFrames, UnknownKeysComposeNothingButCount)
{
    EXPECT_TRUE(OvComProtocolTestDlg::composeFrame({19}).isEmpty());
    EXPECT_TRUE(OvComProtocolTestDlg::composeFrame({}).isEmpty());
    EXPECT_EQ(protocolTestCommands().size(), 19);
    OvComProtocolTestDlg page;
    page.sendTestFrame({42});
    EXPECT_EQ(page.sentCount(), 1);
    EXPECT_EQ(OvComProtocolTestDlg::composeFrame({16, 1, 0x10F, 0}).toHex(), QByteArray("1402050c0001010f00380d0a"));
}

} // namespace ComProtocolTestDlgTest
