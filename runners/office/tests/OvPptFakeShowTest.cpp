// The live presentation against a scripted office whose "show window" is a
// window of this test on a private display: the frame buffers' hand-over,
// the poll's slide reports and the ends of Previous and Next.
#include "OfficeRunnerTestSupport.h"

#include "office/OvPptCaptureConverter.h"

#include "memory/OvOfficeFrameLayout.h"
#include "memory/OvSharedSegment.h"
#include "process/OvXvfbDisplay.h"

#include <gtest/gtest.h>

#include <QSharedMemory>

#include <cstring>

#include <X11/Xlib.h>

namespace OvPptFakeShowTest {

using namespace OfficeRunnerTest;

constexpr qint64 bufferBytes = OvOfficeFrameLayout::bufferBytes();
const QSize screen(640, 360);

// A private display with one window as a full-screen show makes it: as
// large as the screen, named, without a class.
class FakeShowWindow
{
public:
    bool open()
    {
        if (!display.start(screen.width(), screen.height()))
            return false;
        qputenv("XAUTHORITY", display.authorityFile().toLocal8Bit());
        x = XOpenDisplay(display.displayName().toLocal8Bit().constData());
        return x != nullptr;
    }

    // A new window as the show starts (the runner looks for one that was
    // not there before, and marks the one it takes), painted `colour`.
    void map(unsigned long colour)
    {
        if (window)
            XDestroyWindow(x, window);
        window = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, unsigned(screen.width()),
                                     unsigned(screen.height()), 0, 0, 0x000000);
        XStoreName(x, window, "Show");
        XMapWindow(x, window);
        XSync(x, False);
        paint(colour);
    }

    // Shows the whole window in one colour (0xRRGGBB) with a small white
    // block in its middle (a painted show has more than one colour), as
    // its background: what the runner has redrawn stays so.
    void paint(unsigned long colour)
    {
        const int screenNumber = DefaultScreen(x);
        const Pixmap picture = XCreatePixmap(x, window, unsigned(screen.width()), unsigned(screen.height()),
                                             unsigned(DefaultDepth(x, screenNumber)));
        GC gc = DefaultGC(x, screenNumber);
        XSetForeground(x, gc, colour);
        XFillRectangle(x, picture, gc, 0, 0, unsigned(screen.width()), unsigned(screen.height()));
        XSetForeground(x, gc, 0xffffff);
        XFillRectangle(x, picture, gc, 310, 170, 40, 40);
        XSetWindowBackgroundPixmap(x, window, picture);
        XFreePixmap(x, picture);
        XClearWindow(x, window);
        XSync(x, False);
    }

    // A new window that draws once as it maps and never again, with no
    // background the server could paint: later it only keeps what it held,
    // as a show that is stuck before its first picture does.
    void mapUndrawn(unsigned long colour)
    {
        if (window)
            XDestroyWindow(x, window);
        window = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, unsigned(screen.width()),
                                     unsigned(screen.height()), 0, 0, 0x000000);
        XSetWindowBackgroundPixmap(x, window, 0);
        XStoreName(x, window, "Show");
        XMapWindow(x, window);
        XSync(x, False);
        GC gc = DefaultGC(x, DefaultScreen(x));
        XSetForeground(x, gc, colour);
        XFillRectangle(x, window, gc, 0, 0, unsigned(screen.width()), unsigned(screen.height()));
        XSetForeground(x, gc, 0xffffff);
        XFillRectangle(x, window, gc, 310, 170, 40, 40);
        XSync(x, False);
    }
    ~FakeShowWindow()
    {
        if (x)
            XCloseDisplay(x);
    }

    OvXvfbDisplay display;
    Display *x = nullptr;
    Window window = 0;
};

// An office whose show runs in that window; `view` holds the show view's
// properties and calls.
QJsonObject fakeShowScript(const FakeShowWindow &show, int slides, const QJsonObject &view)
{
    const QJsonObject showWindow{{"objects", QJsonObject{{"View", view}}}};
    const QJsonObject presentation{
        {"objects", QJsonObject{{"Slides", QJsonObject{{"properties", QJsonObject{{"Count", slides}}}}},
                                {"PageSetup", QJsonObject{{"properties", QJsonObject{{"SlideWidth", 960},
                                                                                     {"SlideHeight", 540}}}}},
                                {"SlideShowSettings", QJsonObject{{"objects", QJsonObject{{"Run()", showWindow}}}}}}}};
    const QJsonObject application{
        {"properties", QJsonObject{{"Version", 15.0},
                                   {"DisplayName", show.display.displayName()},
                                   {"XAuthority", show.display.authorityFile()}}},
        {"objects", QJsonObject{{"Presentations",
                                 QJsonObject{{"objects", QJsonObject{{"Open(QString, int, int, int)", presentation}}}}}}}};
    return QJsonObject{{"PowerPoint.Application", application}};
}

QJsonObject viewAt(const QJsonValue &position, int click, int clicks)
{
    return QJsonObject{{"properties", QJsonObject{{"CurrentShowPosition", position}, {"State", 1}}},
                       {"calls", QJsonObject{{"GetClickIndex()", click}, {"GetClickCount()", clicks}, {"GotoSlide(int)", true}}}};
}

bool openFakeShow(RunnerLink &link, FakeShowWindow &show, const QString &memoryKey,
                  unsigned long colour = 0x204080)
{
    link.start();
    if (!link.accept())
        return false;
    link.heartBeat();
    link.send(1, qint32(3), QStringLiteral("/docs/deck.pptx"), memoryKey + QStringLiteral("|s|1,640,640,0"));
    if (!OvTest::turnEventsUntil([&] { return link.calls().contains(QStringLiteral("SlideShowSettings.Run()")); },
                                 30000))
        return false;
    show.map(colour);
    return link.waitForCode(0, 30000);
}

int countOf(const std::vector<Notification> &all, qint32 code, const QString &text)
{
    int count = 0;
    for (const Notification &n : all)
        count += n.code == code && n.text == text ? 1 : 0;
    return count;
}

uchar flagOf(QSharedMemory &memory, int index)
{
    memory.lock();
    const uchar flag = static_cast<const uchar *>(memory.constData())[index * bufferBytes];
    memory.unlock();
    return flag;
}

// The reader hands a buffer back and, as the main program does, tells the
// runner so on the link (FrameTaken) when it is given.
void handBack(QSharedMemory &memory, int index, RunnerLink *link = nullptr)
{
    memory.lock();
    static_cast<uchar *>(memory.data())[index * bufferBytes] = 1;
    memory.unlock();
    if (link)
        link->send(9);
}

// A pixel of a buffer's frame, as 0xRRGGBB.
quint32 pixelAt(QSharedMemory &memory, int index, int x, int y)
{
    const uchar *buffer = static_cast<const uchar *>(memory.constData()) + index * bufferBytes;
    qint32 width = 0;
    std::memcpy(&width, buffer + OvOfficeFrameLayout::widthOffset, 4);
    const uchar *pixel = buffer + OvOfficeFrameLayout::pixelsOffset + (qint64(y) * width + x) * 4;
    return quint32(pixel[2]) << 16 | quint32(pixel[1]) << 8 | pixel[0];
}

quint32 firstPixel(QSharedMemory &memory, int index) { return pixelAt(memory, index, 0, 0); }

QSize frameSizeOf(QSharedMemory &memory, int index)
{
    const uchar *buffer = static_cast<const uchar *>(memory.constData()) + index * bufferBytes;
    qint32 width = 0, height = 0;
    std::memcpy(&width, buffer + OvOfficeFrameLayout::widthOffset, 4);
    std::memcpy(&height, buffer + OvOfficeFrameLayout::heightOffset, 4);
    return QSize(width, height);
}

// The window's picture, point by point: its colour around the white block
// (at 310, 170, 40 x 40) and in the corners, white inside the block's edges.
// A frame moved by a byte, a row or a column misses some of them.
void expectWindowPicture(QSharedMemory &memory, int index, quint32 colour)
{
    struct Point { int x, y; quint32 rgb; };
    const Point points[] = {{0, 0, colour},     {639, 0, colour},      {0, 359, colour},    {639, 359, colour},
                            {310, 170, 0xffffff}, {349, 209, 0xffffff}, {309, 170, colour}, {310, 169, colour},
                            {350, 209, colour},  {349, 210, colour},    {330, 190, 0xffffff}};
    ASSERT_EQ(frameSizeOf(memory, index), screen);
    for (const Point &point : points)
        EXPECT_EQ(pixelAt(memory, index, point.x, point.y), point.rgb)
            << "buffer " << index << " at " << point.x << ", " << point.y;
}

class OvPptFakeShow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!OvXvfbDisplay::isAvailable())
            GTEST_SKIP() << "no Xvfb";
        ASSERT_TRUE(show.open()) << show.display.lastError().toStdString();
    }

    FakeShowWindow show;
};

// Both buffers hold the show before Converted; after that the runner writes
// them in turn, each only once the reader handed it back, and never the
// other one meanwhile.
TEST_F(OvPptFakeShow, NoBufferIsWrittenOutOfTurnWhileTheReaderHoldsTheOther)
{
    RunnerLink link(fakeShowScript(show, 5, viewAt(1, 0, 0)));
    const QString key = QUuid::createUuid().toString();
    ASSERT_TRUE(openFakeShow(link, show, key)) << link.logText().toStdString();
    EXPECT_EQ(link.notifications.front().text.section(QLatin1Char('X'), 0, 2), QStringLiteral("5X640X360"));
    QSharedMemory memory(key);
    ASSERT_TRUE(memory.attach());
    EXPECT_EQ(flagOf(memory, 0), 0);
    EXPECT_EQ(flagOf(memory, 1), 0);
    EXPECT_EQ(firstPixel(memory, 0), 0x204080u);

    link.send(6);
    // Buffer 0 handed back: the show as it is comes into it.
    handBack(memory, 0, &link);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return flagOf(memory, 0) == 0; }, 10000));
    // The reader holds buffer 1 and hands 0 back again; the show draws.
    // The new picture waits for buffer 1, however free buffer 0 is.
    handBack(memory, 0, &link);
    show.paint(0xc03020);
    handBack(memory, 1, &link);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return flagOf(memory, 1) == 0; }, 10000));
    EXPECT_EQ(firstPixel(memory, 1), 0xc03020u);
    EXPECT_EQ(flagOf(memory, 0), 1) << "buffer 0 was written while buffer 1 was held";
    // The next drawing goes into buffer 0, now its turn.
    show.paint(0x30a040);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return flagOf(memory, 0) == 0; }, 10000));
    EXPECT_EQ(firstPixel(memory, 0), 0x30a040u);
    memory.detach();
    link.send(5);
    ASSERT_TRUE(link.waitForExit(15000));
}

// Both first frames and a frame of the started show are the window's
// picture as it is, in place, in its colours.
TEST_F(OvPptFakeShow, EveryFrameIsTheWindowsPictureInPlace)
{
    RunnerLink link(fakeShowScript(show, 5, viewAt(1, 0, 0)));
    const QString key = QUuid::createUuid().toString();
    ASSERT_TRUE(openFakeShow(link, show, key, 0x123456)) << link.logText().toStdString();
    QSharedMemory memory(key);
    ASSERT_TRUE(memory.attach());
    expectWindowPicture(memory, 0, 0x123456);
    expectWindowPicture(memory, 1, 0x123456);
    EXPECT_FALSE(link.logText().contains(QStringLiteral("the show's pictures are copied"))) << "not by the display";

    link.send(6);
    show.paint(0xa0b0c0);
    handBack(memory, 0, &link);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return flagOf(memory, 0) == 0; }, 10000));
    expectWindowPicture(memory, 0, 0xa0b0c0);
    memory.detach();
    link.send(5);
    ASSERT_TRUE(link.waitForExit(15000));
    // The display let go of the memory before the runner did: the last
    // detach removed it, with its 66 MB.
    const QSharedMemory probe(key);
    EXPECT_EQ(OvSharedSegment::attachedProcesses(probe), -1) << "the frame memory outlived its runner and reader";
}

// Waits until the started show has been polled `count` more times (each
// poll fetches the show's View once).
bool waitForPolls(RunnerLink &link, int count)
{
    const int before = link.calls().count(QStringLiteral(".View "));
    return OvTest::turnEventsUntil([&] { return link.calls().count(QStringLiteral(".View ")) >= before + count; },
                                   10000);
}

// Opens the show, attaches its frame memory and starts it: true once the
// frame after Start came into buffer 0 (buffer 1 stays the reader's).
::testing::AssertionResult startWithFirstFrame(RunnerLink &link, FakeShowWindow &show, QSharedMemory &memory)
{
    const QString key = QUuid::createUuid().toString();
    if (!openFakeShow(link, show, key))
        return ::testing::AssertionFailure() << "no show: " << link.logText().toStdString();
    memory.setKey(key);
    if (!memory.attach())
        return ::testing::AssertionFailure() << "no frame memory";
    link.send(6);
    handBack(memory, 0, &link);
    if (!OvTest::turnEventsUntil([&] { return flagOf(memory, 0) == 0; }, 10000))
        return ::testing::AssertionFailure() << "no frame after Start";
    return ::testing::AssertionSuccess();
}

// A show that stands still is not copied while the reader hands buffers
// back; whenever it draws again, however long it stood, the new picture
// comes into the buffer whose turn it is.
TEST_F(OvPptFakeShow, AShowThatStoodStillIsCopiedAgainOnceItDraws)
{
    RunnerLink link(fakeShowScript(show, 5, viewAt(1, 0, 0)));
    QSharedMemory memory;
    ASSERT_TRUE(startWithFirstFrame(link, show, memory));
    int turn = 1;
    for (const quint32 colour : {0xc03020u, 0x30a040u, 0x2040c0u, 0xe0e020u}) {
        // Both buffers handed back while nothing is drawn stay as they are.
        handBack(memory, 0, &link);
        handBack(memory, 1, &link);
        ASSERT_TRUE(waitForPolls(link, 6)) << link.logText().toStdString();
        EXPECT_EQ(flagOf(memory, 0), 1) << "a still show was copied";
        EXPECT_EQ(flagOf(memory, 1), 1) << "a still show was copied";
        show.paint(colour);
        ASSERT_TRUE(OvTest::turnEventsUntil([&] { return flagOf(memory, turn) == 0; }, 10000))
            << "no frame after drawing " << std::hex << colour;
        EXPECT_EQ(firstPixel(memory, turn), colour);
        link.heartBeat();
        turn = 1 - turn;
    }
    memory.detach();
    link.send(5);
    ASSERT_TRUE(link.waitForExit(15000));
}

// A reader that hands a buffer back without telling the runner still gets
// what the show drew while it held it: the runner looks again after a while.
TEST_F(OvPptFakeShow, ABufferHandedBackUntoldStillGetsTheShowsDrawing)
{
    RunnerLink link(fakeShowScript(show, 5, viewAt(1, 0, 0)));
    QSharedMemory memory;
    ASSERT_TRUE(startWithFirstFrame(link, show, memory));
    // The show draws while the reader holds buffer 1; the runner has seen
    // it (its polls go on) before the buffer comes back, untold.
    show.paint(0x50c0a0);
    ASSERT_TRUE(waitForPolls(link, 3)) << link.logText().toStdString();
    handBack(memory, 1);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return flagOf(memory, 1) == 0; }, 10000));
    EXPECT_EQ(firstPixel(memory, 1), 0x50c0a0u);
    memory.detach();
    link.send(5);
    ASSERT_TRUE(link.waitForExit(15000));
}

// Takes the frames in turn, handing each back, until one of `size` shows
// `colour` in its corner.
bool takeUntil(RunnerLink &link, QSharedMemory &memory, int &turn, const QSize &size, quint32 colour)
{
    return OvTest::turnEventsUntil([&] {
        if (flagOf(memory, turn) != 0)
            return false;
        const bool wanted = frameSizeOf(memory, turn) == size && firstPixel(memory, turn) == colour;
        handBack(memory, turn, &link);
        turn = 1 - turn;
        return wanted;
    }, 10000);
}

QSize windowSizeOf(FakeShowWindow &show)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(show.x, show.window, &attributes) ? QSize(attributes.width, attributes.height) : QSize();
}

// The frames take the show window's size, whether the main program's
// ChangeSize or the office itself resized it.
TEST_F(OvPptFakeShow, TheFramesFollowTheWindowsSizeWhoeverChangesIt)
{
    RunnerLink link(fakeShowScript(show, 5, viewAt(1, 0, 0)));
    const QString key = QUuid::createUuid().toString();
    ASSERT_TRUE(openFakeShow(link, show, key)) << link.logText().toStdString();
    QSharedMemory memory(key);
    ASSERT_TRUE(memory.attach());
    link.send(6);
    int turn = 0;
    const QSize asked(320, 180);
    link.send(8, qint32(asked.width()), qint32(asked.height()));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return windowSizeOf(show) == asked; }, 10000));
    show.paint(0xa03060);
    EXPECT_TRUE(takeUntil(link, memory, turn, asked, 0xa03060)) << "after ChangeSize";

    const QSize itsOwn(480, 270);
    XResizeWindow(show.x, show.window, unsigned(itsOwn.width()), unsigned(itsOwn.height()));
    XSync(show.x, False);
    show.paint(0x3060a0);
    EXPECT_TRUE(takeUntil(link, memory, turn, itsOwn, 0x3060a0)) << "after the office's own resize";
    memory.detach();
    link.send(5);
    ASSERT_TRUE(link.waitForExit(15000));
}

// How often the runner started the show, and ended it.
int showRuns(const RunnerLink &link) { return link.calls().count(QStringLiteral("SlideShowSettings.Run() ")); }
int officeQuits(const RunnerLink &link) { return link.calls().count(QStringLiteral("PowerPoint.Application.Quit() ")); }

// Opens the show at `startSlide`; the first `stalled` times the runner
// starts it, the show's window draws nothing after it maps.
void openStallingShow(RunnerLink &link, FakeShowWindow &show, const QString &memoryKey, int stalled,
                      int startSlide = 1)
{
    link.start();
    ASSERT_TRUE(link.accept());
    link.heartBeat();
    link.send(1, qint32(3), QStringLiteral("/docs/deck.pptx"),
              memoryKey + QStringLiteral("|s|%1,640,640,0").arg(startSlide));
    for (int run = 1; run <= stalled; ++run) {
        ASSERT_TRUE(OvTest::turnEventsUntil([&] { return showRuns(link) == run; }, 60000))
            << "start " << run << ":\n" << link.calls().toStdString();
        show.mapUndrawn(0x204080);
        link.heartBeat();
    }
}

// A show that draws nothing after it was sized, whatever its window still
// holds, is no live show: started again as often as the runner tries, it
// stays so, and the runner says so instead of reporting it.
TEST_F(OvPptFakeShow, AShowThatNeverDrawsIsReportedAsFailed)
{
    RunnerLink link(fakeShowScript(show, 5, viewAt(1, 0, 0)));
    openStallingShow(link, show, QUuid::createUuid().toString(), 1 + OvPptCaptureConverter::maxShowRestarts);
    ASSERT_TRUE(link.waitFor([](const std::vector<Notification> &all) { return !all.empty(); }, 60000))
        << link.logText().toStdString();
    EXPECT_EQ(link.notifications.front().code, 1) << "reported as a live show";
    EXPECT_EQ(link.notifications.front().text, QStringLiteral("ppt无法进入播放模式"));
    EXPECT_TRUE(link.logText().contains(QStringLiteral("the show drew nothing"))) << link.logText().toStdString();
    // Started again, each time in a new office.
    EXPECT_EQ(showRuns(link), 1 + OvPptCaptureConverter::maxShowRestarts) << link.calls().toStdString();
    EXPECT_EQ(officeQuits(link), OvPptCaptureConverter::maxShowRestarts);
    link.send(5);
    ASSERT_TRUE(link.waitForExit(15000));
}

// A show that stalls as it starts is started again in a new office, once
// or twice; the new show comes to the start slide, its window is the one
// copied, and the main program hears of one show only.
TEST_F(OvPptFakeShow, AShowThatStallsAsItStartsIsStartedAgainInANewOffice)
{
    struct Case { int stalled, startSlide; };
    for (const Case &c : {Case{1, 1}, Case{2, 3}}) {
        const int stalled = c.stalled;
        SCOPED_TRACE(::testing::Message() << stalled << " stalled starts at slide " << c.startSlide);
        RunnerLink link(fakeShowScript(show, 5, viewAt(1, 0, 0)));
        const QString key = QUuid::createUuid().toString();
        openStallingShow(link, show, key, stalled, c.startSlide);
        ASSERT_TRUE(OvTest::turnEventsUntil([&] { return showRuns(link) == stalled + 1; }, 60000))
            << link.calls().toStdString();
        show.map(0x3060c0);
        ASSERT_TRUE(link.waitForCode(0, 30000)) << link.logText().toStdString();
        EXPECT_EQ(link.notifications.front().code, 0);
        EXPECT_EQ(link.notifications.front().text.section(QLatin1Char('X'), 3, 3), QString::number(show.window))
            << "the description names the new show window";
        EXPECT_EQ(officeQuits(link), stalled) << link.calls().toStdString();
        EXPECT_EQ(link.calls().count(QStringLiteral(".Presentations.Open(QString, int, int, int) ")), stalled + 1)
            << "the new office opens the document again";
        // Each show, the last one too, goes to the start slide.
        const QString calls = link.calls();
        const int lastRun = calls.lastIndexOf(QStringLiteral("SlideShowSettings.Run() "));
        const int gotoStart = calls.indexOf(QStringLiteral(".View.GotoSlide(int) %1\n").arg(c.startSlide), lastRun);
        EXPECT_EQ(gotoStart != -1, c.startSlide != 1) << calls.toStdString();
        EXPECT_EQ(calls.count(QStringLiteral(".View.GotoSlide(int) ")), c.startSlide != 1 ? stalled + 1 : 0);
        QSharedMemory memory(key);
        ASSERT_TRUE(memory.attach());
        expectWindowPicture(memory, 0, 0x3060c0);
        expectWindowPicture(memory, 1, 0x3060c0);

        link.send(6);
        link.send(3);
        link.heartBeat();
        EXPECT_TRUE(OvTest::turnEventsUntil([&] {
            link.collect();
            return link.calls().contains(QStringLiteral(".View.Next() "));
        }, 10000)) << "the restarted show follows commands";
        // The frames follow the new show window's size, not the stalled one's.
        int turn = 0;
        const QSize asked(320, 180);
        link.send(8, qint32(asked.width()), qint32(asked.height()));
        EXPECT_TRUE(OvTest::turnEventsUntil([&] { return windowSizeOf(show) == asked; }, 10000));
        show.paint(0xa03060);
        EXPECT_TRUE(takeUntil(link, memory, turn, asked, 0xa03060)) << "a new size after the restart";
        EXPECT_EQ(countOf(link.notifications, 0, link.notifications.front().text), 1) << "a second show was reported";
        memory.detach();
        link.send(5);
        ASSERT_TRUE(link.waitForExit(15000));
    }
}

// The show goes from slide 1 to 2 to 3 and stays: each change is told once.
TEST_F(OvPptFakeShow, ThePollTellsEachSlideOnce)
{
    const QJsonArray positions{1, 1, 1, 2, 2, 2, 2, 3};
    RunnerLink link(fakeShowScript(show, 5, viewAt(QJsonObject{{"sequence", positions}}, 0, 0)));
    ASSERT_TRUE(openFakeShow(link, show, QUuid::createUuid().toString())) << link.logText().toStdString();
    link.send(6);
    ASSERT_TRUE(link.waitFor([](const std::vector<Notification> &all) {
        return countOf(all, 3, QStringLiteral("3")) > 0;
    })) << link.logText().toStdString();
    // Polled on while slide 3 stands, then quit: nothing more was told.
    link.send(4, qint32(2));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return link.calls().contains(QStringLiteral("GotoSlide(int) 2")); }, 10000));
    link.send(5);
    ASSERT_TRUE(link.waitForExit(15000));
    EXPECT_EQ(countOf(link.notifications, 3, QStringLiteral("2")), 1);
    EXPECT_EQ(countOf(link.notifications, 3, QStringLiteral("3")), 1);
    EXPECT_EQ(countOf(link.notifications, 3, QStringLiteral("1")), 0) << "the slide it started on is no change";
}

// Previous before the first step of the first slide and Next after the
// last step of the last one do nothing; every other step is passed on.
TEST_F(OvPptFakeShow, PreviousAtTheStartAndNextAtTheEndDoNothing)
{
    struct Case
    {
        int position;
        int click;
        int clicks;
        qint32 command;  // 2 Previous, 3 Next
        bool passedOn;
    };
    const Case cases[] = {
        {1, 0, 0, 2, false}, {1, 0, 2, 2, false}, {1, 1, 2, 2, true}, {2, 0, 0, 2, true},
        {5, 0, 0, 3, false}, {5, 2, 2, 3, false}, {5, 1, 2, 3, true}, {4, 0, 0, 3, true},
    };
    for (const Case &c : cases) {
        const QString call = c.command == 2 ? QStringLiteral("View.Previous()") : QStringLiteral("View.Next()");
        RunnerLink link(fakeShowScript(show, 5, viewAt(c.position, c.click, c.clicks)));
        ASSERT_TRUE(openFakeShow(link, show, QUuid::createUuid().toString())) << link.logText().toStdString();
        link.send(c.command);
        // Commands run in order: once the page command after it ran, it ran.
        link.send(4, qint32(3));
        ASSERT_TRUE(OvTest::turnEventsUntil([&] { return link.calls().contains(QStringLiteral("GotoSlide(int) 3")); },
                                            10000));
        EXPECT_EQ(link.calls().contains(call), c.passedOn)
            << "slide " << c.position << ", step " << c.click << " of " << c.clicks << ", command " << c.command;
        link.send(5);
        ASSERT_TRUE(link.waitForExit(15000));
    }
}

} // namespace OvPptFakeShowTest
