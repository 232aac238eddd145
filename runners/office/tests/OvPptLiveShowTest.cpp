// The runner program playing a generated presentation as a real LibreOffice
// slide show on its private display: the show description, both frame
// buffers filled with the fitted size before Converted, frames that keep
// coming while started, the slide and play state following SetPage and
// PlayPause, and no office of the runner left after Quit.
#include "OfficeRunnerTestSupport.h"

#include "memory/OvOfficeFrameLayout.h"
#include "memory/OvSharedSegment.h"
#include "support/OvOfficeDocuments.h"

#include <gtest/gtest.h>

#include <QSharedMemory>
#include <QStandardPaths>

#include <csignal>

#include <sys/shm.h>

namespace OvPptLiveShowTest {

using namespace OfficeRunnerTest;

constexpr qint64 bufferBytes = OvOfficeFrameLayout::bufferBytes();

// A slide show needs an office with a window system (not a -nogui build).
bool officeCanShow()
{
    QString program = qEnvironmentVariable("OV_OFFICE_PROGRAM");
    if (program.isEmpty())
        program = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (program.isEmpty())
        return false;
    const QString folder = QFileInfo(QFileInfo(program).canonicalFilePath()).absolutePath();
    return QFileInfo::exists(folder + QStringLiteral("/libvclplug_genlo.so")) &&
           !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty();
}

struct Frame
{
    int flag = -1;
    QSize size;
    int redPixels = 0;
    int samples = 0;
    // The slide's red block covers 60 % of it; the white number on it and
    // the edges take a little, a black or half-drawn show far more.
    bool showsTheSlide() const { return samples > 0 && redPixels * 100 >= samples * 40 && redPixels * 100 <= samples * 75; }
    // The slide without its block (before the click that shows it).
    bool showsNoBlock() const { return samples > 0 && redPixels * 100 < samples * 5; }
    double redShare() const { return samples ? double(redPixels) / samples : 0.0; }
};

qint32 readInt32(const uchar *at) { return qint32(at[0] | (at[1] << 8) | (at[2] << 16) | (quint32(at[3]) << 24)); }

// Reads one buffer as the main program does, handing it back when asked.
Frame readBuffer(QSharedMemory &memory, int index, bool take)
{
    const uchar *buffer = static_cast<const uchar *>(memory.constData()) + index * bufferBytes;
    Frame frame;
    memory.lock();
    frame.flag = buffer[OvOfficeFrameLayout::flagOffset];
    memory.unlock();
    if (frame.flag != 0)
        return frame;
    frame.size = QSize(readInt32(buffer + OvOfficeFrameLayout::widthOffset),
                       readInt32(buffer + OvOfficeFrameLayout::heightOffset));
    const uchar *pixels = buffer + OvOfficeFrameLayout::pixelsOffset;
    for (int y = 0; y < frame.size.height(); y += 8)
        for (int x = 0; x < frame.size.width(); x += 8) {
            const uchar *p = pixels + (qint64(y) * frame.size.width() + x) * 4;  // blue, green, red, x
            frame.redPixels += (p[2] > 150 && p[1] < 90 && p[0] < 90) ? 1 : 0;
            ++frame.samples;
        }
    if (take) {
        memory.lock();
        static_cast<uchar *>(memory.data())[index * bufferBytes] = 1;
        memory.unlock();
    }
    return frame;
}

bool hasNotification(const std::vector<Notification> &all, qint32 code, const QString &text)
{
    for (const Notification &n : all)
        if (n.code == code && n.text == text)
            return true;
    return false;
}

// Takes the frames in the order the runner writes them, as the main
// program does: one buffer, then the other once the first held a frame,
// telling the runner of each buffer handed back (FrameTaken).
struct FrameReader
{
    QSharedMemory &memory;
    RunnerLink &link;
    int index = 0;

    Frame take()
    {
        const Frame frame = readBuffer(memory, index, true);
        if (frame.flag == 0) {
            index = 1 - index;
            link.send(9);
        }
        return frame;
    }
};

// Takes frames until one of `size` passes `wanted` (shows the slide); the
// last frame of that size seen otherwise.
Frame waitForSlideFrame(RunnerLink &link, FrameReader &reader, const QSize &size,
                        bool (Frame::*wanted)() const = &Frame::showsTheSlide, int timeoutMs = 15000)
{
    Frame last;
    OvTest::turnEventsUntil([&] {
        link.collect();
        const Frame frame = reader.take();
        if (frame.flag == 0 && frame.size == size)
            last = frame;
        return last.samples > 0 && (last.*wanted)();
    }, timeoutMs);
    return last;
}

QStringList pageChanges(const std::vector<Notification> &all)
{
    QStringList pages;
    for (const Notification &n : all)
        if (n.code == 3)
            pages << n.text;
    return pages;
}

// Waits until the show has told that many slide changes.
bool waitForPageChanges(RunnerLink &link, int count)
{
    link.heartBeat();
    return OvTest::turnEventsUntil([&] {
        link.collect();
        return pageChanges(link.notifications).size() >= count;
    }, 20000);
}

// Waits for a notification while the link's heartbeat keeps going.
bool waitForNotification(RunnerLink &link, qint32 code, const QString &text, int timeoutMs = 20000)
{
    for (int waited = 0; waited < timeoutMs; waited += 1000) {
        link.heartBeat();
        if (link.waitFor([&](const std::vector<Notification> &all) { return hasNotification(all, code, text); }, 1000))
            return true;
    }
    return false;
}

QString officePidFile(RunnerLink &link)
{
    return link.home.filePath(QStringLiteral("data/Orvane Y4/OfficeSlots/office1/soffice.pid"));
}

// The runner's soffice (the leader of its process group); 0 when none.
pid_t officeOf(RunnerLink &link)
{
    QFile pidFile(officePidFile(link));
    return pidFile.open(QIODevice::ReadOnly) ? pid_t(pidFile.readAll().toLongLong()) : 0;
}

// The show's display server: the runner's Xvfb child; 0 when none.
pid_t displayServerOf(RunnerLink &link)
{
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        if (text.contains("(Xvfb)") &&
            text.mid(text.lastIndexOf(')') + 2).split(' ').value(1).toLongLong() == link.runner.processId())
            return pid_t(entry.toLongLong());
    }
    return 0;
}

// Opens the presentation as a live show fitted into `output`; false when
// the runner did not report Converted.
bool openShow(RunnerLink &link, const QString &pptx, const QString &memoryKey, const QSize &output)
{
    link.start();
    if (!link.accept())
        return false;
    link.heartBeat();
    link.send(1, qint32(3), pptx, memoryKey + QStringLiteral("|") + QUuid::createUuid().toString() +
                                      QStringLiteral("|1,%1,%2,0").arg(output.width()).arg(output.height()));
    return link.waitFor([](const std::vector<Notification> &all) { return !all.empty(); }, 120000) &&
           link.notifications.front().code == 0;
}

TEST(OvPptLiveShow, ARunnerKilledOutrightTakesItsOfficeAndDisplayWithIt)
{
    if (!officeCanShow())
        GTEST_SKIP() << "no LibreOffice with a window system (only a -nogui build) or no Xvfb";
    QTemporaryDir documents;
    const QString pptx = OvTest::makePresentation(documents.path(), QStringLiteral("killed"), 2);
    ASSERT_FALSE(pptx.isEmpty());
    RunnerLink link;
    const QString memoryKey = QUuid::createUuid().toString();
    ASSERT_TRUE(openShow(link, pptx, memoryKey, QSize(640, 360))) << link.logText().toStdString();
    const int segment = OvSharedSegment::systemId(QSharedMemory(memoryKey));
    ASSERT_NE(segment, -1);
    const pid_t officePid = officeOf(link);
    const pid_t displayPid = displayServerOf(link);
    ASSERT_GT(officePid, 0);
    ASSERT_GT(displayPid, 0);
    ASSERT_EQ(::kill(officePid, 0), 0);

    ASSERT_EQ(::kill(pid_t(link.runner.processId()), SIGKILL), 0);
    ASSERT_TRUE(link.waitForExit(10000));
    EXPECT_TRUE(OvTest::turnEventsUntil([officePid] { return ::kill(-officePid, 0) != 0; }, 20000))
        << "the runner's soffice and its children ended";
    EXPECT_TRUE(OvTest::turnEventsUntil([displayPid] { return ::kill(displayPid, 0) != 0; }, 20000))
        << "the show's display server ended";
    // No one detached the frame memory; it does not stay behind.
    EXPECT_TRUE(OvTest::turnEventsUntil([segment] {
        shmid_ds state {};
        return shmctl(segment, IPC_STAT, &state) != 0;
    }, 20000)) << "the killed runner's frame memory stays";
}

TEST(OvPptLiveShow, AFiveSlideShowPlaysFollowsItsCommandsAndLeavesNoOffice)
{
    if (!officeCanShow())
        GTEST_SKIP() << "no LibreOffice with a window system (only a -nogui build) or no Xvfb";
    QTemporaryDir documents;
    // Slide 2's block appears on a click.
    const QString pptx = OvTest::makePresentation(documents.path(), QStringLiteral("show"), 5,
                                                  {{2, OvTest::SlideBlock::AppearsOnClick}});
    ASSERT_FALSE(pptx.isEmpty());

    RunnerLink link;
    const QString memoryKey = QUuid::createUuid().toString();
    // 16:9 slides in 1280 x 1024 fit as 1280 x 720.
    ASSERT_TRUE(openShow(link, pptx, memoryKey, QSize(1280, 1024))) << link.logText().toStdString();
    const QStringList description = link.notifications.front().text.split(QLatin1Char('X'));
    ASSERT_EQ(description.size(), 5);
    EXPECT_EQ(description.at(0), QStringLiteral("5"));
    EXPECT_EQ(description.at(1), QStringLiteral("1280"));
    EXPECT_EQ(description.at(2), QStringLiteral("720"));
    EXPECT_GT(description.at(3).toULongLong(), 0u);
    EXPECT_EQ(description.at(4), QStringLiteral("10"));

    QFile pidFile(officePidFile(link));
    const pid_t officePid = officeOf(link);
    ASSERT_GT(officePid, 0);
    const pid_t displayPid = displayServerOf(link);
    ASSERT_GT(displayPid, 0);

    QSharedMemory memory(memoryKey);
    ASSERT_TRUE(memory.attach(QSharedMemory::ReadWrite)) << memory.errorString().toStdString();
    ASSERT_GE(memory.size(), 2 * bufferBytes);
    for (int index : {0, 1}) {
        const Frame first = readBuffer(memory, index, true);
        link.send(9);
        EXPECT_EQ(first.flag, 0) << "buffer " << index << " holds a frame before Converted";
        EXPECT_EQ(first.size, QSize(1280, 720));
        EXPECT_TRUE(first.showsTheSlide()) << "buffer " << index << ": red share " << first.redShare();
    }

    // Started, a frame of the show comes at once; later ones as the show
    // draws (a slide standing still is not copied again).
    link.send(6);
    link.heartBeat();
    FrameReader reader{memory, link};
    Frame started;
    ASSERT_TRUE(OvTest::turnEventsUntil([&] {
        started = reader.take();
        return started.flag == 0;
    }, 10000)) << "no frame after Start";
    EXPECT_EQ(started.size, QSize(1280, 720));

    // The frames show the slide after every change of slide or size, not
    // only the first picture of the show.
    const QSize fitted(1280, 720);
    Frame shown = started;
    EXPECT_TRUE(shown.showsTheSlide()) << "at the start: red share " << shown.redShare();
    // Previous before the first step does nothing; Next and Previous step
    // through slide 2's click, and back from slide 3 it shows its end.
    link.send(2);
    link.send(3);
    EXPECT_TRUE(waitForNotification(link, 3, QStringLiteral("2")));
    EXPECT_EQ(pageChanges(link.notifications), QStringList{QStringLiteral("2")}) << "Previous at the start moved";
    shown = waitForSlideFrame(link, reader, fitted, &Frame::showsNoBlock);
    EXPECT_TRUE(shown.showsNoBlock()) << "slide 2 before its click: red share " << shown.redShare();
    link.send(3);
    shown = waitForSlideFrame(link, reader, fitted);
    EXPECT_TRUE(shown.showsTheSlide()) << "slide 2 after its click: red share " << shown.redShare();
    link.send(2);
    shown = waitForSlideFrame(link, reader, fitted, &Frame::showsNoBlock);
    EXPECT_TRUE(shown.showsNoBlock()) << "the click taken back: red share " << shown.redShare();
    EXPECT_EQ(pageChanges(link.notifications), QStringList{QStringLiteral("2")}) << "a step is no slide change";
    link.send(3);
    link.send(3);
    EXPECT_TRUE(waitForNotification(link, 3, QStringLiteral("3")));
    link.send(2);
    EXPECT_TRUE(waitForPageChanges(link, 3));
    shown = waitForSlideFrame(link, reader, fitted);
    EXPECT_TRUE(shown.showsTheSlide()) << "slide 2 entered from behind: red share " << shown.redShare();

    link.send(4, qint32(3));
    EXPECT_TRUE(waitForPageChanges(link, 4));
    shown = waitForSlideFrame(link, reader, fitted);
    EXPECT_TRUE(shown.showsTheSlide()) << "after SetPage 3: red share " << shown.redShare();

    link.send(15);
    EXPECT_TRUE(waitForNotification(link, 7, QStringLiteral("0")));
    link.send(15);
    EXPECT_TRUE(waitForNotification(link, 7, QStringLiteral("1")));
    // A page past the end is refused: the show stays on slide 3.
    link.send(4, qint32(9));

    // A new size: the show's window follows and so do the frames.
    const QSize smaller(960, 540);
    link.send(8, qint32(smaller.width()), qint32(smaller.height()));
    shown = waitForSlideFrame(link, reader, smaller);
    EXPECT_EQ(shown.size, smaller);
    EXPECT_TRUE(shown.showsTheSlide()) << "after the resize: red share " << shown.redShare();

    link.send(3);
    EXPECT_TRUE(waitForNotification(link, 3, QStringLiteral("4")));
    shown = waitForSlideFrame(link, reader, smaller);
    EXPECT_TRUE(shown.showsTheSlide()) << "after Next: red share " << shown.redShare();
    // Next after the last step of the last slide does nothing (the office's
    // end screen would follow): Previous then goes back to slide 4.
    link.send(3);
    EXPECT_TRUE(waitForNotification(link, 3, QStringLiteral("5")));
    link.send(3);
    link.send(2);
    EXPECT_TRUE(waitForPageChanges(link, 7));
    shown = waitForSlideFrame(link, reader, smaller);
    EXPECT_TRUE(shown.showsTheSlide()) << "back from the end: red share " << shown.redShare();
    // Each slide the show came to is told once, and no other.
    EXPECT_EQ(pageChanges(link.notifications).join(QLatin1Char(',')), QStringLiteral("2,3,2,3,4,5,4"));

    if (::testing::Test::HasFailure())
        ADD_FAILURE() << "runner log:\n" << link.logText().toStdString();
    memory.detach();
    link.send(5);
    ASSERT_TRUE(link.waitForExit(30000));
    EXPECT_EQ(link.runner.exitCode(), 0);
    EXPECT_TRUE(OvTest::turnEventsUntil([officePid] { return ::kill(officePid, 0) != 0; }, 10000))
        << "the runner's soffice ended";
    EXPECT_FALSE(pidFile.exists());
    EXPECT_TRUE(OvTest::turnEventsUntil([displayPid] { return ::kill(displayPid, 0) != 0; }, 10000))
        << "the show's display server ended";
}

} // namespace OvPptLiveShowTest
