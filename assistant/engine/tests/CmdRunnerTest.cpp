// The child-process runner and the ffmpeg probes on real programs: exit
// codes, chunks, a program missing from PATH, and a stop that ends a child
// that ignores SIGTERM.
#include "engine/CmdRunner.h"
#include "engine/FFMpegVersionProbe.h"

#include "AssistantTestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

namespace RunnerTest {

// Sets PATH for the life of the object.
class ScopedPath
{
public:
    explicit ScopedPath(const QByteArray &value)
        : saved(qgetenv("PATH"))
    {
        qputenv("PATH", value);
    }
    ~ScopedPath() { qputenv("PATH", saved); }

private:
    QByteArray saved;
};

using AssistantTest::childrenOfThisProcess;

TEST(CmdRunnerTest, ExitCodeIsTheChilds)
{
    CmdRunner runner;
    EXPECT_EQ(runner.run(QStringLiteral("sh"), {"-c", "exit 3"}), 3u);
    EXPECT_EQ(runner.run(QStringLiteral("sh"), {"-c", "exit 0"}), 0u);
    EXPECT_EQ(runner.commandLine(), QStringLiteral("sh -c exit 0"));
}

TEST(CmdRunnerTest, OutputArrivesWholeInChunksOfAtMost1023Bytes)
{
    CmdRunner runner;
    QByteArray seen;
    int largest = 0;
    runner.setOutputHandler([&](const char *bytes, int count) {
        seen.append(bytes, count);
        largest = qMax(largest, count);
        EXPECT_EQ(bytes[count], '\0');
    });
    // 5000 bytes on standard output and 3 on standard error, in one pipe.
    EXPECT_EQ(runner.run(QStringLiteral("sh"), {"-c", "head -c 5000 /dev/zero | tr '\\0' a; printf err >&2"}), 0u);
    EXPECT_EQ(seen, QByteArray(5000, 'a') + "err");
    EXPECT_LE(largest, CmdRunner::kChunkBytes);
}

TEST(CmdRunnerTest, ProgramMissingFromPathIsNotStarted)
{
    const ScopedPath empty("");
    CmdRunner runner;
    EXPECT_EQ(runner.run(QStringLiteral("ffmpeg"), {"-version"}), CmdRunner::kNotStarted);
    EXPECT_FALSE(checkFFMpeg());
}

TEST(CmdRunnerTest, CurrentFolderIsNeverSearched)
{
    QTemporaryDir folder;
    QFile fake(folder.filePath(QStringLiteral("ffmpeg")));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("#!/bin/sh\nexit 0\n");
    fake.close();
    fake.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString saved = QDir::currentPath();
    QDir::setCurrent(folder.path());
    {
        // "." and an empty entry both name the current folder.
        const ScopedPath relative(".::bin");
        EXPECT_EQ(CmdRunner::resolveProgram(QStringLiteral("ffmpeg")), QString());
        EXPECT_FALSE(checkFFMpeg());
    }
    QDir::setCurrent(saved);
}

TEST(CmdRunnerTest, FfmpegOfThisMachineAnswersTheVersionProbe)
{
    EXPECT_TRUE(checkFFMpeg());
    EXPECT_TRUE(CmdRunner::resolveProgram(QStringLiteral("ffmpeg")).startsWith('/'));
}

TEST(CmdRunnerTest, StopEndsAChildThatIgnoresTerminate)
{
    std::atomic<bool> stop{false};
    CmdRunner runner;
    runner.setStopFlag(&stop);
    std::atomic<bool> printed{false};
    runner.setOutputHandler([&](const char *, int) { printed = true; });
    quint32 code = 0;
    std::thread worker([&] { code = runner.run(QStringLiteral("sh"), {"-c", "trap '' TERM; echo ready; exec sleep 60"}); });
    while (!printed)
        QThread::msleep(10);
    QElapsedTimer clock;
    clock.start();
    stop = true;
    worker.join();
    const qint64 took = clock.elapsed();
    std::printf("stopping a child that ignores SIGTERM took %lld ms\n", static_cast<long long>(took));
    EXPECT_EQ(code, CmdRunner::kTerminated);
    // Bounded: the grace time and the kill, far from the child's 60 s.
    EXPECT_LT(took, 20000);
    EXPECT_TRUE(childrenOfThisProcess().isEmpty()) << childrenOfThisProcess().join(' ').toStdString();
}

} // namespace RunnerTest
