#include "process/OvProcessLauncher.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

namespace {

// The file once it holds `lines` whole lines: a detached program may be
// read between two of its writes.
QByteArray waitForFile(const QString& path, int lines = 1, int timeoutMs = 10000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            if (bytes.endsWith('\n') && bytes.count('\n') >= lines)
                return bytes;
        }
        QThread::msleep(20);
    }
    return QByteArray();
}

} // namespace

TEST(OvProcessLauncher, ArgumentsReachTheProgramUnchanged)
{
    const QStringList arguments{"a b", "$(touch /tmp/x)", "; rm -rf /", "'\"", "*"};
    const OvProcessResult result = OvProcessLauncher::run("/usr/bin/printf", QStringList{"%s\\n"} + arguments);
    ASSERT_TRUE(result.finished) << result.error.toStdString();
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(result.output), arguments.join('\n') + '\n');
}

TEST(OvProcessLauncher, RunReportsExitCodeAndTimeout)
{
    EXPECT_EQ(OvProcessLauncher::run("false", {}).exitCode, 1);
    const OvProcessResult slow = OvProcessLauncher::run("sleep", {"30"}, 200);
    EXPECT_TRUE(slow.started);
    EXPECT_FALSE(slow.finished);
    EXPECT_FALSE(slow.error.isEmpty());
}

TEST(OvProcessLauncher, MissingProgramIsRefused)
{
    QString error;
    qint64 pid = -1;
    EXPECT_FALSE(OvProcessLauncher::startDetached("/nonexistent/program", {}, &pid, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(OvProcessLauncher::run("/nonexistent/program", {}).started);
    QTemporaryDir dir;
    QFile plain(dir.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_TRUE(OvProcessLauncher::resolveProgram(plain.fileName()).isEmpty()) << "not executable";
}

TEST(OvProcessLauncher, DetachedStartRunsInItsFolderWithItsEnvironment)
{
    QTemporaryDir dir;
    OvProcessLauncher::Options options;
    options.workingDirectory = dir.path();
    options.environment.insert("OV_PROBE", "probe-value");
    options.standardOutputFile = dir.filePath("out.txt");
    qint64 pid = 0;
    ASSERT_TRUE(OvProcessLauncher::startDetached("/bin/sh", {"-c", "pwd; echo \"$OV_PROBE\""}, options, &pid));
    EXPECT_GT(pid, 0);
    const QByteArray out = waitForFile(dir.filePath("out.txt"), 2);
    EXPECT_EQ(out, (dir.path() + "\nprobe-value\n").toUtf8());
}
