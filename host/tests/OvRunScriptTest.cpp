// scripts/run.sh on a machine without a display: the program runs on a
// private X display that x11vnc serves on the loopback address only, what a
// real VNC client (gvnccapture) reads is what the display shows, and the
// script takes everything down with it when the program ends or the script is
// interrupted. Each test starts the script as a user would, in a fresh home.
#include "support/OvX11Screenshot.h"

#include "support/OvTestPaths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <iostream>

#include <gtest/gtest.h>

namespace {

constexpr int startTimeoutMs = 90000;

QString missingTool()
{
    for (const char *tool : {"bash", "Xvfb", "x11vnc", "xauth", "gvnccapture", "script"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            return QLatin1String(tool);
    }
    return QString();
}

constexpr int anyDisplay = -1;

// The first display number from `first` to 139 that no X server holds. Other
// programs on the machine may take it before the script does: see
// startOnFreeDisplay.
int freeDisplayNumber(int first)
{
    for (int n = first; n <= 139; ++n) {
        if (!QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))
            && !QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
            return n;
    }
    return -1;
}

struct ProcessEntry
{
    qint64 pid;
    char state;
    qint64 parent;
    QString name;
};

// "pid (name) state ppid ..." of /proc/<pid>/stat; the name may hold spaces.
bool readStat(qint64 pid, ProcessEntry *entry)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString line = QString::fromLocal8Bit(file.readAll());
    const int open = line.indexOf(QLatin1Char('('));
    const int close = line.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close < open)
        return false;
    const QStringList rest = line.mid(close + 2).split(QLatin1Char(' '));
    if (rest.size() < 2)
        return false;
    *entry = ProcessEntry{pid, rest.at(0).at(0).toLatin1(), rest.at(1).toLongLong(), line.mid(open + 1, close - open - 1)};
    return true;
}

QList<ProcessEntry> childrenOf(qint64 parent)
{
    QList<ProcessEntry> children;
    for (const QString &name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = name.toLongLong(&number);
        ProcessEntry entry{};
        if (number && readStat(pid, &entry) && entry.parent == parent)
            children.append(entry);
    }
    return children;
}

bool isRunning(qint64 pid)
{
    ProcessEntry entry{};
    return readStat(pid, &entry) && entry.state != 'Z';
}

// The process the lock file of an X display names; -1 without one.
qint64 displayLockHolder(int number)
{
    QFile lock(QStringLiteral("/tmp/.X%1-lock").arg(number));
    if (!lock.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    const qint64 pid = QString::fromLatin1(lock.readAll()).trimmed().toLongLong(&ok);
    return ok ? pid : 0;
}

// Every command line of every process, for looking for a secret in them.
QByteArray allCommandLines()
{
    QByteArray all;
    for (const QString &name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile file(QStringLiteral("/proc/%1/cmdline").arg(name));
        if (file.open(QIODevice::ReadOnly))
            all += file.readAll() + '\n';
    }
    return all;
}

bool acceptsConnections(const QHostAddress &address, int port)
{
    QTcpSocket socket;
    socket.connectToHost(address, quint16(port));
    return socket.waitForConnected(3000);
}

// Empty when what the VNC client saw is what the display shows, else what
// differs. The server paints the mouse pointer into the picture of a client
// that cannot draw it itself, and X leaves it out of its own screenshot, so
// the pointer's square is not compared.
QString difference(const QImage &seen, const OvTest::X11Screenshot &shown)
{
    if (seen.size() != shown.image.size())
        return QStringLiteral("size %1x%2 against %3x%4")
            .arg(seen.width()).arg(seen.height()).arg(shown.image.width()).arg(shown.image.height());
    const QRect pointer(shown.pointer - QPoint(32, 32), QSize(64, 64));
    const QImage a = seen.convertToFormat(QImage::Format_RGB32);
    const QImage b = shown.image.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    QString first;
    for (int y = 0; y < a.height(); ++y) {
        const auto *rowA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *rowB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if ((rowA[x] & 0xffffff) == (rowB[x] & 0xffffff) || pointer.contains(x, y))
                continue;
            if (count++ == 0)
                first = QStringLiteral("(%1,%2) %3 against %4").arg(x).arg(y)
                            .arg(rowA[x] & 0xffffff, 6, 16, QLatin1Char('0'))
                            .arg(rowB[x] & 0xffffff, 6, 16, QLatin1Char('0'));
        }
    }
    return count ? QStringLiteral("%1 pixels differ, first at %2").arg(count).arg(first) : QString();
}

// Every state each part of the display showed while it was watched. The VNC
// server copies the screen by polling it in 32 x 32 tiles, so a client may
// see a tile some moments old next to a newer one; but every tile it sees
// must be one the display really showed there. Stripes, swapped colours or a
// wrong pixel format match no past state.
class DisplayHistory
{
public:
    static constexpr int tile = 32;

    explicit DisplayHistory(std::function<OvTest::X11Screenshot()> shoot) : shoot(std::move(shoot)) {}

    void take() { add(shoot()); }
    void add(const OvTest::X11Screenshot &shot)
    {
        if (shot.image.isNull())
            return;
        latest = shot;
        const QVector<uint> prints = tilePrints(shot.image, shot.pointer);
        seenTiles.resize(prints.size());
        for (int i = 0; i < prints.size(); ++i)
            seenTiles[i].insert(prints.at(i));
    }
    // Empty when every tile of the picture is one the display showed, else
    // which tiles are not.
    QString unseenTiles(const QImage &picture) const
    {
        const QVector<uint> prints = tilePrints(picture, latest.pointer);
        if (prints.size() != seenTiles.size() || picture.size() != latest.image.size())
            return QStringLiteral("the picture is %1x%2").arg(picture.width()).arg(picture.height());
        const int columns = (picture.width() + tile - 1) / tile;
        QStringList unseen;
        for (int i = 0; i < prints.size(); ++i) {
            if (!seenTiles.at(i).contains(prints.at(i)))
                unseen << QStringLiteral("(%1,%2)").arg(i % columns * tile).arg(i / columns * tile);
        }
        return unseen.isEmpty() ? QString() : QStringLiteral("%1 tiles never shown, at %2").arg(unseen.size())
                                                                                            .arg(unseen.mid(0, 8).join(' '));
    }
    const OvTest::X11Screenshot &last() const { return latest; }

private:
    // One hash per tile of the picture's colours, the pointer's square blanked
    // (see difference).
    static QVector<uint> tilePrints(const QImage &image, QPoint pointer)
    {
        QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < rgb.height(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(rgb.scanLine(y));
            for (int x = 0; x < rgb.width(); ++x)
                row[x] = (qAbs(x - pointer.x()) < 32 && qAbs(y - pointer.y()) < 32) ? 0 : (row[x] & 0xffffff);
        }
        QVector<uint> prints;
        for (int top = 0; top < rgb.height(); top += tile) {
            for (int left = 0; left < rgb.width(); left += tile) {
                uint seed = 0;
                const int width = qMin(tile, rgb.width() - left);
                for (int y = top; y < qMin(top + tile, rgb.height()); ++y)
                    seed = qHashBits(rgb.constScanLine(y) + left * 4, size_t(width) * 4, seed);
                prints.append(seed);
            }
        }
        return prints;
    }

    std::function<OvTest::X11Screenshot()> shoot;
    QVector<QSet<uint>> seenTiles;
    OvTest::X11Screenshot latest;
};

bool isUniform(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const QRgb corner = rgb.pixel(0, 0);
    for (int y = 0; y < rgb.height(); y += 7) {
        for (int x = 0; x < rgb.width(); x += 7) {
            if (rgb.pixel(x, y) != corner)
                return false;
        }
    }
    return true;
}

// gvnccapture takes a VNC display number: the port less 5900.
QString vncAddress(int port)
{
    return QStringLiteral("127.0.0.1:%1").arg(port - 5900);
}

// One connection of gvnccapture without a terminal: it cannot answer a
// password question. Returns its exit code.
int capture(int port, const QString &file, const std::function<void()> &whileItRuns = {})
{
    QProcess client;
    client.setStandardInputFile(QProcess::nullDevice());
    client.start(QStringLiteral("gvnccapture"), {QStringLiteral("-q"), vncAddress(port), file});
    QElapsedTimer timer;
    timer.start();
    while (!client.waitForFinished(50) && timer.elapsed() < 60000) {
        if (whileItRuns)
            whileItRuns();
    }
    if (client.state() != QProcess::NotRunning) {
        client.kill();
        client.waitForFinished();
        return -1;
    }
    return client.exitStatus() == QProcess::NormalExit ? client.exitCode() : -1;
}

// Whether a process below `ancestor` reads a terminal with echo off: the
// client turns echo off after it asked for the password, discarding what was
// typed before, so the answer is sent only then.
bool echoIsOffBelow(qint64 ancestor)
{
    for (const ProcessEntry &child : childrenOf(ancestor)) {
        const QString input = QFileInfo(QStringLiteral("/proc/%1/fd/0").arg(child.pid)).symLinkTarget();
        if (input.startsWith(QStringLiteral("/dev/pts/"))) {
            const int fd = ::open(QFile::encodeName(input).constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
            termios modes{};
            const bool read = fd >= 0 && ::tcgetattr(fd, &modes) == 0;
            if (fd >= 0)
                ::close(fd);
            if (read && !(modes.c_lflag & ECHO))
                return true;
        }
        if (echoIsOffBelow(child.pid))
            return true;
    }
    return false;
}

// The same on a terminal (script(1) gives it one), answering its password
// question with `password`.
int captureWithPassword(int port, const QString &file, const QByteArray &password, QByteArray *said = nullptr)
{
    QProcess client;
    client.setProcessChannelMode(QProcess::MergedChannels);
    client.start(QStringLiteral("script"),
                 {QStringLiteral("-qec"),
                  QStringLiteral("gvnccapture -q %1 '%2'").arg(vncAddress(port), file), QStringLiteral("/dev/null")});
    QByteArray output;
    QElapsedTimer timer;
    timer.start();
    while (!output.contains("Password:") && client.state() != QProcess::NotRunning && timer.elapsed() < 60000) {
        client.waitForReadyRead(100);
        output += client.readAll();
    }
    while (!echoIsOffBelow(client.processId()) && client.state() != QProcess::NotRunning && timer.elapsed() < 60000)
        client.waitForReadyRead(20);
    client.write(password + '\n');
    const bool finished = client.waitForFinished(60000);
    output += client.readAll();
    if (said)
        *said = output;
    if (!finished) {
        client.kill();
        client.waitForFinished();
        return -1;
    }
    return client.exitStatus() == QProcess::NormalExit ? client.exitCode() : -1;
}

class RunScript
{
public:
    RunScript(const QTemporaryDir &home, int displayNumber)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "QT_QPA_PLATFORM", "QT_LOGGING_RULES",
                                 "OV_VNC_PASSWORD", "OV_VNC_PASSWORD_FILE"})
            env.remove(QLatin1String(name));
        const QString root = home.path();
        env.insert(QStringLiteral("HOME"), root);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), root + QStringLiteral("/cache"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/run"));
        env.insert(QStringLiteral("TMPDIR"), root);
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("zh_CN.UTF-8"));
        env.insert(QStringLiteral("OV_BUILD_DIR"), OvTest::buildDir());
        env.insert(QStringLiteral("OV_SKIP_BUILD"), QStringLiteral("1"));
        // Without a number the script lets the X server choose a free one.
        if (displayNumber != anyDisplay)
            env.insert(QStringLiteral("OV_DISPLAY_NUMBER"), QString::number(displayNumber));
        env.insert(QStringLiteral("OV_SCREEN_SIZE"), QStringLiteral("1280x800"));
        QDir().mkpath(root + QStringLiteral("/run"));
        ::chmod(QFile::encodeName(root + QStringLiteral("/run")).constData(), 0700);
        runtimeFolder = root + QStringLiteral("/run");
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(OvTest::sourceDir());
        // As from a terminal: a runner started in the background hands on an
        // ignored interrupt, which a shell can then not trap.
        process.start(QStringLiteral("env"), {QStringLiteral("--default-signal=INT,TERM,HUP"), QStringLiteral("bash"),
                                              OvTest::sourceDir() + QStringLiteral("/scripts/run.sh")});
    }
    ~RunScript()
    {
        if (process.state() != QProcess::NotRunning) {
            ::kill(pid_t(process.processId()), SIGTERM);
            if (!process.waitForFinished(30000)) {
                process.kill();
                process.waitForFinished(5000);
            }
        }
    }

    // Waits for the lines that name the display and the port.
    bool waitUntilServing()
    {
        static const QRegularExpression portLine(QStringLiteral("VNC server on 127\\.0\\.0\\.1 port (\\d+)"));
        static const QRegularExpression displayLine(QStringLiteral("private X display :(\\d+)"));
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < startTimeoutMs) {
            process.waitForReadyRead(200);
            read();
            const QRegularExpressionMatch port = portLine.match(out);
            const QRegularExpressionMatch display = displayLine.match(out);
            if (port.hasMatch() && display.hasMatch()) {
                vncPort = port.captured(1).toInt();
                displayNumber = display.captured(1).toInt();
                return true;
            }
            if (process.state() == QProcess::NotRunning)
                break;
        }
        read();
        return false;
    }
    bool finish(int timeoutMs = 60000)
    {
        const bool done = process.waitForFinished(timeoutMs);
        read();
        return done;
    }
    qint64 pid() const { return process.processId(); }
    QString authorityFile() const
    {
        const QStringList runs = QDir(runtimeFolder).entryList({QStringLiteral("orvane-run.*")}, QDir::Dirs);
        return runs.size() == 1 ? runtimeFolder + QLatin1Char('/') + runs.first() + QStringLiteral("/Xauthority")
                                : QString();
    }
    OvTest::X11Screenshot screenshot() const
    {
        return OvTest::x11Screenshot(QStringLiteral(":%1").arg(displayNumber), authorityFile());
    }
    // Waits until the program has drawn its window on the display; `watch`
    // sees every screenshot taken meanwhile.
    bool waitForWindow(const std::function<void(const OvTest::X11Screenshot &)> &watch = {})
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < startTimeoutMs) {
            const OvTest::X11Screenshot shot = screenshot();
            if (watch)
                watch(shot);
            if (!shot.image.isNull() && !isUniform(shot.image))
                return true;
            process.waitForReadyRead(200);
            read();
        }
        return false;
    }
    // Waits until the script has started the named program (its last child).
    qint64 waitForChild(const QString &name)
    {
        QElapsedTimer timer;
        timer.start();
        while (child(name) < 0 && timer.elapsed() < startTimeoutMs && process.state() != QProcess::NotRunning)
            process.waitForReadyRead(100);
        read();
        return child(name);
    }
    qint64 child(const QString &name) const
    {
        for (const ProcessEntry &entry : childrenOf(pid())) {
            if (entry.name == name)
                return entry.pid;
        }
        return -1;
    }
    QString output() const { return out + QStringLiteral("\n--- stderr ---\n") + err; }

    QProcess process;
    QString runtimeFolder;
    QString out;
    QString err;
    int vncPort = 0;
    int displayNumber = -1;

private:
    void read()
    {
        out += QString::fromUtf8(process.readAllStandardOutput());
        err += QString::fromUtf8(process.readAllStandardError());
    }
};

#define REQUIRE_RUN_TOOLS()                                                                          \
    do {                                                                                             \
        const QString missing = missingTool();                                                      \
        if (!missing.isEmpty())                                                                      \
            GTEST_SKIP() << qPrintable(missing) << " is not installed (scripts/deps.sh installs it)"; \
    } while (false)

// The script started on the display asked for. The number was free when
// chosen, but another program on the machine (a test of another build, say)
// may start an X server on it before the script's does, which then does not
// start: the script is started again on the next free number.
std::unique_ptr<RunScript> startOnFreeDisplay(const QTemporaryDir &home, int first)
{
    std::unique_ptr<RunScript> run;
    for (int number = freeDisplayNumber(first); number > 0; number = freeDisplayNumber(number + 1)) {
        run = std::make_unique<RunScript>(home, number);
        if (run->waitUntilServing() || !run->output().contains(QStringLiteral("the private X display did not start"))
            || displayLockHolder(number) < 0)
            return run;
        std::cout << "[   NOTE   ] display :" << number << " was taken meanwhile; trying the next one\n";
        run->finish();
    }
    return run;
}

// Everything the script started is gone, with its private files and display.
// `started` holds the X server's process. Another program may reuse the
// display number at once, so its lock only must not name that server.
void expectAllStopped(const RunScript &run, const QList<qint64> &started, qint64 xServer, const QString &authority)
{
    for (qint64 pid : started)
        EXPECT_FALSE(isRunning(pid)) << "process " << pid << " outlived the script";
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(authority).absolutePath())) << qPrintable(authority);
    EXPECT_NE(displayLockHolder(run.displayNumber), xServer) << "the lock of display :" << run.displayNumber;
}

} // namespace

TEST(RunScript, WithoutADisplayAVncClientSeesThePrivateDisplayOnLoopbackOnly)
{
    REQUIRE_RUN_TOOLS();
    QTemporaryDir home;
    const std::unique_ptr<RunScript> started = startOnFreeDisplay(home, 130);
    ASSERT_TRUE(started) << "displays :130 to :139 are all taken";
    RunScript &run = *started;
    ASSERT_GT(run.displayNumber, 0) << qPrintable(run.output());
    EXPECT_EQ(QString::number(run.displayNumber),
              run.process.processEnvironment().value(QStringLiteral("OV_DISPLAY_NUMBER")))
        << "the display asked for";
    EXPECT_GE(run.vncPort, 5900);
    DisplayHistory history([&run] { return run.screenshot(); });
    ASSERT_TRUE(run.waitForWindow([&history](const OvTest::X11Screenshot &shot) { history.add(shot); }))
        << qPrintable(run.output());
    EXPECT_TRUE(run.out.contains(QStringLiteral("no VNC password is set"))) << qPrintable(run.out);
    const qint64 program = run.child(QStringLiteral("Orvane"));
    ASSERT_GT(program, 0) << "the program is not a child of the script";

    // Five connections, each showing what the display showed: the status
    // bar changes all the time, so screenshots are taken from the start and
    // while each capture runs, and every capture must be made of them.
    // A connection's first picture is the server's copy, which may lag the
    // display by the changes it has not read yet: a connection shows the
    // display when one of three in a row is made of what it showed.
    const QString file = home.filePath(QStringLiteral("capture.png"));
    for (int round = 0; round < 5; ++round) {
        QStringList misses;
        for (int attempt = 0; attempt < 3; ++attempt) {
            QFile::remove(file);
            history.take();
            ASSERT_EQ(capture(run.vncPort, file, [&history] { history.take(); }), 0)
                << "connection " << round << "\n" << qPrintable(run.output());
            history.take();
            const QImage seen(file);
            ASSERT_FALSE(seen.isNull()) << "connection " << round;
            const QString unseen = history.unseenTiles(seen);
            if (unseen.isEmpty())
                break;
            misses << QStringLiteral("%1; against the last screenshot %2").arg(unseen, difference(seen, history.last()));
            // Left for people to look at.
            seen.save(OvTest::buildDir() + QStringLiteral("/run-script-vnc-capture.png"));
            history.last().image.save(OvTest::buildDir() + QStringLiteral("/run-script-display.png"));
        }
        EXPECT_LT(misses.size(), 3) << "connection " << round << ": " << qPrintable(misses.join(QStringLiteral("\n")));
    }
    EXPECT_TRUE(isRunning(program)) << "the program did not survive the connections";

    EXPECT_TRUE(acceptsConnections(QHostAddress::LocalHost, run.vncPort));
    int outside = 0;
    for (const QHostAddress &address : QNetworkInterface::allAddresses()) {
        if (address.isLoopback())
            continue;
        ++outside;
        EXPECT_FALSE(acceptsConnections(address, run.vncPort)) << qPrintable(address.toString());
    }
    if (outside == 0)
        std::cout << "[   NOTE   ] this machine has no address but the loopback one: "
                     "the VNC port was not tried from outside\n";

    // The program ends: the display and the VNC server end with it.
    const qint64 xServer = run.child(QStringLiteral("Xvfb"));
    ASSERT_GT(xServer, 0) << "the X server is not a child of the script";
    const QList<qint64> children = {program, xServer, run.child(QStringLiteral("x11vnc"))};
    const QString authority = run.authorityFile();
    ASSERT_EQ(::kill(pid_t(program), SIGTERM), 0);
    ASSERT_TRUE(run.finish()) << qPrintable(run.output());
    expectAllStopped(run, children, xServer, authority);
}

TEST(RunScript, AnInterruptedScriptStopsTheProgramTheVncServerAndTheDisplay)
{
    REQUIRE_RUN_TOOLS();
    struct Case { int signal; int exitCode; };
    const Case cases[] = {{SIGINT, 130}, {SIGTERM, 143}};
    for (const Case &c : cases) {
        QTemporaryDir home;
        RunScript run(home, anyDisplay);
        ASSERT_TRUE(run.waitUntilServing()) << qPrintable(run.output());
        const qint64 program = run.waitForChild(QStringLiteral("Orvane"));
        const qint64 xServer = run.child(QStringLiteral("Xvfb"));
        const QList<qint64> started = {program, xServer, run.child(QStringLiteral("x11vnc"))};
        for (qint64 pid : started)
            ASSERT_GT(pid, 0) << "signal " << c.signal << "\n" << qPrintable(run.output());
        const QString authority = run.authorityFile();
        ASSERT_FALSE(authority.isEmpty());
        ASSERT_EQ(::kill(pid_t(run.pid()), c.signal), 0);
        ASSERT_TRUE(run.finish()) << qPrintable(run.output());
        EXPECT_EQ(run.process.exitCode(), c.exitCode) << "signal " << c.signal;
        expectAllStopped(run, started, xServer, authority);
    }
}

TEST(RunScript, APasswordFileProtectsTheVncServerWithoutAppearingOnACommandLine)
{
    REQUIRE_RUN_TOOLS();
    QTemporaryDir home;
    const QByteArray password = "Dr4g0n!7";
    const QString passwordFile = home.filePath(QStringLiteral("config/Orvane/vnc-password"));
    QDir().mkpath(QFileInfo(passwordFile).absolutePath());
    QFile write(passwordFile);
    ASSERT_TRUE(write.open(QIODevice::WriteOnly));
    write.write(password + '\n');
    write.close();
    ASSERT_EQ(::chmod(QFile::encodeName(passwordFile).constData(), 0600), 0);

    RunScript run(home, anyDisplay);
    ASSERT_TRUE(run.waitUntilServing()) << qPrintable(run.output());
    ASSERT_GT(run.waitForChild(QStringLiteral("Orvane")), 0) << qPrintable(run.output());
    EXPECT_FALSE(run.out.contains(QStringLiteral("no VNC password"))) << qPrintable(run.out);
    EXPECT_FALSE(allCommandLines().contains(password));
    const QString stored = QFileInfo(run.authorityFile()).absolutePath() + QStringLiteral("/vncpasswd");
    EXPECT_EQ(QFile(stored).permissions() & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                              | QFileDevice::WriteUser), QFileDevice::Permissions());

    const QString file = home.filePath(QStringLiteral("capture.png"));
    EXPECT_NE(capture(run.vncPort, file), 0);
    EXPECT_NE(captureWithPassword(run.vncPort, file, "wrong"), 0);
    EXPECT_FALSE(QFile::exists(file));
    QByteArray said;
    EXPECT_EQ(captureWithPassword(run.vncPort, file, password, &said), 0) << said.constData();
    EXPECT_FALSE(QImage(file).isNull());
}

TEST(RunScript, APasswordFileOthersCanReadIsRefusedBeforeAnythingStarts)
{
    REQUIRE_RUN_TOOLS();
    QTemporaryDir home;
    const QString passwordFile = home.filePath(QStringLiteral("config/Orvane/vnc-password"));
    QDir().mkpath(QFileInfo(passwordFile).absolutePath());
    QFile write(passwordFile);
    ASSERT_TRUE(write.open(QIODevice::WriteOnly));
    write.write("open-secret\n");
    write.close();
    ASSERT_EQ(::chmod(QFile::encodeName(passwordFile).constData(), 0644), 0);

    RunScript run(home, 139);
    ASSERT_TRUE(run.finish()) << qPrintable(run.output());
    EXPECT_EQ(run.process.exitCode(), 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("readable by others"))) << qPrintable(run.output());
    EXPECT_TRUE(QDir(run.runtimeFolder).entryList({QStringLiteral("orvane-run.*")}, QDir::Dirs).isEmpty());
    EXPECT_FALSE(run.out.contains(QStringLiteral("VNC server")));
}
