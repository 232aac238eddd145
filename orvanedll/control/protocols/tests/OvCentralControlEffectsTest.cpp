// The effect commands of the consoles on two files of a program shown on
// the real stage of the real player core: a J4 slider frame sets its
// parameter on every file that has the effect, a J4 adds and removes
// effects of the type table, a J7 steps a parameter on its console scale,
// and the status frames report the effects the files have.
#include "commands/tests/CoreProgramFixture.h"

#include "control/devices/tests/OvRecordingControlDev.h"
#include "control/protocols/OvVideoProtocol.h"

#include "commands/OvUserCallerImpl.h"
#include "programs/OvProgramFileEffects.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvStageManager.h"

#include "support/OvListedStages.h"
#include "support/OvWaitUntil.h"

namespace CentralControlEffectsTest {

constexpr int Mirror = 3;
constexpr int Blur = 18;
constexpr int Wave = 20;

class Effects : public CommandsTest::TwoClipTest
{
protected:
    void SetUp() override
    {
        TwoClipTest::SetUp();
        if (!player)
            return;
        registry->listed = {stage.get()};
        registry->current = stage.get();
        OvStageManager::instance()->setImplementation(registry);
        OvVideoProtocol::services() = {};
        OvVideoProtocol::services().isProjectOpen = [] { return true; };
        device.setProtocol(protocol);
    }
    void TearDown() override
    {
        OvStageManager::instance()->setImplementation({});
        OvVideoProtocol::services() = {};
        TwoClipTest::TearDown();
    }
    static QVariant paramOf(OvProgramFileItem *file, int type, const QString &name)
    {
        OvRenderEffectObj *effect = file->renderRect() ? file->renderRect()->renderEffectObj(type) : nullptr;
        return effect ? effect->getParam(name).value : QVariant();
    }
    static bool hasEffect(OvProgramFileItem *file, int type)
    {
        return file->renderRect() && file->renderRect()->renderEffectObj(type);
    }
    void addToBoth(int type)
    {
        for (OvProgramFileItem *file : files)
            ASSERT_TRUE(OvProgramFileEffects::executeAddEffectOfType(file, type, defaultEffectParams(type)));
        QCoreApplication::processEvents();
    }
    static int tableNumber(int type)
    {
        for (int i = 0; i < g_EffectStringList().size(); ++i)
            if (g_EffectStringList()[i].type == type)
                return i + 1;
        return 0;
    }
    // Returns once the protocol has handled the frame: the frames are cut on
    // a thread of their own and handled here in the order they came, so the
    // answer to a status question sent behind it (a question changes
    // nothing) comes only after the frame was handled, however slowly the
    // machine runs.
    void send(const QByteArray &frame)
    {
        device.onReceived(frame, QByteArray("console"));
        statusReply();
    }
    // The console's status, once the protocol has answered it (empty when
    // no answer came at all).
    QByteArray statusReply()
    {
        const int before = device.writes.size();
        device.onReceived(OvControlTest::centralFrame(OvControlTest::hex("02ff"), OvControlTest::hex("0000")),
                          QByteArray("console"));
        const auto isStatus = [](const QByteArray &written) {
            return written.size() > 2 && quint8(written[1]) == 0x02 && quint8(written[2]) == 0xff;
        };
        QByteArray status;
        OvTest::turnEventsUntil([&] {
            for (int i = before; i < device.writes.size() && status.isEmpty(); ++i)
                if (isStatus(device.writes[i].first))
                    status = device.writes[i].first;
            return !status.isEmpty();
        }, 60000);
        return status;
    }

    QSharedPointer<OvListedStages> registry = QSharedPointer<OvListedStages>::create();
    OvRecordingControlDev device;
    OvVideoProtocol *protocol = new OvVideoProtocol(&device);
};

TEST_F(Effects, AJ4SliderSetsTheMirrorAndTheBlurOnEveryFile)
{
    addToBoth(Mirror);
    addToBoth(Blur);
    device.setType(COM::ConsoleJ4, false);
    // Two entries of 4050 (0F D2), each the effect's number in the table.
    const QByteArray mirror = QByteArray(1, char(tableNumber(Mirror)));
    const QByteArray blur = QByteArray(1, char(tableNumber(Blur)));
    const QByteArray full = OvControlTest::hex("0fd2");
    send(OvControlTest::centralFrame(OvControlTest::hex("0205"), OvControlTest::hex("02") + mirror + full + blur + full));
    for (OvProgramFileItem *file : files) {
        EXPECT_TRUE(paramOf(file, Mirror, QStringLiteral("bx")).toBool());
        EXPECT_FLOAT_EQ(paramOf(file, Blur, QStringLiteral("sampleSpeed")).toFloat(), 10.0f);
    }
    // A first entry with number 0 is one byte: the second is read from byte 7.
    send(OvControlTest::centralFrame(OvControlTest::hex("0205"), OvControlTest::hex("0200") + blur + OvControlTest::hex("07e9")));
    for (OvProgramFileItem *file : files)
        EXPECT_NEAR(paramOf(file, Blur, QStringLiteral("sampleSpeed")).toFloat(), 5.0f, 1e-3);
}

TEST_F(Effects, AJ4AddsAndRemovesAnEffectOfTheTableOnEveryFile)
{
    device.setType(COM::ConsoleJ4, false);
    const int number = tableNumber(Wave);
    ASSERT_GT(number, 0);
    send(OvControlTest::centralFrame(OvControlTest::hex("0204"), QByteArray(1, char(number)) + OvControlTest::hex("01")));
    EXPECT_TRUE(hasEffect(files[0], Wave));
    EXPECT_TRUE(hasEffect(files[1], Wave));
    const QByteArray status = statusReply();
    ASSERT_GT(status.size(), 36);
    const int effectsAt = 32 + quint8(status[31]);
    EXPECT_TRUE(quint8(status[effectsAt + 1 + (number - 1) / 8]) & (1 << ((number - 1) % 8))) << "its bit in the status";
    send(OvControlTest::centralFrame(OvControlTest::hex("0204"), QByteArray(1, char(number)) + OvControlTest::hex("00")));
    EXPECT_FALSE(hasEffect(files[0], Wave));
    EXPECT_FALSE(hasEffect(files[1], Wave));
    send(OvControlTest::centralFrame(OvControlTest::hex("0204"), OvControlTest::hex("ff01")));
    EXPECT_FALSE(hasEffect(files[0], Wave)) << "a number beyond the table does nothing";
}

TEST_F(Effects, AJ7StepsTheWavePeriodAndItsStatusShowsIt)
{
    addToBoth(Wave);
    device.setType(COM::ConsoleJ7, false);
    for (OvProgramFileItem *file : files)
        ASSERT_TRUE(OvProgramFileEffects::executeModifyEffect(
            file, Wave, {RenderEffectParam(QStringLiteral("period"), 600.0f), RenderEffectParam(QStringLiteral("x"), 0.25f)}));
    // The wave is the second of the J7's effects; its first parameter up.
    send(OvControlTest::centralFrame(OvControlTest::hex("0205"), OvControlTest::hex("020101")));
    for (OvProgramFileItem *file : files)
        EXPECT_FLOAT_EQ(paramOf(file, Wave, QStringLiteral("period")).toFloat(), 500.0f);
    QByteArray version(16, '\0');
    version[4] = 1;
    version[5] = 10;
    version[14] = 1;
    send(OvControlTest::centralFrame(OvControlTest::hex("0400"), version));
    const QByteArray status = statusReply();
    ASSERT_EQ(status.size(), 82);
    EXPECT_EQ(quint8(status[46]), 0x02) << "the wave is on";
    EXPECT_EQ(status.mid(51, 4), OvControlTest::hex("1388" "09c4")) << "50 and 25 on the console, x 100";
}

TEST_F(Effects, AJ7SwitchesItsSixEffectsThroughTheFacade)
{
    OvUserCallerImpl facade;
    addToBoth(Wave);
    addToBoth(Mirror);
    device.setType(COM::ConsoleJ7, false);
    // Bit 1 is the wave: off, then on again; the mirror is none of the six.
    send(OvControlTest::centralFrame(OvControlTest::hex("0204"), OvControlTest::hex("0000")));
    for (OvProgramFileItem *file : files) {
        EXPECT_FALSE(file->renderRect()->renderEffectObj(Wave)->getEffectEnabled());
        EXPECT_TRUE(file->renderRect()->renderEffectObj(Mirror)->getEffectEnabled());
    }
    send(OvControlTest::centralFrame(OvControlTest::hex("0204"), OvControlTest::hex("0002")));
    for (OvProgramFileItem *file : files)
        EXPECT_TRUE(file->renderRect()->renderEffectObj(Wave)->getEffectEnabled());
}

} // namespace CentralControlEffectsTest
