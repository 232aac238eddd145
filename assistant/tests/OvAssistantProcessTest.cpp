// The program as processes: a second start ends with 1 while the first runs,
// and a socket file left by a crashed instance does not stop a start.
#include "support/OvTestPaths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace AssistantProcess {

QString program()
{
    return OvTest::buildDir() + QStringLiteral("/bin/OvAssistant");
}

bool instanceAnswers()
{
    QLocalSocket socket;
    socket.connectToServer(QStringLiteral("OvAssistantAPP"));
    return socket.waitForConnected(500);
}

bool waitForInstance()
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30000) {
        if (instanceAnswers())
            return true;
        QThread::msleep(100);
    }
    return false;
}

class RunningAssistant
{
public:
    RunningAssistant()
    {
        first.setProcessChannelMode(QProcess::ForwardedChannels);
        first.start(program(), QStringList());
    }
    ~RunningAssistant()
    {
        first.terminate();
        if (!first.waitForFinished(5000)) {
            first.kill();
            first.waitForFinished(5000);
        }
    }
    QProcess first;
};

TEST(OvAssistantProcessTest, SecondStartEndsWithOneWhileTheFirstRuns)
{
    ASSERT_FALSE(instanceAnswers()) << "an assistant already runs";
    RunningAssistant running;
    ASSERT_TRUE(running.first.waitForStarted(10000));
    ASSERT_TRUE(waitForInstance());
    QProcess second;
    second.start(program(), QStringList());
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_EQ(running.first.state(), QProcess::Running);
}

TEST(OvAssistantProcessTest, StaleSocketFileDoesNotStopAStart)
{
    ASSERT_FALSE(instanceAnswers());
    const QString stale = QDir::tempPath() + QStringLiteral("/OvAssistantAPP");
    // An instance ended by a signal leaves its socket behind; without one,
    // a file of that name stands for it.
    if (!QFileInfo::exists(stale)) {
        QFile file(stale);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("left by a crash");
    }
    RunningAssistant running;
    ASSERT_TRUE(running.first.waitForStarted(10000));
    EXPECT_TRUE(waitForInstance());
    // Only this user may connect.
    EXPECT_EQ(QFile::permissions(stale) & (QFile::ReadOther | QFile::WriteOther), QFile::Permissions());
}

} // namespace AssistantProcess
