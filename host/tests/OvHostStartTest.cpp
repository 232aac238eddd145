// Start-up and release of the real library through the host programs, one
// process per start (the application object exists once per process).
#include "support/OvTestPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <functional>

#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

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
            const QString &locale = QStringLiteral("zh_CN.UTF-8"), bool developerLines = true,
            const QString &workingFolder = QString(), const QMap<QString, QString> &environment = {},
            const QStringList &launcher = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/cache"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path() + QStringLiteral("/run"));
        env.insert(QStringLiteral("TMPDIR"), home.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (developerLines)
            env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("Orvane.debug=true"));
        else
            env.remove(QStringLiteral("QT_LOGGING_RULES"));
        env.insert(QStringLiteral("LC_ALL"), locale);
        QDir().mkpath(home.path() + QStringLiteral("/run"));
        // The test's own variables; an empty value unsets one.
        for (auto entry = environment.cbegin(); entry != environment.cend(); ++entry) {
            if (entry.value().isEmpty())
                env.remove(entry.key());
            else
                env.insert(entry.key(), entry.value());
        }
        process.setProcessEnvironment(env);
        if (!workingFolder.isEmpty())
            process.setWorkingDirectory(workingFolder);
        // A launcher (a program and its arguments) runs the program, as a
        // shell in a mount namespace of its own does.
        QStringList command = launcher + QStringList{programPath(program)} + arguments;
        process.start(command.takeFirst(), command);
    }
    ~HostRun()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    // Waits until stdout holds the text; false after the time-out (long: a
    // loaded machine starts the program slowly).
    bool waitForOutput(const QString &text, int timeoutMs = 60000)
    {
        return waitFor([&] { return out.contains(text); }, timeoutMs);
    }
    // Waits until what the program wrote satisfies `done`; false after the
    // time-out or when the program ended without it.
    bool waitFor(const std::function<bool()> &done, int timeoutMs = 60000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < timeoutMs && process.state() != QProcess::NotRunning) {
            process.waitForReadyRead(100);
            read();
        }
        read();
        return done();
    }
    // Ends a program started without a time to quit, the way a terminal's
    // interrupt does, once the test saw what it waited for.
    bool terminate()
    {
        if (process.state() == QProcess::Running)
            ::kill(pid_t(process.processId()), SIGTERM);
        return finish();
    }
    bool finish(int timeoutMs = 60000)
    {
        const bool done = process.waitForFinished(timeoutMs);
        read();
        return done;
    }
    int exitCode() const { return process.exitCode(); }
    // Takes in what the program wrote so far.
    void read()
    {
        out += QString::fromUtf8(process.readAllStandardOutput());
        err += QString::fromUtf8(process.readAllStandardError());
    }

    QProcess process;
    QString out;
    QString err;
};

// A small project document the start-up check accepts.
void writeProject(const QString &path, const QByteArray &content = QByteArray())
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content.isNull() ? QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                             "<Project product=\"Orvane\" guid=\"{5D1C}\" project_type=\"1\"/>\n")
                                : content);
}

// Everything the program wrote to its log files under the test's home.
QString logFilesOf(const QTemporaryDir &home)
{
    QString logs;
    QDirIterator files(home.path() + QStringLiteral("/data"), {QStringLiteral("*.log")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly))
            logs += QString::fromUtf8(file.readAll());
    }
    return logs;
}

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
    // What the program editing area's canvas editors made for the stages
    // the host installed once the window was made goes first, then the
    // stage manager they were installed into, then what the window's
    // initialisation made (the central-control manager its device start-up
    // loads last, its external inputs: the invoker, the MIDI input,
    // the LTC input, the OSC input, the MIDI output, the OSC bindings, the
    // pre-plan group follower, the Art-Net input and bindings and the MIDI
    // bindings, in that order; the start page's templates make the template
    // manager, and the new project's recording settings their store), then
    // the window. The switch detector and the MIDI time-code
    // sender are made with the editing area, whose black button and time-code
    // read-out follow them, before the templates.
    const int window = order.indexOf(QStringLiteral("OrvaneWindow"));
    ASSERT_GE(window, 0);
    EXPECT_EQ(order.mid(0, window),
              (QStringList{QStringLiteral("OvRenderCutController"), QStringLiteral("OvIdentityManager"),
                           QStringLiteral("OvStageManager"), QStringLiteral("OvCentralControlManager"),
                           QStringLiteral("OvSystemShutDown"),
                           QStringLiteral("OvMidiExtrnalControlManager"), QStringLiteral("OvDmxManager"),
                           QStringLiteral("OvDmx"), QStringLiteral("OvPreplanGroupFollower"),
                           QStringLiteral("OvOscManager"), QStringLiteral("OvMidiOut"), QStringLiteral("OvOsc"),
                           QStringLiteral("OvAudioIn"), QStringLiteral("OvMidiIn"),
                           QStringLiteral("OvExternalControlInvoker"), QStringLiteral("OvTemplateManager"),
                           QStringLiteral("OvVideoRecordManager"), QStringLiteral("OvMidiTimeCodeSender"),
                           QStringLiteral("OvSwitchDetector")}))
        << qPrintable(order.join(QLatin1Char(',')));
    EXPECT_EQ(order.last(), QStringLiteral("OrvaneDllProvider"));
    // The user-operation facade is made at start-up after the project
    // manager whose operations it hands on, and goes before it.
    const int facade = order.indexOf(QStringLiteral("OvUserCallerImpl"));
    EXPECT_GE(facade, 0) << qPrintable(order.join(QLatin1Char(' ')));
    EXPECT_LT(facade, order.indexOf(QStringLiteral("OvProjectManager"))) << qPrintable(order.join(QLatin1Char(' ')));
    // The media kinds' registrations made the global initialiser while the
    // library loaded, right after the provider.
    EXPECT_EQ(order.value(order.size() - 2), QStringLiteral("OvGlobalInitializer"));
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
    writeProject(project);

    // The first instance runs until the test ends it: on a loaded machine
    // the second may take many seconds to start.
    HostRun first(home, "OrvaneTestHost", {"--product", "HandOver"});
    ASSERT_TRUE(first.waitForOutput(QStringLiteral("HOST WINDOW created"))) << qPrintable(first.err);

    HostRun second(home, "OrvaneTestHost", {"--product", "HandOver", "--", project});
    ASSERT_TRUE(second.finish());
    EXPECT_TRUE(second.out.contains(QStringLiteral("HOST APP null"))) << qPrintable(second.out);
    EXPECT_EQ(second.exitCode(), 0);

    const QString requested = QStringLiteral("Open project requested: ") + QFileInfo(project).absoluteFilePath();
    EXPECT_TRUE(first.waitFor([&] { return first.err.contains(requested); })) << qPrintable(first.err);
    ASSERT_TRUE(first.terminate());
}

// Without XDG_RUNTIME_DIR each start finds its socket folder under its own
// temporary folder, which two starts need not share: the lock in the
// settings folder still leads the second start to the first.
TEST(HostStart, WithoutARuntimeFolderASecondStartStillHandsItsProjectToTheFirst)
{
    QTemporaryDir home;
    const QString project = home.path() + QStringLiteral("/show.y4");
    writeProject(project);
    const auto withoutRuntime = [&home](const char *temporary) {
        const QString folder = home.path() + QLatin1Char('/') + QLatin1String(temporary);
        QDir().mkpath(folder);
        return QMap<QString, QString>{{QStringLiteral("XDG_RUNTIME_DIR"), QString()}, {QStringLiteral("TMPDIR"), folder}};
    };
    HostRun first(home, "OrvaneTestHost", {"--product", "NoRuntime"}, QStringLiteral("zh_CN.UTF-8"), true, QString(),
                  withoutRuntime("tmp-first"));
    ASSERT_TRUE(first.waitForOutput(QStringLiteral("HOST WINDOW created"))) << qPrintable(first.err);

    HostRun second(home, "OrvaneTestHost", {"--product", "NoRuntime", "--", project}, QStringLiteral("zh_CN.UTF-8"),
                   true, QString(), withoutRuntime("tmp-second"));
    ASSERT_TRUE(second.finish());
    EXPECT_TRUE(second.out.contains(QStringLiteral("HOST APP null"))) << qPrintable(second.out + second.err);
    EXPECT_EQ(second.exitCode(), 0);
    const QString requested = QStringLiteral("Open project requested: ") + QFileInfo(project).absoluteFilePath();
    EXPECT_TRUE(first.waitFor([&] { return first.err.contains(requested); })) << qPrintable(first.err);
    ASSERT_TRUE(first.terminate());

    // Once the first has gone, its lock is no one's: the next start is the first.
    HostRun third(home, "OrvaneTestHost", {"--product", "NoRuntime"}, QStringLiteral("zh_CN.UTF-8"), true, QString(),
                  withoutRuntime("tmp-second"));
    EXPECT_TRUE(third.waitForOutput(QStringLiteral("HOST WINDOW created"))) << qPrintable(third.err);
    ASSERT_TRUE(third.terminate());
}

// A home on a disk that is full, or mounted read-only: the program starts,
// says in the window that settings, logs and the recent list cannot be
// saved, and compiles shaders without Mesa's disk cache rather than die of
// SIGBUS writing it. The home is a small file system of the program's own
// mount namespace.
TEST(HostStart, AFullOrReadOnlyHomeIsToldAtStartAndTheProgramRuns)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to mount a small home in a namespace of its own";
    struct Case
    {
        const char *name;
        const char *afterFilling;
    };
    for (const Case &c : {Case{"full", ""}, Case{"read-only", "mount -o remount,ro \"$0\" && "}}) {
        QTemporaryDir home;
        const QString small = home.path() + QStringLiteral("/small");
        QDir().mkpath(small);
        const QString script = QStringLiteral("mount -t tmpfs -o size=512k tmpfs \"$0\" && "
                                              "mkdir -p \"$0/config\" \"$0/data\" \"$0/cache\" && "
                                              "(head -c 2000000 /dev/zero > \"$0/fill\" 2>/dev/null; true) && ")
                               + QLatin1String(c.afterFilling) + QStringLiteral("exec \"$@\"");
        const QStringList launcher{QStringLiteral("unshare"), QStringLiteral("-m"), QStringLiteral("--propagation"),
                                   QStringLiteral("private"), QStringLiteral("sh"), QStringLiteral("-c"), script, small};
        const QMap<QString, QString> folders{{QStringLiteral("XDG_CONFIG_HOME"), small + QStringLiteral("/config")},
                                             {QStringLiteral("XDG_DATA_HOME"), small + QStringLiteral("/data")},
                                             {QStringLiteral("XDG_CACHE_HOME"), small + QStringLiteral("/cache")},
                                             {QStringLiteral("MESA_SHADER_CACHE_DIR"), small + QStringLiteral("/cache")},
                                             {QStringLiteral("HOME"), small}};
        HostRun run(home, "OrvaneTestHost", {"--product", "SmallHome"}, QStringLiteral("zh_CN.UTF-8"), true, QString(),
                    folders, launcher);
        ASSERT_TRUE(run.waitForOutput(QStringLiteral("HOST WINDOW created"))) << c.name << "\n" << qPrintable(run.err);
        EXPECT_TRUE(run.waitFor([&] { return run.err.contains(QStringLiteral("Status: 磁盘已满或只读，无法保存")); }))
            << c.name << "\n" << qPrintable(run.err);
        for (const char *what : {"设置", "日志", "最近工程列表"})
            EXPECT_TRUE(run.err.contains(QStringLiteral("Status: ")) && run.err.contains(QString::fromUtf8(what)))
                << c.name << ": " << what;
        EXPECT_TRUE(run.err.contains(QStringLiteral("shaders are compiled without a disk cache"))) << c.name;
        ASSERT_TRUE(run.terminate()) << c.name;
    }
}

TEST(HostStart, HandOverOfAMissingOrForeignFileOnlyRaisesTheWindow)
{
    QTemporaryDir home;
    const QString notProject = home.path() + QStringLiteral("/notes.txt");
    QFile file(notProject);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    HostRun first(home, "OrvaneTestHost", {"--product", "HandOverNone"});
    ASSERT_TRUE(first.waitForOutput(QStringLiteral("HOST WINDOW created")));
    HostRun missing(home, "OrvaneTestHost", {"--product", "HandOverNone", "--", home.path() + "/gone.y4"});
    ASSERT_TRUE(missing.finish());
    HostRun foreign(home, "OrvaneTestHost", {"--product", "HandOverNone", "--", notProject});
    ASSERT_TRUE(foreign.finish());
    EXPECT_TRUE(missing.out.contains(QStringLiteral("HOST APP null")));
    EXPECT_TRUE(foreign.out.contains(QStringLiteral("HOST APP null")));

    EXPECT_TRUE(first.waitFor([&] { return first.err.count(QStringLiteral("Command line handed over")) >= 2; }))
        << qPrintable(first.err);
    ASSERT_TRUE(first.terminate());
    EXPECT_EQ(first.err.count(QStringLiteral("Command line handed over")), 2) << qPrintable(first.err);
    EXPECT_FALSE(first.err.contains(QStringLiteral("Open project requested")));
}

TEST(HostStart, DisplayStationDoesNotStartWhileTheMainProgramRuns)
{
    QTemporaryDir home;
    HostRun main(home, "OrvaneTestHost", {"--product", "Shared"});
    ASSERT_TRUE(main.waitForOutput(QStringLiteral("HOST WINDOW created")));
    HostRun display(home, "OrvaneTestHost", {"--product", "Shared", "--display"});
    ASSERT_TRUE(display.finish());
    EXPECT_TRUE(display.out.contains(QStringLiteral("HOST APP null"))) << qPrintable(display.out);
    EXPECT_EQ(main.process.state(), QProcess::Running) << "the main program still ran meanwhile";
    ASSERT_TRUE(main.terminate());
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
    ASSERT_TRUE(run.finish());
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
    ASSERT_TRUE(run.process.waitForStarted(20000));   // a loaded machine may take a while
    QElapsedTimer timer;
    timer.start();
    while (!run.err.contains(QStringLiteral("Main window initialised")) && timer.elapsed() < 90000) {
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

TEST(HostStart, AMissingOrDamagedProjectFromTheCommandLineOrAHandOverIsReportedNotOpened)
{
    QTemporaryDir home;
    const QString missing = home.path() + QStringLiteral("/gone.y4");
    const QString damaged = home.path() + QStringLiteral("/torn.y4");
    writeProject(damaged, "<?xml version=\"1.0\"?>\n<Project guid=\"{1}\"><Programs>");
    // 120,000 attributes on one element: refused by the bounded check in
    // one scan, with its reason in the box.
    const QString wide = home.path() + QStringLiteral("/wide.y4");
    QByteArray attributes = "<?xml version=\"1.0\"?>\n<Project guid=\"{1}\"";
    for (int i = 0; i < 120000; ++i)
        attributes += " a" + QByteArray::number(i) + "=\"1\"";
    writeProject(wide, attributes + "/>");

    HostRun first(home, "OrvaneTestHost", {"--product", "Checked", "--", damaged});
    ASSERT_TRUE(first.waitForOutput(QStringLiteral("HOST WINDOW created"))) << qPrintable(first.err);
    HostRun second(home, "OrvaneTestHost", {"--product", "Checked", "--", missing});
    ASSERT_TRUE(second.finish());
    EXPECT_TRUE(second.out.contains(QStringLiteral("HOST APP null"))) << qPrintable(second.out);
    EXPECT_TRUE(first.waitForOutput(QStringLiteral("工程文件不存在！\n") + missing)) << qPrintable(first.out);
    HostRun third(home, "OrvaneTestHost", {"--product", "Checked", "--", damaged});
    ASSERT_TRUE(third.finish());
    EXPECT_TRUE(first.waitFor([&] { return first.out.count(QStringLiteral("DIALOG ")) >= 3; })) << qPrintable(first.out);
    HostRun fourth(home, "OrvaneTestHost", {"--product", "Checked", "--", wide});
    ASSERT_TRUE(fourth.finish());
    EXPECT_TRUE(first.waitFor([&] { return first.out.count(QStringLiteral("DIALOG ")) >= 4; })) << qPrintable(first.out);
    ASSERT_TRUE(first.terminate());

    // One box for the command line, one per hand-over, each naming the file.
    const QStringList boxes = first.out.split(QStringLiteral("DIALOG ")).mid(1);
    ASSERT_EQ(boxes.size(), 4) << qPrintable(first.out);
    EXPECT_TRUE(boxes.at(0).contains(QStringLiteral("打开工程|工程文件已损坏，无法打开！\n") + damaged)) << qPrintable(boxes.at(0));
    EXPECT_TRUE(boxes.at(1).contains(QStringLiteral("工程文件不存在！\n") + missing)) << qPrintable(boxes.at(1));
    EXPECT_TRUE(boxes.at(2).contains(QStringLiteral("工程文件已损坏，无法打开！\n") + damaged)) << qPrintable(boxes.at(2));
    EXPECT_TRUE(boxes.at(3).contains(QStringLiteral("工程文件已损坏，无法打开！\n") + wide)) << qPrintable(boxes.at(3));
    EXPECT_TRUE(boxes.at(3).contains(QStringLiteral("more than 1024 attributes"))) << qPrintable(boxes.at(3));
    EXPECT_FALSE(first.err.contains(QStringLiteral("Open project requested"))) << qPrintable(first.err);
}

TEST(HostStart, ARelativeProjectPathIsFoundInTheFolderOfTheSecondStart)
{
    QTemporaryDir home;
    const QString firstFolder = home.path() + QStringLiteral("/first");
    const QString secondFolder = home.path() + QStringLiteral("/second");
    QDir().mkpath(firstFolder);
    writeProject(secondFolder + QStringLiteral("/shows/night.y4"));
    writeProject(firstFolder + QStringLiteral("/shows/night.y4"));   // the wrong one

    HostRun first(home, "OrvaneTestHost", {"--product", "Relative"},
                  QStringLiteral("zh_CN.UTF-8"), true, firstFolder);
    ASSERT_TRUE(first.waitForOutput(QStringLiteral("HOST WINDOW created"))) << qPrintable(first.err);
    HostRun second(home, "OrvaneTestHost", {"--product", "Relative", "--", "shows/night.y4"},
                   QStringLiteral("zh_CN.UTF-8"), true, secondFolder);
    ASSERT_TRUE(second.finish());
    EXPECT_TRUE(second.out.contains(QStringLiteral("HOST APP null"))) << qPrintable(second.out);
    const QString requested = QStringLiteral("Open project requested: ") + secondFolder + QStringLiteral("/shows/night.y4");
    EXPECT_TRUE(first.waitFor([&] { return first.err.contains(requested); })) << qPrintable(first.err);
    ASSERT_TRUE(first.terminate());
}

TEST(HostStart, TheInstanceSocketLivesInTheUsersPrivateRuntimeFolder)
{
    QTemporaryDir home;
    const QString runtime = home.path() + QStringLiteral("/run");
    HostRun first(home, "OrvaneTestHost", {"--product", "Private"});
    ASSERT_TRUE(first.waitForOutput(QStringLiteral("HOST WINDOW created"))) << qPrintable(first.err);
    struct stat info {};
    ASSERT_EQ(::lstat(QFile::encodeName(runtime + QStringLiteral("/Private5127webengine")).constData(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    ASSERT_EQ(::lstat(QFile::encodeName(runtime).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, mode_t(0700)) << "the runtime folder was left open to others";
    // Nothing in the shared temporary folder.
    EXPECT_TRUE(QDir(home.path()).entryList({QStringLiteral("Private*")}, QDir::AllEntries | QDir::System).isEmpty());
    ASSERT_TRUE(first.terminate());
}

TEST(HostStart, ASocketOfAnotherUserIsToldNothingAndTheStartRunsOnItsOwn)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run a server as another user";
    QTemporaryDir home;
    const QString runtime = home.path() + QStringLiteral("/run");
    QDir().mkpath(runtime);
    // The other user's server binds in a folder it may write to; the socket
    // is then moved to where this user's instance listens.
    char staging[] = "/tmp/ov-foreign-XXXXXX";
    ASSERT_NE(::mkdtemp(staging), nullptr);
    ::chmod(staging, 0777);
    const QByteArray bound = QByteArray(staging) + "/s";
    int ready[2];
    int received[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(received), 0);
    const pid_t server = ::fork();
    ASSERT_GE(server, 0);
    if (server == 0) {
        // Only system calls from here on: this is a fork of a threaded process.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, bound.constData(), sizeof address.sun_path - 1);
        if (::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || ::listen(listener, 4) != 0)
            ::_exit(3);
        if (::write(ready[1], "r", 1) != 1)
            ::_exit(4);
        for (;;) {
            const int client = ::accept(listener, nullptr, nullptr);
            if (client < 0)
                continue;
            char buffer[4096];
            ssize_t got;
            while ((got = ::read(client, buffer, sizeof buffer)) > 0) {
                if (::write(received[1], buffer, size_t(got)) != got)
                    ::_exit(5);
            }
            ::close(client);
        }
    }
    // Stops the other user's server on every way out of the test, also a
    // failed assertion: left running, it would keep the test's output open.
    struct StopServer
    {
        pid_t pid;
        ~StopServer()
        {
            if (pid > 0) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
            }
        }
    } stopServer{server};
    ::close(ready[1]);
    ::close(received[1]);
    char listening = 0;
    ASSERT_EQ(::read(ready[0], &listening, 1), 1);
    const QString squatted = runtime + QStringLiteral("/Foreign5127webengine");
    ASSERT_EQ(::rename(bound.constData(), QFile::encodeName(squatted).constData()), 0);

    const QString project = home.path() + QStringLiteral("/secret-show.y4");
    writeProject(project);
    HostRun start(home, "OrvaneTestHost", {"--product", "Foreign", "--quit-after", "300", "--", project});
    ASSERT_TRUE(start.finish());
    ::kill(server, SIGKILL);
    ::waitpid(server, nullptr, 0);
    stopServer.pid = 0;
    ::rmdir(staging);
    QByteArray leaked;
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(received[0], buffer, sizeof buffer)) > 0)
        leaked.append(buffer, int(got));
    ::close(received[0]);
    ::close(ready[0]);

    EXPECT_TRUE(leaked.isEmpty()) << "the other user's server received " << leaked.size() << " bytes";
    EXPECT_TRUE(start.err.contains(QStringLiteral("runs as another user"))) << qPrintable(start.err);
    EXPECT_TRUE(start.out.contains(QStringLiteral("HOST WINDOW created"))) << qPrintable(start.out + start.err);
    EXPECT_TRUE(start.err.contains(QStringLiteral("Open project requested: ") + project)) << qPrintable(start.err);
}

TEST(HostStart, WarningsReachTheLogFileAndDeveloperLinesStayOffTheTerminal)
{
    QTemporaryDir home;
    const QString absent = home.path() + QStringLiteral("/absent.y4");
    HostRun run(home, "OrvaneTestHost", {"--product", "Logs", "--quit-after", "300", "--", absent},
                QStringLiteral("zh_CN.UTF-8"), false);
    ASSERT_TRUE(run.finish());
    EXPECT_EQ(run.exitCode(), 0);
    for (const char *noise : {"OvMsgEngine!", "Delete Singleton", "Unknown property"})
        EXPECT_FALSE(run.err.contains(QLatin1String(noise))) << noise << "\n" << qPrintable(run.err);
    EXPECT_TRUE(run.err.contains(QStringLiteral("Project not opened"))) << qPrintable(run.err);

    const QString logs = logFilesOf(home);
    EXPECT_TRUE(logs.contains(QStringLiteral("\t警告\t全局\tOrvane\tProject not opened: ") + absent)) << qPrintable(logs);
    EXPECT_TRUE(logs.contains(QStringLiteral("######^_^ END ^_^#######"))) << qPrintable(logs);
}

TEST(HostStart, ATerminationSignalClosesTheProgramAsQuittingDoes)
{
    QTemporaryDir home;
    HostRun run(home, "OrvaneTestHost", {"--product", "Signalled"});
    ASSERT_TRUE(run.waitForOutput(QStringLiteral("HOST WINDOW created"))) << qPrintable(run.err);
    ASSERT_EQ(::kill(pid_t(run.process.processId()), SIGTERM), 0);
    ASSERT_TRUE(run.finish());
    EXPECT_EQ(run.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0);
    EXPECT_TRUE(run.out.contains(QStringLiteral("HOST APP deleted"))) << qPrintable(run.out + run.err);
    // The instance socket went with it, and the log was ended.
    EXPECT_FALSE(QFileInfo::exists(home.path() + QStringLiteral("/run/Signalled5127webengine")));
    const QString logs = logFilesOf(home);
    EXPECT_TRUE(logs.trimmed().endsWith(QStringLiteral("######^_^ END ^_^#######"))) << qPrintable(logs);
}

namespace {

// What a "--project" command answered, from the host's stdout.
QString projectAnswer(const QString &out, const QString &command)
{
    const QString marker = QStringLiteral("PROJECT ") + command + QLatin1Char(' ');
    const int at = out.lastIndexOf(marker);
    return at < 0 ? QString() : out.mid(at + marker.size()).section(QLatin1Char('\n'), 0, 0);
}

int runTool(const QString &program, const QStringList &arguments, QString *output = nullptr)
{
    QProcess tool;
    tool.start(program, arguments);
    tool.waitForFinished(60000);
    if (output)
        *output = QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError());
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

} // namespace

TEST(HostProject, OneProcessSavesAProjectAndAnotherOpensItWithEqualPacks)
{
    QTemporaryDir home;
    const QString project = home.path() + QStringLiteral("/shows/show.y4");
    QDir().mkpath(home.path() + QStringLiteral("/shows"));
    const QString picture = QStringLiteral("{0A1B2C3D-0000-4000-8000-00000000BEEF}");
    // A picture in the media library, made by ffmpeg.
    const QString media = home.path() + QStringLiteral("/shows/stage.png");
    ASSERT_EQ(runTool("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "testsrc=size=320x180", "-frames:v", "1", media}), 0);
    QString digest;
    {
        HostRun saver(home, "OrvaneTestHost",
                      {"--project", "create=" + project, "--project", "media=" + media, "--project",
                       "image=" + picture, "--project", "save", "--project", "digest", "--quit-after", "60000", "--"});
        ASSERT_TRUE(saver.waitForOutput(QStringLiteral("PROJECT digest "))) << qPrintable(saver.out + saver.err);
        EXPECT_EQ(projectAnswer(saver.out, "save"), "true");
        digest = projectAnswer(saver.out, "digest");
    }
    ASSERT_FALSE(digest.isEmpty());

    QString said;
    EXPECT_EQ(runTool("xmllint", {"--noout", project}, &said), 0) << qPrintable(said);
    QFile saved(project);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("stage.png")) << "the library's picture is in the file";
    QDirIterator thumbnails(home.path(), {picture + ".jpg"}, QDir::Files, QDirIterator::Subdirectories);
    ASSERT_TRUE(thumbnails.hasNext()) << "the picture is kept in the project's data folder";
    const QString thumbnail = thumbnails.next();
    EXPECT_TRUE(thumbnail.contains("/thumbnail/"));
    EXPECT_EQ(runTool("ffprobe", {"-v", "error", "-show_entries", "stream=codec_name,width,height", "-of", "csv=p=0",
                                  thumbnail},
                      &said),
              0);
    EXPECT_EQ(said.trimmed(), "mjpeg,96,54");

    HostRun opener(home, "OrvaneTestHost",
                   {"--project", "open=" + project, "--project", "digest", "--quit-after", "60000", "--"});
    ASSERT_TRUE(opener.waitForOutput(QStringLiteral("PROJECT digest "))) << qPrintable(opener.out + opener.err);
    EXPECT_EQ(projectAnswer(opener.out, "open"), "true");
    EXPECT_EQ(projectAnswer(opener.out, "digest"), digest) << "the opened project's pack equals the saved one";
}

TEST(HostProject, AfterAKillWithAutomaticBackupTheNextStartOffersRecoveryOnce)
{
    QTemporaryDir home;
    const QString project = home.path() + QStringLiteral("/show.y4");
    {
        HostRun first(home, "OrvaneTestHost",
                      {"--project", "setting=AutoBackup=true", "--project", "create=" + project, "--project", "save",
                       "--project", "setting=Volume=33", "--project", "backup", "--"});
        ASSERT_TRUE(first.waitForOutput(QStringLiteral("PROJECT backup "))) << qPrintable(first.out + first.err);
        ASSERT_EQ(projectAnswer(first.out, "backup"), "true");
        ::kill(pid_t(first.process.processId()), SIGKILL);
        first.finish();
    }
    const QString question = QStringLiteral("该工程上次未正常关闭，是否自动恢复?");
    for (int start = 0; start < 2; ++start) {
        HostRun next(home, "OrvaneTestHost", {"--project", "open=" + project, "--quit-after", "60000", "--"});
        ASSERT_TRUE(next.waitForOutput(QStringLiteral("PROJECT open "))) << qPrintable(next.out + next.err);
        EXPECT_EQ(projectAnswer(next.out, "open"), "true");
        EXPECT_EQ(next.out.count(question), start == 0 ? 1 : 0) << "start " << start << qPrintable(next.out);
    }
}

// The Window menu's panel entries, asked and run on the real work page the
// way the title bar's menu does: a panel entry is marked while its panel is
// open and closes or reopens it; an entry of a panel not built shows disabled.
TEST(HostWorkPage, WindowMenuPanelEntriesCloseAndReopenTheirPanels)
{
    QTemporaryDir home;
    HostRun run(home, "OrvaneTestHost",
                {"--window-menu", "513", "--window-menu", "513", "--window-menu", "516", "--window-menu", "514",
                 "--window-menu", "524", "--window-menu", "524", "--window-menu", "530", "--quit-after", "60000", "--"});
    ASSERT_TRUE(run.waitForOutput(QStringLiteral("WINDOWMENU 530 0 0 0\nWINDOWMENU 530 0 0 0\n")))
        << qPrintable(run.out + run.err);
    QStringList lines = run.out.split(QLatin1Char('\n')).filter(QStringLiteral("WINDOWMENU "));
    const QStringList expected = {
        "WINDOWMENU 513 1 1 1", "WINDOWMENU 513 1 1 0",   // media library closed
        "WINDOWMENU 513 1 1 0", "WINDOWMENU 513 1 1 1",   // and opened again
        "WINDOWMENU 516 1 1 1", "WINDOWMENU 516 1 1 0",   // properties closed
        "WINDOWMENU 514 1 1 1", "WINDOWMENU 514 1 1 0",   // pre-plan groups closed
        "WINDOWMENU 524 1 1 0", "WINDOWMENU 524 1 1 1",   // the make-video page opened
        "WINDOWMENU 524 1 1 1", "WINDOWMENU 524 1 1 0",   // and closed again
        "WINDOWMENU 530 0 0 0", "WINDOWMENU 530 0 0 0",   // not an entry of this menu
    };
    EXPECT_EQ(lines, expected);
}

// The program library and the time line, once closed in the layout, come
// back through their own Window menu entries.
TEST(HostWorkPage, WindowMenuReopensTheProgramLibraryAndTheTimeLine)
{
    QTemporaryDir home;
    HostRun run(home, "OrvaneTestHost",
                {"--window-menu", "519", "--window-menu", "519", "--window-menu", "520", "--window-menu", "520",
                 "--quit-after", "60000", "--"});
    ASSERT_TRUE(run.waitForOutput(QStringLiteral("WINDOWMENU 520 1 1 0\nWINDOWMENU 520 1 1 1\n")))
        << qPrintable(run.out + run.err);
    const QStringList lines = run.out.split(QLatin1Char('\n')).filter(QStringLiteral("WINDOWMENU "));
    const QStringList expected = {
        "WINDOWMENU 519 1 1 1", "WINDOWMENU 519 1 1 0",   // program library closed
        "WINDOWMENU 519 1 1 0", "WINDOWMENU 519 1 1 1",   // and opened again
        "WINDOWMENU 520 1 1 1", "WINDOWMENU 520 1 1 0",   // time line closed
        "WINDOWMENU 520 1 1 0", "WINDOWMENU 520 1 1 1",   // and opened again
    };
    EXPECT_EQ(lines, expected);
}

// The prize-draw panel waits closed for its Window menu entry ("抽奖"),
// which opens and closes it.
TEST(HostWorkPage, WindowMenuOpensAndClosesThePrizeDrawPanel)
{
    QTemporaryDir home;
    HostRun run(home, "OrvaneTestHost", {"--window-menu", "518", "--window-menu", "518", "--quit-after", "60000", "--"});
    ASSERT_TRUE(run.waitForOutput(QStringLiteral("WINDOWMENU 518 1 1 1\nWINDOWMENU 518 1 1 0\n")))
        << qPrintable(run.out + run.err);
    const QStringList lines = run.out.split(QLatin1Char('\n')).filter(QStringLiteral("WINDOWMENU "));
    const QStringList expected = {
        "WINDOWMENU 518 1 1 0", "WINDOWMENU 518 1 1 1",   // opened
        "WINDOWMENU 518 1 1 1", "WINDOWMENU 518 1 1 0",   // and closed again
    };
    EXPECT_EQ(lines, expected);
}
