// The runner program as the main program meets it: started with a record,
// connected to a local server here, on a private X display.
#include "envelope/OvEnvelopeReader.h"
#include "envelope/OvRecordEnvelope.h"
#include "media/BrowserParams.h"
#include "process/OvXvfbDisplay.h"
#include "runner/BrowserFrameHeader.h"
#include "support/OvPythonPageServer.h"
#include "support/OvSelfSignedCertificate.h"
#include "support/OvTestPaths.h"
#include "support/OvWaitUntil.h"

#include <QElapsedTimer>
#include <QImage>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSharedMemory>
#include <QTcpServer>
#include <QThread>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <set>
#include <vector>

namespace browserrunnerprocesstest {

using OvTest::turnEventsUntil;

const char *bluePage = "data:text/html,<html><head><title>Blue</title></head>"
                       "<body style='margin:0;background:%23336699'></body></html>";
// Coloured by its script two animation frames after it has loaded, as pages
// drawn by their scripts are: the engine tells the load before it is red.
const char *secondPage = "data:text/html,<html><head><title>  Second page  </title></head>"
                         "<body style='margin:0' onload='requestAnimationFrame(function () {"
                         " requestAnimationFrame(function () { document.body.style.background = \"%23ff0000\"; }); })'>"
                         "</body></html>";

struct Received
{
    qint32 type = -1;
    QByteArray payload;
};

// The main program's end of one runner's link.
class RunnerLink
{
public:
    explicit RunnerLink(const OvXvfbDisplay &display) : display(display)
    {
        server.setSocketOptions(QLocalServer::UserAccessOption);
        server.listen(QUuid::createUuid().toString(QUuid::WithoutBraces));
        QObject::connect(&server, &QLocalServer::newConnection, [this] {
            socket = server.nextPendingConnection();
            QObject::connect(socket, &QLocalSocket::readyRead, [this] { onBytes(); });
        });
    }
    ~RunnerLink()
    {
        if (runner.state() != QProcess::NotRunning) {
            // Ended in order, it leaves no frame memory behind.
            runner.terminate();
            if (!runner.waitForFinished(10000)) {
                runner.kill();
                runner.waitForFinished(5000);
            }
        }
    }

    void start(const BrowserParams &params, const QString &serverName = QString(),
               const QString &program = OvTest::buildDir() + QStringLiteral("/bin/OvBrowserRunner"))
    {
        QProcessEnvironment environment = display.environment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + "/data");
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + "/config");
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        runner.setProcessEnvironment(environment);
        runner.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        runner.start(program, {serverName.isEmpty() ? server.serverName() : serverName, params.toBase64Text(), linkId});
    }

    bool waitFor(qint32 type, Received *message, int timeoutMs = 30000)
    {
        const bool arrived = turnEventsUntil(
            [&] {
                for (auto it = messages.begin(); it != messages.end(); ++it) {
                    if (it->type == type) {
                        *message = *it;
                        messages.erase(it);
                        return true;
                    }
                }
                return false;
            },
            timeoutMs);
        return arrived;
    }

    void send(const QByteArray &envelope)
    {
        socket->write(envelope);
        socket->flush();
    }

    bool waitForExit(int timeoutMs)
    {
        return turnEventsUntil([&] { return runner.state() == QProcess::NotRunning; }, timeoutMs);
    }

    const OvXvfbDisplay &display;
    QTemporaryDir home;
    QLocalServer server;
    QLocalSocket *socket = nullptr;
    QProcess runner;
    QString linkId = QUuid::createUuid().toString();
    QByteArray firstBytes;
    std::deque<Received> messages;

private:
    void onBytes()
    {
        QByteArray bytes = socket->readAll();
        if (firstBytes.isEmpty()) {
            // The link id comes alone, before any envelope.
            firstBytes = bytes.left(linkId.size());
            bytes = bytes.mid(linkId.size());
        }
        reader.append(bytes);
        QByteArray payload;
        while (reader.next(&payload) == OvEnvelopeReader::Status::Record) {
            QDataStream stream(payload);
            stream.setVersion(OvRecordEnvelope::streamVersion);
            Received message;
            stream >> message.type;
            message.payload = payload.mid(4);
            messages.push_back(message);
        }
    }

    OvEnvelopeReader reader;
};

QDataStream &fieldsOf(const Received &message, QDataStream &stream)
{
    stream.setVersion(OvRecordEnvelope::streamVersion);
    return stream;
}

// The first pixel of the waiting buffer, taken as the main program takes it.
class FrameReader
{
public:
    explicit FrameReader(const QString &key) : memory(key) {}
    bool attach() { return memory.attach(QSharedMemory::ReadWrite); }
    uchar *buffer(int index)
    {
        return static_cast<uchar *>(memory.data()) + (index == 0 ? 0 : BrowserFrameHeader::bufferBytes);
    }
    BrowserFrameHeader header(int index)
    {
        memory.lock();
        const BrowserFrameHeader read = BrowserFrameHeader::read(buffer(index));
        memory.unlock();
        return read;
    }
    void take(int index)
    {
        memory.lock();
        BrowserFrameHeader::setConsumed(buffer(index), true);
        memory.unlock();
    }
    // B, G, R, A of the pixel at (x, y) of buffer `index`.
    QByteArray pixel(int index, int x, int y)
    {
        const BrowserFrameHeader read = header(index);
        const uchar *at = BrowserFrameHeader::pixels(buffer(index)) + (qint64(y) * read.width + x) * 4;
        return QByteArray(reinterpret_cast<const char *>(at), 4);
    }
    QSharedMemory memory;
};

BrowserParams pageParams(const QString &key)
{
    BrowserParams params;
    params.pageSize = QSize(1920, 1080);
    params.viewRect = QRect(0, 0, 960, 570);
    params.addresses = QStringList{QString::fromLatin1(bluePage)};
    params.currentAddress = params.addresses.first();
    params.memoryKey = key;
    params.hidden = true;
    return params;
}

class BrowserRunnerProcess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!OvXvfbDisplay::isAvailable())
            GTEST_SKIP() << "no Xvfb";
        ASSERT_TRUE(display.start(1280, 800)) << display.lastError().toStdString();
    }
    OvXvfbDisplay display;
};

TEST_F(BrowserRunnerProcess, RendersThePageIntoItsFramesAndFollowsTheMainProgram)
{
    RunnerLink link(display);
    const QString key = QUuid::createUuid().toString();
    link.start(pageParams(key));

    Received ready;
    ASSERT_TRUE(link.waitFor(0, &ready));
    EXPECT_EQ(link.linkId.toLocal8Bit(), link.firstBytes);
    QString readyText;
    {
        QDataStream stream(ready.payload);
        fieldsOf(ready, stream) >> readyText;
    }
    const QStringList parts = readyText.split('X');
    ASSERT_EQ(3, parts.size()) << readyText.toStdString();
    EXPECT_EQ(QStringLiteral("1920"), parts[0]);
    EXPECT_EQ(QStringLiteral("1080"), parts[1]);
    bool windowId = false;
    EXPECT_GT(parts[2].toULongLong(&windowId), 0u);
    EXPECT_TRUE(windowId);

    FrameReader frames(key);
    ASSERT_TRUE(frames.attach());
    EXPECT_GE(frames.memory.size(), 265420856);
    BrowserFrameHeader first = frames.header(0);
    EXPECT_EQ(0, first.consumed);
    EXPECT_EQ(1, first.whole);
    EXPECT_EQ(1920, first.width);
    EXPECT_EQ(1080, first.height);
    EXPECT_EQ(QRect(0, 0, 1920, 1080), first.region);
    EXPECT_EQ(1, frames.header(1).consumed);

    // The page arrives in the buffers once the main program takes them.
    const QByteArray blue("\x99\x66\x33\xff", 4);
    bool sawPage = false;
    for (int round = 0; round < 100 && !sawPage; ++round) {
        for (int index : {0, 1}) {
            sawPage = sawPage || (frames.header(index).consumed == 0 && frames.pixel(index, 960, 540) == blue);
            frames.take(index);
        }
        link.send(OvRecordEnvelope::heartBeat());
        link.send(OvRecordEnvelope::message(12));
        turnEventsUntil([] { return false; }, 200);
    }
    EXPECT_TRUE(sawPage) << "the page's #336699 never reached a frame";

    // Each load is told with a picture of the page loaded: the blue first
    // page, then the red second one.
    Received loaded;
    const bool firstReported = turnEventsUntil([&] {
        if (!link.waitFor(4, &loaded, 500))
            return false;
        QDataStream stream(loaded.payload);
        QString title;
        QImage picture;
        fieldsOf(loaded, stream) >> title >> picture;
        if (title != QLatin1String("Blue"))
            return false;
        EXPECT_EQ(qRgb(0x33, 0x66, 0x99), picture.pixel(960, 540) | 0xff000000u);
        return true;
    });
    EXPECT_TRUE(firstReported) << "no load report of the first page";

    link.send(OvRecordEnvelope::message(11, QString::fromLatin1(secondPage)));
    bool second = turnEventsUntil([&] {
        link.send(OvRecordEnvelope::heartBeat());
        if (!link.waitFor(4, &loaded, 500))
            return false;
        QDataStream stream(loaded.payload);
        QString title, address;
        QImage picture;
        fieldsOf(loaded, stream) >> title >> picture >> address;
        if (title != QLatin1String("Second page"))
            return false;
        EXPECT_EQ(QSize(1920, 1080), picture.size());
        // The picture is of the page just loaded as it draws it, not of the
        // blue one before nor of the white one its script then colours.
        EXPECT_EQ(qRgb(0xff, 0, 0), picture.pixel(960, 540) | 0xff000000u);
        EXPECT_TRUE(address.startsWith(QLatin1String("data:text/html"))) << address.toStdString();
        return true;
    });
    EXPECT_TRUE(second) << "no trimmed title of the changed address";

    // The setting phase: the window comes onto the screen (centred), and its
    // close button ends the phase with the window's parameters.
    link.send(OvRecordEnvelope::message(14));
    turnEventsUntil([] { return false; }, 500);
    const QPoint okButton(1280 / 2 + 480 - 15 - 12, 800 / 2 - 285 + 16);
    QProcess click;
    click.setProcessEnvironment(display.environment());
    click.start(QStringLiteral("xdotool"), {"mousemove", QString::number(okButton.x()), QString::number(okButton.y()),
                                            "click", "1"});
    ASSERT_TRUE(click.waitForFinished(10000));
    Received done;
    ASSERT_TRUE(link.waitFor(6, &done, 10000)) << "no settings after the close button";
    BrowserParams reported = BrowserParams::empty();
    {
        QDataStream stream(done.payload);
        fieldsOf(done, stream) >> reported;
    }
    EXPECT_TRUE(reported.hidden);
    EXPECT_EQ(QStringLiteral("default"), reported.memoryKey);
    EXPECT_EQ(QRect(0, 0, 960, 570), reported.viewRect);
    EXPECT_EQ(QSize(1920, 1080), reported.pageSize);
    ASSERT_EQ(1, reported.addresses.size());
    EXPECT_TRUE(reported.currentAddress.startsWith(QLatin1String("data:text/html")));
    EXPECT_FALSE(reported.secondEngine);

    link.send(OvRecordEnvelope::message(5));
    ASSERT_TRUE(link.waitForExit(15000));
    EXPECT_EQ(QProcess::NormalExit, link.runner.exitStatus());
    EXPECT_EQ(0, link.runner.exitCode());
}

TEST_F(BrowserRunnerProcess, EndsWithoutAServerAndWhenTheHeartbeatStops)
{
    RunnerLink alone(display);
    alone.start(pageParams(QUuid::createUuid().toString()), QStringLiteral("no-such-server-") + QUuid::createUuid().toString());

    RunnerLink beating(display);
    beating.start(pageParams(QUuid::createUuid().toString()));
    Received ready;
    ASSERT_TRUE(beating.waitFor(0, &ready));

    EXPECT_TRUE(alone.waitForExit(20000));
    EXPECT_EQ(0, alone.runner.exitCode());
    EXPECT_TRUE(alone.firstBytes.isEmpty());

    // Heartbeats for a while, then none: the runner lives on 30 s after the
    // last one, not after the first one missed.
    QElapsedTimer beats;
    beats.start();
    while (beats.elapsed() < 3000) {
        beating.send(OvRecordEnvelope::heartBeat());
        turnEventsUntil([] { return false; }, 1000);
    }
    QElapsedTimer sinceLast;
    sinceLast.start();
    EXPECT_FALSE(beating.waitForExit(20000)) << "ended before its 30 s were up";
    EXPECT_TRUE(beating.waitForExit(40000)) << "still running long after the heartbeat stopped";
    EXPECT_GE(sinceLast.elapsed(), 20000);
    EXPECT_EQ(0, beating.runner.exitCode());
}

TEST_F(BrowserRunnerProcess, WithoutArgumentsItRunsOnItsOwnParkedAt1920x1080)
{
    RunnerLink link(display);
    QProcessEnvironment environment = display.environment();
    environment.insert(QStringLiteral("HOME"), link.home.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), link.home.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    link.runner.setProcessEnvironment(environment);
    link.runner.start(OvTest::buildDir() + QStringLiteral("/bin/OvBrowserRunner"), QStringList());
    FrameReader frames(QStringLiteral("{5d0c8a1e-6f2b-4c1d-9a57-0b8e3f6c2d41}"));
    ASSERT_TRUE(turnEventsUntil([&] { return frames.memory.isAttached() || frames.attach(); }, 30000))
        << "no frame memory of its own";
    // The first frame follows the segment's creation.
    turnEventsUntil([&] { return frames.header(0).width != 0; }, 10000);
    const BrowserFrameHeader first = frames.header(0);
    EXPECT_EQ(1920, first.width) << int(first.consumed) << " " << first.height;
    EXPECT_EQ(1080, first.height);
    // No link to lose, no heartbeat to miss: it keeps running.
    EXPECT_FALSE(link.waitForExit(3000));
    link.runner.terminate();
    EXPECT_TRUE(link.waitForExit(10000)) << "a termination signal ends it";
    EXPECT_EQ(0, link.runner.exitCode());
    frames.memory.detach();
    EXPECT_FALSE(frames.attach()) << "its frame memory went with it";
}

using OvTest::PythonPageServer;

// Frames taken as the main program takes them until one shows the blue
// page, or the time is up.
bool framesShowBlue(RunnerLink &link, FrameReader &frames, int timeoutMs)
{
    const QByteArray blue("\x99\x66\x33\xff", 4);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        for (int index : {0, 1}) {
            if (frames.header(index).consumed == 0 && frames.pixel(index, 960, 540) == blue)
                return true;
            frames.take(index);
        }
        link.send(OvRecordEnvelope::heartBeat());
        link.send(OvRecordEnvelope::message(12));
        turnEventsUntil([] { return false; }, 200);
    }
    return false;
}

void xdo(const OvXvfbDisplay &display, QStringList arguments)
{
    // A synced move waits until the pointer has moved: one already at the
    // place (a case before clicked there) would wait for ever, so the
    // pointer goes to the corner first.
    if (arguments.value(0) == QLatin1String("mousemove") && arguments.value(1) == QLatin1String("--sync"))
        arguments = QStringList{QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")} + arguments;
    QProcess tool;
    tool.setProcessEnvironment(display.environment());
    tool.start(QStringLiteral("xdotool"), arguments);
    tool.waitForFinished(10000);
}

// Starts the runner on one address with frame memory of its own; the key of
// that memory once it is ready, empty when it never was.
QString startOn(RunnerLink &link, const QString &address)
{
    BrowserParams params = pageParams(QUuid::createUuid().toString());
    params.addresses = QStringList{address};
    params.currentAddress = address;
    link.start(params);
    Received ready;
    return link.waitFor(0, &ready) ? params.memoryKey : QString();
}

// The prompt stands at the centre of the 1280 x 800 screen: its fields and
// buttons lie at these offsets from it.
void clickAtCentre(const OvXvfbDisplay &display, const QPoint &offset)
{
    xdo(display, {"mousemove", "--sync", QString::number(640 + offset.x()), QString::number(400 + offset.y()), "click", "1"});
}

TEST_F(BrowserRunnerProcess, APasswordPageAsksOnTheScreenAndLoadsOnlyAfterOk)
{
    QTemporaryDir site;
    PythonPageServer pages(site.path(), false);
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        RunnerLink link(display);
        FrameReader frames(
            startOn(link, QStringLiteral("http://127.0.0.1:%1/%2?a=1&b=2").arg(pages.port).arg(ok ? "yes" : "no")));
        ASSERT_TRUE(frames.attach());
        // The prompt comes up on the screen, not on the parked window.
        turnEventsUntil([&] { return pages.requests().contains(ok ? "/yes" : "/no"); }, 20000);
        turnEventsUntil([] { return false; }, 1500);
        if (ok) {
            const QString shots = OvTest::buildDir() + QStringLiteral("/browser-shots/");
            QDir().mkpath(shots);
            QProcess grab;
            grab.setProcessEnvironment(display.environment());
            grab.start(QStringLiteral("import"), {"-window", "root", shots + "password-prompt.png"});
            grab.waitForFinished(20000);
            clickAtCentre(display, QPoint(17, -42));
            xdo(display, {"type", "--delay", "30", "operator"});
            clickAtCentre(display, QPoint(17, -8));
            xdo(display, {"type", "--delay", "30", "s3cret"});
            clickAtCentre(display, QPoint(-52, 36));
        } else {
            clickAtCentre(display, QPoint(32, 36));
        }
        EXPECT_EQ(ok, framesShowBlue(link, frames, ok ? 20000 : 4000)) << qPrintable(pages.requests());
        const QString letIn = QStringLiteral("/%1?a=1&b=2 in").arg(ok ? "yes" : "no");
        EXPECT_EQ(ok, pages.requests().contains(letIn)) << qPrintable(pages.requests());
        if (!ok) {
            EXPECT_EQ(1, pages.requests().count(QStringLiteral("/no"))) << "cancelled: not asked again";
        }
        link.send(OvRecordEnvelope::message(5));
        EXPECT_TRUE(link.waitForExit(15000));
    }
}

TEST_F(BrowserRunnerProcess, APageWithASelfSignedCertificateDoesNotLoad)
{
    QTemporaryDir site;
    ASSERT_TRUE(OvTest::makeSelfSignedCertificate(site));
    PythonPageServer pages(site.path(), true);
    RunnerLink link(display);
    FrameReader frames(startOn(link, QStringLiteral("https://127.0.0.1:%1/page").arg(pages.port)));
    ASSERT_TRUE(frames.attach());
    EXPECT_FALSE(framesShowBlue(link, frames, 5000));
    EXPECT_FALSE(pages.requests().contains(QStringLiteral("/page"))) << "no request after the refused certificate";
    link.send(OvRecordEnvelope::message(5));
    EXPECT_TRUE(link.waitForExit(15000));
}

// Every buffer the main program may take, taken; how many held a new frame.
int takeFreshFrames(FrameReader &frames)
{
    int fresh = 0;
    for (int index : {0, 1}) {
        if (frames.header(index).consumed == 0) {
            ++fresh;
            frames.take(index);
        }
    }
    return fresh;
}

// Waits for the report of the load of the page titled `title`; the reports
// of pages before it are passed over.
bool waitForLoadOf(RunnerLink &link, const QString &title)
{
    Received loaded;
    return turnEventsUntil([&] {
        link.send(OvRecordEnvelope::heartBeat());
        if (!link.waitFor(4, &loaded, 500))
            return false;
        QDataStream stream(loaded.payload);
        QString reported;
        fieldsOf(loaded, stream) >> reported;
        return reported == title;
    }, 30000);
}

// A yellow 200 x 200 square turning and moving over the blue page.
const char *movingSquarePage =
    "data:text/html,<html><body style='margin:0;background:%23336699;overflow:hidden'>"
    "<div style='position:absolute;width:200px;height:200px;background:%23ffcc00;"
    "animation:m 1s linear infinite alternate'></div>"
    "<style>@keyframes m{from{transform:translate(100px,100px) rotate(0)}"
    "to{transform:translate(1500px,700px) rotate(180deg)}}</style></body></html>";

// The square's pixels in a frame (red well above the page's), and their centre.
struct SquareSeen
{
    int pixels = 0;
    QPoint centre;
};

SquareSeen squareIn(FrameReader &frames, int index)
{
    const BrowserFrameHeader header = frames.header(index);
    const uchar *pixels = BrowserFrameHeader::pixels(frames.buffer(index));
    SquareSeen seen;
    qint64 sumX = 0, sumY = 0;
    for (int y = 0; y < header.height; ++y) {
        const uchar *row = pixels + qint64(y) * header.width * 4;
        for (int x = 0; x < header.width; ++x) {
            if (row[x * 4 + 2] > 0x99) {
                ++seen.pixels;
                sumX += x;
                sumY += y;
            }
        }
    }
    if (seen.pixels)
        seen.centre = QPoint(int(sumX / seen.pixels), int(sumY / seen.pixels));
    return seen;
}

// Frames of a moving page are brought up to date from what each buffer held
// before: every one holds the square whole where it is now, and nothing of
// where it was.
TEST_F(BrowserRunnerProcess, EveryFrameOfAMovingPageHoldsItsSquareWholeAndNothingItLeftBehind)
{
    RunnerLink link(display);
    FrameReader frames(startOn(link, QString::fromLatin1(movingSquarePage)));
    ASSERT_TRUE(frames.attach());
    std::vector<SquareSeen> seen;
    turnEventsUntil([&] {
        link.send(OvRecordEnvelope::heartBeat());
        for (int index : {0, 1}) {
            // A buffer is read while it is new: the runner leaves it alone.
            if (frames.header(index).consumed != 0)
                continue;
            // The page is in, where the square never goes (before, the engine's white).
            if (frames.pixel(index, 5, 1075) == QByteArray("\x99\x66\x33\xff", 4))
                seen.push_back(squareIn(frames, index));
            frames.take(index);
        }
        return seen.size() >= 40;
    }, 30000);
    ASSERT_GE(seen.size(), 40u) << "the moving page gave too few frames";
    std::set<std::pair<int, int>> places;
    for (size_t i = 0; i < seen.size(); ++i) {
        // 40,000 pixels, give or take half its blended edge.
        EXPECT_NEAR(40000, seen[i].pixels, 1500) << "frame " << i << " with its square at " << seen[i].centre.x()
                                                 << ", " << seen[i].centre.y();
        places.insert({seen[i].centre.x() / 20, seen[i].centre.y() / 20});
    }
    EXPECT_GT(places.size(), 20u) << "the square hardly moved between the frames";
}

TEST_F(BrowserRunnerProcess, AStillPageIsNotGrabbedAgainAndADroppedFrameFollowsOnceABufferIsFree)
{
    RunnerLink link(display);
    FrameReader frames(startOn(link, QString::fromLatin1(bluePage)));
    ASSERT_TRUE(frames.attach());
    const QByteArray blue("\x99\x66\x33\xff", 4);
    const QByteArray red("\x00\x00\xff\xff", 4);
    ASSERT_TRUE(turnEventsUntil([&] {
        link.send(OvRecordEnvelope::heartBeat());
        for (int index : {0, 1}) {
            if (frames.header(index).consumed == 0 && frames.pixel(index, 960, 540) == blue)
                return true;
            frames.take(index);
        }
        return false;
    }, 20000)) << "the page never reached a frame by itself";

    // Taken as they come for two seconds: a page that does not change is in
    // the memory already (a timer frame every 30 ms would give some 60).
    int fresh = 0;
    for (int round = 0; round < 20; ++round) {
        link.send(OvRecordEnvelope::heartBeat());
        turnEventsUntil([] { return false; }, 100);
        fresh += takeFreshFrames(frames);
    }
    EXPECT_LE(fresh, 6) << "an unchanged page was grabbed again and again";

    // The main program holds both buffers while the page changes: the new
    // page's frames are dropped, and arrive once a buffer is free again,
    // asked for by no one.
    link.send(OvRecordEnvelope::message(12));
    link.send(OvRecordEnvelope::message(12));
    ASSERT_TRUE(turnEventsUntil([&] { return frames.header(0).consumed == 0 && frames.header(1).consumed == 0; }, 5000));
    link.send(OvRecordEnvelope::message(11, QString::fromLatin1(secondPage)));
    ASSERT_TRUE(waitForLoadOf(link, QStringLiteral("Second page"))) << "no load report of the new page";
    turnEventsUntil([] { return false; }, 300);
    EXPECT_EQ(blue, frames.pixel(0, 960, 540));
    EXPECT_EQ(blue, frames.pixel(1, 960, 540));
    frames.take(0);
    EXPECT_TRUE(turnEventsUntil([&] {
        link.send(OvRecordEnvelope::heartBeat());
        return frames.header(0).consumed == 0 && frames.pixel(0, 960, 540) == red;
    }, 5000)) << "the dropped frame of the new page never came";

    link.send(OvRecordEnvelope::message(5));
    EXPECT_TRUE(link.waitForExit(15000));
}


// A copy of the runner in a folder of its own, with the fake kit beside it
// as browser.so and its engine folder when asked for.
struct RunnerCopy
{
    explicit RunnerCopy(bool engineFolder)
    {
        QFile::copy(OvTest::buildDir() + QStringLiteral("/bin/OvBrowserRunner"), program());
        QFile::copy(QStringLiteral(OV_FAKE_KIT_WHOLE), folder.filePath(QStringLiteral("browser.so")));
        if (engineFolder)
            QDir(folder.path()).mkdir(QStringLiteral("Browser"));
    }
    QString program() const { return folder.filePath(QStringLiteral("OvBrowserRunner")); }
    QTemporaryDir folder;
};

// The colour at the centre of the screen, as a screenshot shows it.
QRgb screenCentre(const OvXvfbDisplay &display, const QString &file)
{
    QProcess grab;
    grab.setProcessEnvironment(display.environment());
    grab.start(QStringLiteral("import"), {"-window", "root", file});
    grab.waitForFinished(20000);
    const QImage shot(file);
    return shot.isNull() ? 0 : shot.pixel(shot.width() / 2, shot.height() / 2) | 0xff000000u;
}

TEST_F(BrowserRunnerProcess, AKitBesideTheRunnerDrawsItsPagesAndWithoutItsEngineFolderTheQtEngineDoes)
{
    const QString kitPage = QStringLiteral("kit://page?color=336699&title=Kit");
    for (const bool engineFolder : {true, false}) {
        SCOPED_TRACE(engineFolder);
        RunnerCopy copy(engineFolder);
        RunnerLink link(display);
        BrowserParams params = pageParams(QUuid::createUuid().toString());
        params.addresses = QStringList{kitPage};
        params.currentAddress = kitPage;
        params.secondEngine = true;
        link.start(params, QString(), copy.program());
        Received message;
        ASSERT_TRUE(link.waitFor(0, &message));
        FrameReader frames(params.memoryKey);
        ASSERT_TRUE(frames.attach());

        // Frames are marked as the kit's, and its page reaches them.
        bool sawKitPage = false;
        int kitMarks = 0;
        turnEventsUntil([&] {
            link.send(OvRecordEnvelope::heartBeat());
            for (int index : {0, 1}) {
                const BrowserFrameHeader header = frames.header(index);
                if (header.consumed == 0) {
                    kitMarks += header.kitView;
                    sawKitPage = sawKitPage || frames.pixel(index, 960, 540) == QByteArray("\x99\x66\x33\xff", 4);
                }
                frames.take(index);
            }
            return sawKitPage;
        }, engineFolder ? 15000 : 3000);
        EXPECT_EQ(engineFolder, sawKitPage);
        EXPECT_EQ(engineFolder, kitMarks > 0);
        if (engineFolder) {
            ASSERT_TRUE(link.waitFor(4, &message, 10000));
            QDataStream stream(message.payload);
            QString title;
            fieldsOf(message, stream) >> title;
            EXPECT_EQ(QStringLiteral("Kit"), title) << "the title without the tab's suffix";
        }

        // The setting phase shows the kit's own window inside the runner's.
        link.send(OvRecordEnvelope::message(14));
        turnEventsUntil([] { return false; }, 1000);
        if (engineFolder) {
            const QString shots = OvTest::buildDir() + QStringLiteral("/browser-shots/");
            QDir().mkpath(shots);
            EXPECT_EQ(qRgb(0x33, 0x66, 0x99), screenCentre(display, shots + QStringLiteral("kit-setting.png")));
        }
        xdo(display, {"mousemove", "--sync", QString::number(1280 / 2 + 480 - 15 - 12), QString::number(800 / 2 - 285 + 16),
                      "click", "1"});
        ASSERT_TRUE(link.waitFor(6, &message, 10000));
        BrowserParams reported = BrowserParams::empty();
        {
            QDataStream stream(message.payload);
            fieldsOf(message, stream) >> reported;
        }
        EXPECT_EQ(engineFolder, reported.secondEngine) << "the engine choice the window offered";
        link.send(OvRecordEnvelope::message(5));
        EXPECT_TRUE(link.waitForExit(15000));
    }
}

} // namespace browserrunnerprocesstest
