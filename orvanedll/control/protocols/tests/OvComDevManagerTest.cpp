// The COM device manager over socat pty pairs named in "SerialPortExtra":
// the test plays the hardware on the far ends, answering the probes as a
// console, a splicer or a display panel would.
#include "control/devices/OvComDevManager.h"
#include "control/devices/OvComDevSettings.h"
#include "control/devices/OvDeviceTypeProbes.h"
#include "control/devices/OvSerialControlDev.h"
#include "control/devices/tests/OvRecordingControlDev.h"
#include "control/protocols/OvDispanelProtocol.h"
#include "control/protocols/OvSerialProtocols.h"
#include "control/protocols/OvSpliceProtocol.h"
#include "control/protocols/OvVideoProtocol.h"
#include "ovconfig/OvConfiger.h"
#include "shell/OvFileIniManager.h"
#include "shell/OvUSBDeviceManger.h"
#include "support/OvPtyPair.h"
#include "support/OvWaitUntil.h"
#include "w2/W2ComController.h"
#include "w2/W2Frame.h"
#include "w2/W2FrameReader.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace ComDevManagerTest {

using OvControlTest::hex;

const QByteArray consoleJ7 = hex("1400000a005500730d0a");
const QByteArray splicerAnswer = hex("e901110700020d0a");
const QByteArray panelAnswer = hex("aa0001cc33c33c");

// What the far end reads within the time while this thread's events (the
// probe timer, the protocols' timers) go on: `count` bytes, or all that
// came by the end.
QByteArray collect(OvTest::PtyPair &pair, int count, int timeoutMs)
{
    QByteArray got;
    QElapsedTimer clock;
    clock.start();
    while (got.size() < count && clock.elapsed() < timeoutMs) {
        OvTest::turnEventsFor(10);
        got += pair.readFar(1 << 16, 5, 5);
    }
    return got;
}

// Whether the far end reads the bytes within the time.
bool farReads(OvTest::PtyPair &pair, const QByteArray &needle, int timeoutMs = 3000)
{
    QByteArray got;
    QElapsedTimer clock;
    clock.start();
    while (!got.contains(needle) && clock.elapsed() < timeoutMs) {
        OvTest::turnEventsFor(10);
        got += pair.readFar(1 << 16, 5, 5);
    }
    return got.contains(needle);
}

class OvComDevManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!OvTest::PtyPair::available())
            GTEST_SKIP() << "no socat";
        OvSerialProtocols::install();
        OvComDevManager::probeWindowMs = 10000;
        setSetting(OvComDevSettings::comListKey, QString());
        setSetting(OvComDevSettings::probePortsKey, QString());
        OvFileIniManager::setValue(QStringLiteral("usermode"), QVariant());
    }
    void TearDown() override
    {
        m_manager.reset();
        m_pairs.clear();
        OvComDevManager::probeWindowMs = 10000;
    }

    static void setSetting(const QString &key, const QString &value)
    {
        OvConfiger::instance()->setConfigValue(key, value);
    }

    OvTest::PtyPair &pair(int index)
    {
        while (int(m_pairs.size()) <= index) {
            const int n = int(m_pairs.size());
            m_pairs.push_back(std::make_unique<OvTest::PtyPair>(m_dir.filePath(QStringLiteral("ttyNear%1").arg(n)),
                                                                m_dir.filePath(QStringLiteral("ttyFar%1").arg(n))));
            EXPECT_TRUE(m_pairs.back()->start());
        }
        return *m_pairs.at(index);
    }

    // The manager on the pairs made so far, as extra ports.
    OvComDevManager &start()
    {
        QStringList paths;
        for (const auto &made : m_pairs)
            paths << made->nearPath();
        setSetting(OvComDevSettings::extraPortsKey, paths.join(QLatin1Char(',')));
        m_manager = std::make_unique<OvComDevManager>();
        m_manager->start(&m_systemPorts);
        return *m_manager;
    }

    OvControlDev *device(int index) { return m_manager->deviceByName(pair(index).nearPath()); }

    // Waits for the probes on the far end and answers them.
    bool answerProbes(int index, const QByteArray &answer)
    {
        if (!farReads(pair(index), OvDeviceTypeProbes::displayPanelProbeFrame() + OvDeviceTypeProbes::splicerProbeFrame()))
            return false;
        return pair(index).writeFar(answer);
    }

    bool becomes(int index, COM::eDeviceType type)
    {
        return OvTest::turnEventsUntil([&] { return device(index) && device(index)->type() == type; }, 5000);
    }

    QTemporaryDir m_dir;
    std::vector<std::unique_ptr<OvTest::PtyPair>> m_pairs;
    OvUSBDeviceManger m_systemPorts{[] { return QStringList(); }, false};
    std::unique_ptr<OvComDevManager> m_manager;
};

TEST_F(OvComDevManagerTest, AConsoleAnsweringTheProbeGetsTheCentralProtocolAndIsNoLongerProbed)
{
    pair(0);
    OvComDevManager &manager = start();
    ASSERT_EQ(manager.portNames(), QStringList{pair(0).nearPath()});
    ASSERT_NE(device(0), nullptr);
    EXPECT_EQ(device(0)->comName(), pair(0).nearPath());
    ASSERT_TRUE(answerProbes(0, consoleJ7));
    ASSERT_TRUE(becomes(0, COM::ConsoleJ7));
    EXPECT_TRUE(device(0)->autoDetected());
    ASSERT_NE(qobject_cast<OvVideoProtocol *>(device(0)->protocol()), nullptr);
    EXPECT_EQ(device(0)->useCount(), 1);
    EXPECT_TRUE(OvControlTest::logged(QStringLiteral("硬件模块： J7")));
    pair(0).drainFar();
    OvTest::turnEventsFor(400);
    EXPECT_FALSE(collect(pair(0), 1, 100).contains(OvDeviceTypeProbes::displayPanelProbeFrame()));
    // A probed kind is not stored.
    manager.saveComList();
    EXPECT_EQ(OvConfiger::instance()->stringValue(OvComDevSettings::comListKey), QString());
}

TEST_F(OvComDevManagerTest, ASplicerAndADisplayPanelAreToldApart)
{
    pair(0);
    pair(1);
    pair(2);
    start();
    ASSERT_TRUE(answerProbes(0, splicerAnswer));
    ASSERT_TRUE(answerProbes(1, panelAnswer));
    ASSERT_TRUE(answerProbes(2, OvDeviceTypeProbes::displayPanelProbeFrame()));
    ASSERT_TRUE(becomes(0, COM::Splicer));
    ASSERT_TRUE(becomes(1, COM::DisplayPanel));
    EXPECT_NE(qobject_cast<OvSpliceProtocol *>(device(0)->protocol()), nullptr);
    EXPECT_NE(qobject_cast<OvDispanelProtocol *>(device(1)->protocol()), nullptr);
    // The panel is put on its page; an echo of the probe is no panel.
    EXPECT_TRUE(farReads(pair(1), hex("aa7001cc33c33c")));
    OvTest::turnEventsFor(300);
    EXPECT_EQ(device(2)->type(), COM::Unrecognised);
}

TEST_F(OvComDevManagerTest, StoredKindsComeBackWithoutProbingAndAreSavedAgain)
{
    pair(0);
    pair(1);
    pair(2);
    setSetting(OvComDevSettings::comListKey,
               QStringLiteral("%1,6;3,6;%2,1").arg(pair(0).nearPath(), pair(1).nearPath()));
    OvComDevManager &manager = start();
    ASSERT_EQ(device(0)->type(), COM::Splicer);
    EXPECT_FALSE(device(0)->autoDetected());
    EXPECT_NE(qobject_cast<OvSpliceProtocol *>(device(0)->protocol()), nullptr);
    EXPECT_EQ(device(1)->type(), COM::W2);
    EXPECT_NE(qobject_cast<OvVideoProtocol *>(device(1)->protocol()), nullptr);
    EXPECT_EQ(device(0)->useCount(), 1);
    EXPECT_EQ(device(1)->useCount(), 1);
    EXPECT_TRUE(OvControlTest::logged(QStringLiteral("ComList: 3,6 names no port")));
    // Neither is probed; the third is.
    OvTest::turnEventsFor(300);
    EXPECT_FALSE(collect(pair(1), 1 << 16, 200).contains(OvDeviceTypeProbes::displayPanelProbeFrame()));
    ASSERT_TRUE(answerProbes(2, consoleJ7));
    ASSERT_TRUE(becomes(2, COM::ConsoleJ7));
    manager.saveComList();
    EXPECT_EQ(OvConfiger::instance()->stringValue(OvComDevSettings::comListKey),
              QStringLiteral("%1,6;%2,1").arg(pair(0).nearPath(), pair(1).nearPath()));
}

TEST_F(OvComDevManagerTest, AKindSetByHandOutlivesARunWithoutItsPort)
{
    pair(0);
    const QString later = m_dir.filePath(QStringLiteral("ttyNear1"));
    setSetting(OvComDevSettings::comListKey, later + QStringLiteral(",6"));
    OvComDevManager &manager = start();
    manager.setTypeByName(pair(0).nearPath(), COM::DisplayPanel);
    manager.saveComList();
    EXPECT_EQ(OvConfiger::instance()->stringValue(OvComDevSettings::comListKey),
              QStringLiteral("%1,7;%2,6").arg(pair(0).nearPath(), later));

    // The next run has the port again: its kind comes back unprobed.
    m_manager.reset();
    ASSERT_EQ(pair(1).nearPath(), later);
    start();
    ASSERT_NE(device(1), nullptr);
    EXPECT_EQ(device(1)->type(), COM::Splicer);
    EXPECT_FALSE(device(1)->autoDetected());
    EXPECT_EQ(device(0)->type(), COM::DisplayPanel);
}

TEST_F(OvComDevManagerTest, KindsSetByHandAttachTheirProtocolAndKeepOneUser)
{
    pair(0);
    pair(1);
    pair(2);
    OvComDevManager &manager = start();
    const QString name = pair(0).nearPath();
    struct Step
    {
        int type;
        const char *protocol;
        int users;
    };
    const Step steps[] = {{3, nullptr, 0}, {6, "OvSpliceProtocol", 1}, {1, "OvVideoProtocol", 1},
                          {7, "OvDispanelProtocol", 1}, {3, "OvDispanelProtocol", 1}, {0, nullptr, 0}};
    for (const Step &step : steps) {
        manager.setTypeByName(name, step.type);
        OvDevProtocol *protocol = device(0)->protocol();
        EXPECT_EQ(protocol ? QByteArray(protocol->metaObject()->className()) : QByteArray(),
                  QByteArray(step.protocol ? step.protocol : "")) << step.type;
        EXPECT_EQ(device(0)->useCount(), step.users) << step.type;
    }
    // Known kinds sort before the others, then by the port's number.
    manager.setTypeByName(pair(2).nearPath(), COM::ConsoleJ4);
    EXPECT_EQ(manager.sortedDevices(), (QList<OvControlDev *>{device(2), device(0), device(1)}));
}

TEST_F(OvComDevManagerTest, APulledPortClosesItsDeviceAndOpensItAgainWhenBack)
{
    pair(0);
    OvComDevManager &manager = start();
    manager.setTypeByName(pair(0).nearPath(), COM::W2);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return device(0)->lastState() == COM::Open; }, 3000));
    OvControlDev *before = device(0);
    pair(0).kill();
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return device(0)->lastState() != COM::Open; }, 5000));
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return manager.portNames().isEmpty(); }, 5000));
    EXPECT_EQ(manager.devices().size(), 1);
    ASSERT_TRUE(pair(0).start());
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return device(0)->lastState() == COM::Open; }, 5000));
    EXPECT_EQ(device(0), before);
    EXPECT_NE(qobject_cast<OvVideoProtocol *>(device(0)->protocol()), nullptr);
    EXPECT_EQ(device(0)->useCount(), 1);
}

TEST_F(OvComDevManagerTest, AfterTheShutdownAPortThatComesOpensNothingUntilTheNextStart)
{
    pair(0);
    OvComDevManager &manager = start();
    manager.setTypeByName(pair(0).nearPath(), COM::Splicer);
    manager.shutdown();
    EXPECT_TRUE(manager.devices().isEmpty());
    pair(0).kill();
    ASSERT_TRUE(pair(0).start());
    OvTest::turnEventsFor(300);
    EXPECT_TRUE(manager.devices().isEmpty()) << "a port came back after the shutdown";
    EXPECT_TRUE(pair(0).readFar(1, 200).isEmpty()) << "the shut-down manager probed";

    // Started again, the manager has the port, of its stored kind.
    manager.start(&m_systemPorts);
    ASSERT_NE(device(0), nullptr);
    EXPECT_EQ(device(0)->type(), COM::Splicer);
}

TEST_F(OvComDevManagerTest, IdlePortsAreProbedOnlyForTheirWindowUnlessNamed)
{
    OvComDevManager::probeWindowMs = 400;
    pair(0);
    pair(1);
    setSetting(OvComDevSettings::probePortsKey, pair(1).nearPath());
    start();
    ASSERT_TRUE(farReads(pair(0), OvDeviceTypeProbes::splicerProbeFrame()));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return device(0)->lastState() == COM::Closed; }, 5000));
    OvTest::turnEventsFor(300);
    pair(0).drainFar();
    pair(1).drainFar();
    OvTest::turnEventsFor(300);
    EXPECT_TRUE(collect(pair(0), 1, 100).isEmpty());
    EXPECT_TRUE(farReads(pair(1), OvDeviceTypeProbes::displayPanelProbeFrame()));
    EXPECT_EQ(device(1)->lastState(), COM::Open);
    // A refresh opens the idle port for another window.
    m_manager->refresh();
    EXPECT_TRUE(farReads(pair(0), OvDeviceTypeProbes::displayPanelProbeFrame()));
}

TEST_F(OvComDevManagerTest, ASplicerIsPutBackOnItsStoredModeOnly)
{
    pair(0);
    pair(1);
    OvComDevManager &manager = start();
    manager.setTypeByName(pair(0).nearPath(), COM::Splicer);
    OvTest::turnEventsFor(200);
    EXPECT_FALSE(collect(pair(0), 1 << 16, 300).contains(hex("e90111")));

    OvFileIniManager::setValue(QStringLiteral("usermode"), 3);
    manager.setTypeByName(pair(1).nearPath(), COM::Splicer);
    ASSERT_TRUE(farReads(pair(1), hex("e901110300fe0d0a")));
    EXPECT_TRUE(qobject_cast<OvSpliceProtocol *>(device(1)->protocol())->recallPending());
    ASSERT_TRUE(pair(1).writeFar(hex("e901110300fe0d0a")));
    EXPECT_TRUE(OvTest::turnEventsUntil(
        [&] { return !qobject_cast<OvSpliceProtocol *>(device(1)->protocol())->recallPending(); }, 3000));
}

TEST_F(OvComDevManagerTest, SendOpensAnIdlePortForTheBytes)
{
    OvComDevManager::probeWindowMs = 100;
    pair(0);
    OvComDevManager &manager = start();
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return device(0)->lastState() == COM::Closed; }, 5000));
    pair(0).drainFar();
    EXPECT_TRUE(manager.send(pair(0).nearPath(), "\x01\x02\x03", 3, false));
    EXPECT_EQ(collect(pair(0), 3, 3000), hex("010203"));
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return device(0)->lastState() == COM::Closed; }, 3000));
    EXPECT_FALSE(manager.send(m_dir.filePath(QStringLiteral("ttyNone9")), "x", 1, false));
    manager.acquireByName(pair(0).nearPath());
    EXPECT_EQ(device(0)->useCount(), 1);
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return device(0)->lastState() == COM::Open; }, 3000));
    manager.releaseByName(pair(0).nearPath());
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return device(0)->lastState() == COM::Closed; }, 3000));
}

// udev or the folder watch may tell of the loss before the worker reads it.
TEST_F(OvComDevManagerTest, APortThatGoesWhileOpenIsAConnectionFault)
{
    pair(0);
    OvComDevManager &manager = start();
    manager.setTypeByName(pair(0).nearPath(), COM::W2);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return device(0)->lastState() == COM::Open; }, 3000));
    QStringList states;
    QObject::connect(device(0), &OvControlDev::deviceStateChanged, [&states](COM::DeviceState state, const QString &text) {
        states << QStringLiteral("%1 %2").arg(int(state)).arg(text);
    });
    manager.onPortStateChanged(pair(0).nearPath(), false);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return device(0)->lastState() == COM::Closed; }, 3000));
    EXPECT_EQ(states, (QStringList{QStringLiteral("2 串口%1连接异常").arg(pair(0).nearPath()), QStringLiteral("0 ")}));
    EXPECT_NE(qobject_cast<OvVideoProtocol *>(device(0)->protocol()), nullptr) << "a fresh link for the unit";
}

// A W2 unit speaking the frames of platform/w2 on the far end of a pair.
TEST_F(OvComDevManagerTest, AW2UnitOnASerialPortIsListedSwitchedAndDroppedWithItsPort)
{
    pair(0);
    start();
    W2ComController *w2 = W2ComController::instance();
    const auto listed = [w2] { return int(w2->insideDevs().size()); };
    const int before = listed();
    ASSERT_TRUE(answerProbes(0, hex("1400000a00a000be0d0a")));
    ASSERT_TRUE(becomes(0, COM::W2));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return device(0)->protocol() != nullptr; }, 3000));
    const QByteArray report = W2Frame::statusReportFrame({2, false, 1920, 1080});
    ASSERT_TRUE(pair(0).writeFar(report));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return listed() == before + 1; }, 3000));
    const QString unit = device(0)->safeId();
    ASSERT_NE(w2->dev(unit), nullptr);
    EXPECT_EQ(w2->dev(unit)->comName, pair(0).nearPath());

    // The register switches the unit through its serial link.
    w2->devOnOff(unit, true);
    W2FrameReader reader;
    bool switched = false;
    QElapsedTimer clock;
    clock.start();
    while (!switched && clock.elapsed() < 3000) {
        for (const QByteArray &frame : reader.feed(collect(pair(0), 1, 50)))
            switched = switched || frame == W2Frame::outputSwitch(true);
    }
    EXPECT_TRUE(switched);

    pair(0).kill();
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return listed() == before; }, 5000));
    EXPECT_TRUE(OvControlTest::logged(QStringLiteral("串口%1连接异常").arg(pair(0).nearPath())));
    ASSERT_TRUE(pair(0).start());
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return device(0)->lastState() == COM::Open; }, 5000));
    ASSERT_TRUE(pair(0).writeFar(report));
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return listed() == before + 1; }, 3000));
}

} // namespace ComDevManagerTest
