// Start-up and release of the real library through the host programs, one
// process per start (the application object exists once per process).
#include "support/OvTestPaths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

QString programPath(const char *name)
{
    return OvTest::buildDir() + QStringLiteral("/bin/") + QLatin1String(name);
}

class HostRun
{
public:
    HostRun(const QTemporaryDir &home, const char *program, const QStringList &arguments,
            const QString &locale = QStringLiteral("zh_CN.UTF-8"))
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/cache"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path() + QStringLiteral("/run"));
        env.insert(QStringLiteral("TMPDIR"), home.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("Orvane.debug=true"));
        env.insert(QStringLiteral("LC_ALL"), locale);
        QDir().mkpath(home.path() + QStringLiteral("/run"));
        process.setProcessEnvironment(env);
        process.start(programPath(program), arguments);
    }
    ~HostRun()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    // Waits until stdout holds the text; false after the time-out.
    bool waitForOutput(const QString &text, int timeoutMs = 20000)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            process.waitForReadyRead(100);
            out += QString::fromUtf8(process.readAllStandardOutput());
            err += QString::fromUtf8(process.readAllStandardError());
            if (out.contains(text))
                return true;
            if (process.state() == QProcess::NotRunning)
                break;
        }
        out += QString::fromUtf8(process.readAllStandardOutput());
        return out.contains(text);
    }
    bool finish(int timeoutMs = 20000)
    {
        const bool done = process.waitForFinished(timeoutMs);
        out += QString::fromUtf8(process.readAllStandardOutput());
        err += QString::fromUtf8(process.readAllStandardError());
        return done;
    }
    int exitCode() const { return process.exitCode(); }

    QProcess process;
    QString out;
    QString err;
};

QStringList releaseOrder(const QString &log)
{
    QStringList order;
    for (const QString &line : log.split(QLatin1Char('\n'))) {
        const int at = line.indexOf(QStringLiteral("Delete Singleton : "));
        if (at >= 0)
            order.append(line.mid(at + 19).trimmed());
    }
    return order;
}

} // namespace

TEST(HostStart, WrongTokenShowsTheProductNameAndRefusesToStart)
{
    QTemporaryDir home;
    HostRun run(home, "OrvaneTestHost", {"--token", "1", "--product", "TokenProduct"});
    ASSERT_TRUE(run.finish());
    EXPECT_TRUE(run.out.contains(QStringLiteral("MESSAGEBOX TokenProduct|库版本不匹配，无法启动程序!"))) << qPrintable(run.out);
    EXPECT_TRUE(run.out.contains(QStringLiteral("HOST APP null")));
    EXPECT_FALSE(run.out.contains(QStringLiteral("HOST WINDOW")));
}

TEST(HostStart, WrongTokenInTheDisplayStationTitlesTheBoxWithDisplay)
{
    QTemporaryDir home;
    HostRun run(home, "OrvaneTestHost", {"--token", "1", "--product", "TokenProduct", "--display"});
    ASSERT_TRUE(run.finish());
    EXPECT_TRUE(run.out.contains(QStringLiteral("MESSAGEBOX TokenProduct_Display|"))) << qPrintable(run.out);
    EXPECT_TRUE(run.out.contains(QStringLiteral("HOST APP null")));
}

TEST(HostStart, ReleaseDeletesSingletonsNewestFirstAndTheProviderLast)
{
    QTemporaryDir home;
    HostRun run(home, "OrvaneTestHost", {"--product", "ReleaseProduct", "--quit-after", "300"});
    ASSERT_TRUE(run.finish());
    EXPECT_EQ(run.exitCode(), 0);
    EXPECT_TRUE(run.out.contains(QStringLiteral("HOST RELEASED")));
    QStringList order = releaseOrder(run.err);
    ASSERT_GE(order.size(), 5) << qPrintable(run.err);
    // What the window's initialisation made goes first, then the window.
    const int window = order.indexOf(QStringLiteral("OrvaneWindow"));
    ASSERT_GE(window, 0);
    EXPECT_EQ(order.mid(0, window), QStringList{QStringLiteral("OvSystemShutDown")});
    EXPECT_EQ(order.last(), QStringLiteral("OrvaneDllProvider"));
    // The early singletons go in the reverse of their creation order.
    const int update = order.indexOf(QStringLiteral("OvUpdateManager"));
    const int log = order.indexOf(QStringLiteral("OvLogMsgManage"));
    const int shortcuts = order.indexOf(QStringLiteral("OvShortCutManager"));
    ASSERT_GE(update, 0);
    EXPECT_LT(update, log);
    EXPECT_LT(log, shortcuts);
    EXPECT_EQ(order.removeDuplicates(), 0);
}

TEST(HostStart, SecondInstanceHandsItsProjectFileToTheFirstAndEnds)
{
    QTemporaryDir home;
    const QString project = home.path() + QStringLiteral("/show.Y4");
    QFile file(project);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    HostRun first(home, "OrvaneTestHost", {"--product", "HandOver", "--quit-after", "6000"});
    ASSERT_TRUE(first.waitForOutput(QStringLiteral("HOST WINDOW created"))) << qPrintable(first.err);

    HostRun second(home, "OrvaneTestHost", {"--product", "HandOver", "--", project});
    ASSERT_TRUE(second.finish());
    EXPECT_TRUE(second.out.contains(QStringLiteral("HOST APP null"))) << qPrintable(second.out);
    EXPECT_EQ(second.exitCode(), 0);

    ASSERT_TRUE(first.finish());
    EXPECT_TRUE(first.err.contains(QStringLiteral("Open project requested: ") + QFileInfo(project).absoluteFilePath()))
        << qPrintable(first.err);
}

TEST(HostStart, HandOverOfAMissingOrForeignFileOnlyRaisesTheWindow)
{
    QTemporaryDir home;
    const QString notProject = home.path() + QStringLiteral("/notes.txt");
    QFile file(notProject);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    HostRun first(home, "OrvaneTestHost", {"--product", "HandOverNone", "--quit-after", "6000"});
    ASSERT_TRUE(first.waitForOutput(QStringLiteral("HOST WINDOW created")));
    HostRun missing(home, "OrvaneTestHost", {"--product", "HandOverNone", "--", home.path() + "/gone.y4"});
    ASSERT_TRUE(missing.finish());
    HostRun foreign(home, "OrvaneTestHost", {"--product", "HandOverNone", "--", notProject});
    ASSERT_TRUE(foreign.finish());
    EXPECT_TRUE(missing.out.contains(QStringLiteral("HOST APP null")));
    EXPECT_TRUE(foreign.out.contains(QStringLiteral("HOST APP null")));

    ASSERT_TRUE(first.finish());
    EXPECT_EQ(first.err.count(QStringLiteral("Command line handed over")), 2) << qPrintable(first.err);
    EXPECT_FALSE(first.err.contains(QStringLiteral("Open project requested")));
}

TEST(HostStart, DisplayStationDoesNotStartWhileTheMainProgramRuns)
{
    QTemporaryDir home;
    HostRun main(home, "OrvaneTestHost", {"--product", "Shared", "--quit-after", "6000"});
    ASSERT_TRUE(main.waitForOutput(QStringLiteral("HOST WINDOW created")));
    HostRun display(home, "OrvaneTestHost", {"--product", "Shared", "--display"});
    ASSERT_TRUE(display.finish());
    EXPECT_TRUE(display.out.contains(QStringLiteral("HOST APP null"))) << qPrintable(display.out);
}

TEST(HostStart, AfterACrashTheNextStartBecomesTheFirstInstance)
{
    QTemporaryDir home;
    {
        HostRun crashed(home, "OrvaneTestHost", {"--product", "Crash"});
        ASSERT_TRUE(crashed.waitForOutput(QStringLiteral("HOST WINDOW created")));
        crashed.process.kill();
        crashed.finish();
    }
    HostRun next(home, "OrvaneTestHost", {"--product", "Crash", "--quit-after", "200"});
    ASSERT_TRUE(next.finish());
    EXPECT_TRUE(next.out.contains(QStringLiteral("HOST WINDOW created"))) << qPrintable(next.out + next.err);
}

TEST(HostStart, HungShutDownIsEndedByTheWatchdogWithAFailureCode)
{
    QTemporaryDir home;
    HostRun run(home, "OrvaneTestHost", {"--product", "Hang", "--quit-after", "100", "--stall", "15000"});
    ASSERT_TRUE(run.finish(30000));
    EXPECT_EQ(run.process.exitStatus(), QProcess::NormalExit);
    // A forced end is not a clean shut-down and must not look like one.
    EXPECT_NE(run.exitCode(), 0);
    EXPECT_TRUE(run.err.contains(QStringLiteral("exit watchdog ends the process"))) << qPrintable(run.err);
    EXPECT_FALSE(run.out.contains(QStringLiteral("HOST RELEASED")));
}

TEST(HostStart, OrvaneStartsItsMainWindow)
{
    QTemporaryDir home;
    HostRun run(home, "Orvane", {});
    QElapsedTimer timer;
    timer.start();
    while (!run.err.contains(QStringLiteral("Main window initialised")) && timer.elapsed() < 20000) {
        run.process.waitForReadyRead(100);
        run.err += QString::fromUtf8(run.process.readAllStandardError());
        ASSERT_EQ(run.process.state(), QProcess::Running) << qPrintable(run.err);
    }
    EXPECT_TRUE(run.err.contains(QStringLiteral("Main window initialised"))) << qPrintable(run.err);
}

TEST(HostStart, EnglishSystemsGetTheEnglishTexts)
{
    QTemporaryDir home;
    HostRun run(home, "OrvaneTestHost", {"--token", "1", "--product", "English"}, QStringLiteral("en_US.UTF-8"));
    ASSERT_TRUE(run.finish());
    EXPECT_TRUE(run.out.contains(
        QStringLiteral("MESSAGEBOX English|The library version does not match; the program cannot start!")))
        << qPrintable(run.out);
}
