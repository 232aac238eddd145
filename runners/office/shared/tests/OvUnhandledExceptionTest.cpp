#include "office/shared/OvUnhandledException.h"

#include "support/OvTestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace OvCrashHandlerTest {

struct ProbeRun
{
    QProcess::ExitStatus status = QProcess::NormalExit;
    int exitCode = -1;
    QStringList files;
};

unsigned modeOf(const QString &path)
{
    struct stat info;
    if (stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return unsigned(info.st_mode & 0777);
}

QString probePath() { return OvTest::buildDir() + QStringLiteral("/tests/ov_crash_probe"); }

ProbeRun runProbe(const QString &mode, const QString &folder, const QString &prefix)
{
    QProcess probe;
    probe.start(probePath(), {mode, folder, prefix});
    EXPECT_TRUE(probe.waitForFinished(20000)) << mode.toStdString();
    ProbeRun run;
    run.status = probe.exitStatus();
    run.exitCode = probe.exitCode();
    run.files = QDir(folder).entryList(QDir::Files);
    return run;
}

struct CrashCase
{
    const char *mode;
    const char *signalName;
};

class CrashFile : public ::testing::TestWithParam<CrashCase>
{
};

TEST_P(CrashFile, OneUserOnlyFileNamedByPrefixAndTimeAndAFailedExit)
{
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("dump"));
    const ProbeRun run = runProbe(QString::fromLatin1(GetParam().mode), folder,
                                  QStringLiteral("OrvaneY4_OfficeRunner_5.1.0.22789"));

    EXPECT_EQ(run.status, QProcess::NormalExit);
    EXPECT_EQ(run.exitCode, OvCrashHandler::crashExitCode);
    ASSERT_EQ(run.files.size(), 1) << run.files.join(' ').toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^OrvaneY4_OfficeRunner_5\\.1\\.0\\.22789_20\\d{12}\\.dmp$"))
                    .match(run.files.first())
                    .hasMatch())
        << run.files.first().toStdString();

    const QFileInfo file(folder + QLatin1Char('/') + run.files.first());
    EXPECT_EQ(modeOf(file.absoluteFilePath()), 0600u);
    EXPECT_EQ(modeOf(folder), 0700u);

    QFile dump(file.absoluteFilePath());
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    const QByteArray text = dump.readAll();
    EXPECT_TRUE(text.contains(QByteArray("(") + GetParam().signalName + ")")) << text.left(200).toStdString();
    EXPECT_TRUE(text.contains("backtrace:\n"));
    EXPECT_TRUE(text.contains("ov_crash_probe")) << "the backtrace names the program's frames";
    EXPECT_TRUE(text.contains("memory map:\n"));
}

INSTANTIATE_TEST_SUITE_P(FatalSignals, CrashFile,
                         ::testing::Values(CrashCase{"segv", "SEGV"}, CrashCase{"segv-two-threads", "SEGV"},
                                           CrashCase{"abort", "ABRT"}, CrashCase{"fpe", "FPE"}));

TEST(CrashHandler, TerminateEndsWithOneAndWritesNoFile)
{
    QTemporaryDir home;
    const ProbeRun run = runProbe(QStringLiteral("terminate"), home.path(), QStringLiteral("P"));
    EXPECT_EQ(run.status, QProcess::NormalExit);
    EXPECT_EQ(run.exitCode, OvCrashHandler::terminateExitCode);
    EXPECT_TRUE(run.files.isEmpty());
}

TEST(CrashHandler, ClosedHandlerLeavesTheSystemsHandling)
{
    QTemporaryDir home;
    const ProbeRun run = runProbe(QStringLiteral("closed-segv"), home.path(), QStringLiteral("P"));
    EXPECT_EQ(run.status, QProcess::CrashExit);
    EXPECT_TRUE(run.files.isEmpty());
}

TEST(CrashHandler, PathLongerThanTheLimitWritesNothingButStillFails)
{
    QTemporaryDir home;
    const QString prefix(OvCrashHandler::maxPathBytes - home.path().size() - 10, QLatin1Char('p'));
    const ProbeRun run = runProbe(QStringLiteral("segv"), home.path(), prefix);
    EXPECT_EQ(run.exitCode, OvCrashHandler::crashExitCode);
    EXPECT_TRUE(run.files.isEmpty());
}

TEST(CrashHandler, MissingFolderMeansNoFileAndAFailedExit)
{
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("no/such/parents"));
    const ProbeRun run = runProbe(QStringLiteral("segv"), folder, QStringLiteral("P"));
    EXPECT_EQ(run.exitCode, OvCrashHandler::crashExitCode);
    EXPECT_FALSE(QFileInfo::exists(folder));
}

} // namespace OvCrashHandlerTest
