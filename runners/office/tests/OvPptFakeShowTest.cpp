// The live presentation on a scripted office whose show window is one the
// test makes on a private display: the frame pump never moves to a buffer
// the reader still holds, and the poll reports each slide once, never 0 or
// past the end, and each change of the play state once.
#include "OfficeRunnerTestSupport.h"

#include "process/OvXvfbDisplay.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QSharedMemory>

#include <X11/Xlib.h>

namespace OvPptFakeShowTest {

using namespace OfficeRunnerTest;

constexpr qint64 bufferBytes = 9 + qint64(3840) * 2160 * 4;

// A window as the office's show makes one: titled, without a class, as
// large as the screen, of one colour with a block of another.
class ShowWindow
{
public:
    explicit ShowWindow(const OvXvfbDisplay &display)
    {
        qputenv("XAUTHORITY", display.authorityFile().toLocal8Bit());
        x = XOpenDisplay(display.displayName().toLocal8Bit().constData());
        if (!x)
            return;
        const int screen = DefaultScreen(x);
        window = XCreateSimpleWindow(x, RootWindow(x, screen), 0, 0, unsigned(DisplayWidth(x, screen)),
                                     unsigned(DisplayHeight(x, screen)), 0, 0, 0xff0000);
        XStoreName(x, window, "Presenting: deck");
        const Window block = XCreateSimpleWindow(x, window, 10, 10, 50, 50, 0, 0, 0x0000ff);
        XMapWindow(x, block);
        XMapWindow(x, window);
        XSync(x, False);
    }
    ~ShowWindow()
    {
        if (x)
            XCloseDisplay(x);
    }
    void paint(unsigned long rgb)
    {
        XSetWindowBackground(x, window, rgb);
        XClearWindow(x, window);
        XSync(x, False);
    }

    Display *x = nullptr;
    Window window = 0;
};

QJsonObject fakeShowScript(const OvXvfbDisplay &display)
{
    // Read once at the start, then once a poll: slide 1 for a while, a 0
    // and a 9 (five slides) the poll must pass over, each slide for several
    // polls; the state pauses and runs again.
    const QJsonArray positions{1, 1, 1, 2, 2, 2, 0, 3, 3, 9, 9, 3, 4, 4, 4, 5};
    const QJsonArray states{1, 1, 1, 1, 2, 2, 2, 1};
    const QJsonObject view{{"properties", QJsonObject{{"CurrentShowPosition", QJsonObject{{"sequence", positions}}},
                                                      {"State", QJsonObject{{"sequence", states}}}}},
                           {"calls", QJsonObject{{"GotoSlide(int)", true}}}};
    const QJsonObject presentation{
        {"objects", QJsonObject{{"Slides", QJsonObject{{"properties", QJsonObject{{"Count", 5}}}}},
                                {"PageSetup", QJsonObject{{"properties", QJsonObject{{"SlideWidth", 720},
                                                                                     {"SlideHeight", 540}}}}},
                                {"SlideShowSettings",
                                 QJsonObject{{"objects", QJsonObject{{"Run()", QJsonObject{{"objects",
                                                                                           QJsonObject{{"View", view}}}}}}}}}}}};
    const QJsonObject application{
        {"properties", QJsonObject{{"Version", 15.0}, {"DisplayName", display.displayName()},
                                   {"XAuthority", display.authorityFile()}}},
        {"objects", QJsonObject{{"Presentations",
                                 QJsonObject{{"objects", QJsonObject{{"Open(QString, int, int, int)", presentation}}}}}}}};
    return QJsonObject{{"PowerPoint.Application", application}};
}

int flagOf(QSharedMemory &memory, int index)
{
    memory.lock();
    const int flag = static_cast<const uchar *>(memory.constData())[index * bufferBytes];
    memory.unlock();
    return flag;
}

void handBack(QSharedMemory &memory, int index)
{
    memory.lock();
    static_cast<uchar *>(memory.data())[index * bufferBytes] = 1;
    memory.unlock();
}

// Blue, green, red of the buffer's pixel (x, y) as 0xRRGGBB.
quint32 pixelOf(QSharedMemory &memory, int index, int x, int y)
{
    const uchar *buffer = static_cast<const uchar *>(memory.constData()) + index * bufferBytes;
    const int width = buffer[1] | (buffer[2] << 8) | (buffer[3] << 16) | (buffer[4] << 24);
    const uchar *p = buffer + 9 + (qint64(y) * width + x) * 4;
    return quint32(p[2]) << 16 | quint32(p[1]) << 8 | p[0];
}

std::vector<QString> textsOf(const std::vector<Notification> &all, qint32 code)
{
    std::vector<QString> texts;
    for (const Notification &n : all)
        if (n.code == code)
            texts.push_back(n.text);
    return texts;
}

TEST(OvPptFakeShow, ThePumpWaitsForTheHeldBufferAndThePollReportsEachChangeOnce)
{
    OvXvfbDisplay display;
    if (!OvXvfbDisplay::isAvailable() || !display.start(1920, 1080))
        GTEST_SKIP() << "no Xvfb for a private display";
    RunnerLink link(fakeShowScript(display));
    link.start();
    ASSERT_TRUE(link.accept());
    const QString key = QUuid::createUuid().toString();
    link.send(1, qint32(3), QStringLiteral("/docs/deck.pptx"), key + QStringLiteral("|s|1,1280,1024,0"));
    // The show's window appears once the show runs, as the office's does.
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return link.calls().contains(QStringLiteral("Run()")); }, 20000));
    ShowWindow show(display);
    ASSERT_TRUE(show.x);
    ASSERT_TRUE(link.waitForCode(0, 30000)) << link.logText().toStdString();
    ASSERT_EQ(link.notifications.front().code, 0) << link.notifications.front().text.toStdString();
    EXPECT_EQ(link.notifications.front().text, QStringLiteral("5X1280X960X%1X10").arg(show.window));

    QSharedMemory memory(key);
    ASSERT_TRUE(memory.attach());
    EXPECT_EQ(flagOf(memory, 0), 0) << "both buffers hold a frame before Converted";
    EXPECT_EQ(flagOf(memory, 1), 0);
    EXPECT_EQ(pixelOf(memory, 0, 100, 100), 0xff0000u);
    EXPECT_EQ(pixelOf(memory, 1, 20, 20), 0x0000ffu);

    link.send(6);
    // The reader takes the first buffer and holds the second.
    handBack(memory, 0);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return flagOf(memory, 0) == 0; }, 10000)) << "the first is filled again";
    // Handing the first back once more, out of turn, gets nothing: the
    // writer waits on the second buffer, whatever the window shows.
    show.paint(0x00ff00);
    handBack(memory, 0);
    link.heartBeat();
    EXPECT_FALSE(OvTest::turnEventsUntil([&] { return flagOf(memory, 0) == 0; }, 700)) << "no switch past a held buffer";
    EXPECT_EQ(pixelOf(memory, 1, 100, 100), 0xff0000u) << "the held buffer is left alone";
    handBack(memory, 1);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return flagOf(memory, 1) == 0 && flagOf(memory, 0) == 0; }, 10000))
        << "once the second is back, both fill in turn";
    EXPECT_EQ(pixelOf(memory, 1, 100, 100), 0x00ff00u) << "with the window's new picture";
    EXPECT_EQ(pixelOf(memory, 0, 100, 100), 0x00ff00u);

    // The poll, running since Start, has walked the whole sequence.
    link.heartBeat();
    ASSERT_TRUE(link.waitFor([](const std::vector<Notification> &all) {
        return textsOf(all, 3).size() >= 4 && textsOf(all, 7).size() >= 2;
    }, 10000));
    link.waitFor([](const std::vector<Notification> &) { return false; }, 300);
    EXPECT_EQ(textsOf(link.notifications, 3),
              (std::vector<QString>{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")}));
    EXPECT_EQ(textsOf(link.notifications, 7), (std::vector<QString>{QStringLiteral("0"), QStringLiteral("1")}));

    memory.detach();
    link.send(5);
    ASSERT_TRUE(link.waitForExit(15000));
    EXPECT_EQ(link.runner.exitCode(), 0);
}

} // namespace OvPptFakeShowTest
