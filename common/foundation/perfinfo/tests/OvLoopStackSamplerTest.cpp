#include "perfinfo/OvLoopStallProbe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

QByteArray contentsOf(const QString &file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// Holds the event loop asleep until the file shows what is wanted, or for
// at most a minute (a loaded machine is slow to sample).
void holdLoopUntilWritten(const QString &file, const QByteArray &wanted)
{
    QElapsedTimer held;
    held.start();
    while (!contentsOf(file).contains(wanted) && held.elapsed() < 60000)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// Turns the loop until the file shows what is wanted, for at most a minute.
void turnLoopUntilWritten(const QString &file, const QByteArray &wanted)
{
    QElapsedTimer turned;
    turned.start();
    while (!contentsOf(file).contains(wanted) && turned.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

struct StacksFile
{
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("stacks.txt"));
    StacksFile() { qputenv("OV_STALL_STACKS", path.toLocal8Bit()); }
    ~StacksFile() { qunsetenv("OV_STALL_STACKS"); }
};

} // namespace

TEST(LoopStackSampler, AHeldLoopHasTheStackItIsHeldInWrittenAndItsEnd)
{
    StacksFile stacks;
    OvLoopStallProbe probe;
    probe.mark(QStringLiteral("asleep"));
    QTimer::singleShot(0, [&] { holdLoopUntilWritten(stacks.path, "nanosleep"); });
    turnLoopUntilWritten(stacks.path, "ended at");

    const QByteArray written = contentsOf(stacks.path);
    EXPECT_TRUE(written.contains("in \"asleep\"")) << written.constData();
    // The sleeping call and the frames it was called from, by library.
    EXPECT_TRUE(written.contains("nanosleep")) << written.constData();
    EXPECT_TRUE(written.contains("  #1 ")) << written.constData();
    EXPECT_TRUE(written.contains("stop of ")) << written.constData();
}

TEST(LoopStackSampler, NothingIsSampledUnlessAskedFor)
{
    qunsetenv("OV_STALL_STACKS");
    EXPECT_EQ(OvLoopStackSampler::fromEnvironment(0), nullptr);
    QTemporaryDir folder;
    qputenv("OV_STALL_STACKS", folder.filePath(QStringLiteral("missing/stacks.txt")).toLocal8Bit());
    EXPECT_EQ(OvLoopStackSampler::fromEnvironment(0), nullptr);
    qunsetenv("OV_STALL_STACKS");
}
