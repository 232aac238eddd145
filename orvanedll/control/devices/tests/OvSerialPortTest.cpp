// The serial worker and device over socat pty pairs: the program opens the
// near end by its link path, the test is the hardware on the far end.
#include "control/devices/OvSerialControlDev.h"
#include "control/devices/OvSerialPort.h"
#include "control/devices/tests/OvRecordingControlDev.h"
#include "support/OvPtyPair.h"
#include "support/OvWaitUntil.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace SerialPortTest {

QByteArray everyByte()
{
    QByteArray bytes;
    for (int value = 0; value < 256; ++value)
        bytes.append(char(value));
    return bytes;
}

class OvSerialPortTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!OvTest::PtyPair::available())
            GTEST_SKIP() << "no socat";
        ASSERT_TRUE(m_dir.isValid());
        m_pair = std::make_unique<OvTest::PtyPair>(m_dir.filePath(QStringLiteral("ttyNear0")),
                                                   m_dir.filePath(QStringLiteral("ttyFar0")));
        ASSERT_TRUE(m_pair->start());
    }

    QTemporaryDir m_dir;
    std::unique_ptr<OvTest::PtyPair> m_pair;
};

TEST_F(OvSerialPortTest, EveryByteValueCrossesThePortUnchangedBothWays)
{
    OvSerialControlDev device(m_pair->nearPath());
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return device.lastState() == COM::Open; }, 3000));
    QByteArray received;

    const QByteArray bytes = everyByte();
    ASSERT_TRUE(device.write(bytes.constData(), bytes.size(), QByteArray()));
    EXPECT_EQ(m_pair->readFar(bytes.size()), bytes);

    // Bytes from the far end reach the probes as they came.
    device.addProbe([&received](const QByteArray &piece) {
        received += piece;
        return COM::Unrecognised;
    });
    ASSERT_TRUE(m_pair->writeFar(bytes));
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return received.size() >= bytes.size(); }, 3000));
    EXPECT_EQ(received, bytes);
}

TEST_F(OvSerialPortTest, QueuedBlocksAreWrittenBeforeThePortCloses)
{
    OvSerialControlDev device(m_pair->nearPath());
    QByteArray sent;
    for (int block = 0; block < 40; ++block) {
        const QByteArray bytes = QByteArray(100, char(block)) + everyByte();
        sent += bytes;
        ASSERT_TRUE(device.write(bytes.constData(), bytes.size(), QByteArray()));
    }
    EXPECT_TRUE(device.close());
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return device.lastState() == COM::Closed; }, 3000));
    EXPECT_EQ(m_pair->readFar(sent.size(), 5000), sent);
    // Closed, nothing is queued any more.
    EXPECT_FALSE(device.write("x", 1, QByteArray()));
}

TEST_F(OvSerialPortTest, WriteBeforeOpenQueuesNothing)
{
    OvSerialPort port;
    EXPECT_EQ(port.write("early", 5), 0);
    QSignalSpy states(&port, &OvSerialPort::stateChanged);
    ASSERT_TRUE(port.open(m_pair->nearPath()));
    // The worker's reports of the first open come through the event loop.
    OvTest::turnEventsFor(200);
    const int afterFirstOpen = states.count();
    // The same name again answers at once without another open.
    EXPECT_TRUE(port.open(m_pair->nearPath()));
    EXPECT_EQ(m_pair->readFar(1, 300), QByteArray());
    EXPECT_EQ(port.write("late", 4), 4);
    EXPECT_EQ(m_pair->readFar(4), QByteArray("late"));
    OvTest::turnEventsFor(100);
    EXPECT_EQ(states.count(), afterFirstOpen);
}

TEST_F(OvSerialPortTest, AMissingPortFailsToOpenAndItsWorkerEnds)
{
    OvSerialControlDev device(m_dir.filePath(QStringLiteral("ttyMissing3")));
    EXPECT_EQ(device.id(), 3);
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return device.lastState() == COM::OpenFailed; }, 3000));
    QSignalSpy states(&device, &OvControlDev::deviceStateChanged);
    EXPECT_FALSE(device.open());
    EXPECT_TRUE(OvTest::waitUntil([&] { return device.portState() == OvSerialPort::PortStopped; }, 3000));
    EXPECT_FALSE(device.write("x", 1, QByteArray()));
    // Already failed: the device state does not change again.
    OvTest::turnEventsFor(50);
    EXPECT_EQ(states.count(), 0);
}

TEST_F(OvSerialPortTest, ADeviceWithoutANameOpensNothing)
{
    OvSerialControlDev device{QString()};
    EXPECT_EQ(device.id(), -1);
    EXPECT_FALSE(device.open());
    EXPECT_EQ(device.portState(), OvSerialPort::PortClosed);
}

TEST_F(OvSerialPortTest, APulledPortIsAConnectionFaultAndOpensAgainWhenBack)
{
    OvSerialControlDev device(m_pair->nearPath());
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return device.lastState() == COM::Open; }, 3000));
    QString errorText;
    QObject::connect(&device, &OvControlDev::deviceStateChanged,
                     [&errorText](COM::DeviceState state, const QString &text) {
                         if (state == COM::Error)
                             errorText = text;
                     });
    m_pair->kill();
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return device.lastState() == COM::Error; }, 5000));
    const QString expected = QStringLiteral("串口%1连接异常").arg(m_pair->nearPath());
    EXPECT_EQ(errorText, expected) << qPrintable(errorText);
    EXPECT_TRUE(OvControlTest::logged(expected));
    EXPECT_EQ(device.portState(), OvSerialPort::PortError);
    EXPECT_FALSE(device.write("x", 1, QByteArray()));

    ASSERT_TRUE(m_pair->start());
    ASSERT_TRUE(device.open());
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return device.lastState() == COM::Open; }, 3000));
    ASSERT_TRUE(device.write("back", 4, QByteArray()));
    EXPECT_EQ(m_pair->readFar(4), QByteArray("back"));
}

TEST_F(OvSerialPortTest, SettingsChangeOnTheOpenPort)
{
    OvSerialControlDev device(m_pair->nearPath());
    const OvSerialPort::Settings defaults;
    EXPECT_EQ(device.portSettings(), defaults);
    EXPECT_EQ(defaults.baudRate, 115200);
    OvSerialPort::Settings slow;
    slow.baudRate = 9600;
    slow.parity = QSerialPort::EvenParity;
    device.setPortSettings(slow);
    EXPECT_EQ(device.portSettings(), slow);
    ASSERT_TRUE(device.write("after", 5, QByteArray()));
    EXPECT_EQ(m_pair->readFar(5), QByteArray("after"));
    // The line itself runs at the new speed (ptys take no parity).
    const int fd = ::open(QFile::encodeName(m_pair->nearPath()).constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    termios mode{};
    ASSERT_EQ(tcgetattr(fd, &mode), 0);
    ::close(fd);
    EXPECT_EQ(cfgetospeed(&mode), speed_t(B9600));
}

TEST(OvSerialPortErrors, ErrorsAreNamedByTheirKindWithThePort)
{
    struct Case
    {
        QSerialPort::SerialPortError error;
        const char *text;
    };
    const Case cases[] = {
        {QSerialPort::ReadError, "串口ttyUSB3读错误"},
        {QSerialPort::WriteError, "串口ttyUSB3写错误"},
        {QSerialPort::ResourceError, "串口ttyUSB3连接异常"},
        {QSerialPort::TimeoutError, ""},
        {QSerialPort::PermissionError, ""},
        {QSerialPort::NoError, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OvSerialPort::errorText(c.error, QStringLiteral("ttyUSB3")), QString::fromUtf8(c.text)) << c.error;
}

} // namespace SerialPortTest
