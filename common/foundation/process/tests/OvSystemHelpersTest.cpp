#include "process/OvProcessLauncher.h"
#include "process/OvSystemHelpers.h"
#include "process/OvXvfbDisplay.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

namespace {

QByteArray waitForLines(const QString& path, int lines, int timeoutMs = 15000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            if (bytes.count('\n') >= lines)
                return bytes;
        }
        QThread::msleep(20);
    }
    return QByteArray();
}

} // namespace

TEST(OvSystemHelpers, HexTextTable)
{
    const struct { QByteArray in; QByteArray hex; } cases[] = {
        {QByteArray("\x01\xAB", 2), "01AB"},
        {QByteArray("\x00\xff\x10", 3), "00FF10"},
        {"Ov", "4F76"},
    };
    for (const auto& c : cases) {
        QByteArray hex;
        int count = -1;
        EXPECT_TRUE(toHexText(c.in, hex, count));
        EXPECT_EQ(hex, c.hex);
        EXPECT_EQ(count, c.in.size());
    }
    QByteArray untouched("keep");
    int count = -1;
    EXPECT_TRUE(toHexText(QByteArray(), untouched, count));
    EXPECT_EQ(untouched, QByteArray("keep"));
    EXPECT_EQ(count, 0);
}

TEST(OvSystemHelpers, UnknownCaptureDeviceIsNotFound)
{
    QTemporaryDir dev;
    EXPECT_EQ(configureCaptureDevice("Some Capture Card", 0, dev.path()), CaptureConfigNotFound);
    EXPECT_EQ(configureCaptureDevice("", 0), CaptureConfigNotFound);
}

TEST(OvSystemHelpers, DesktopsAreSharedByNameAndEndWithTheirLastHandle)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "Xvfb not installed";
    OvDesktopHandle first, second;
    openOrCreateDesktop(first, "office1", 0x10000000);
    ASSERT_TRUE(first);
    openOrCreateDesktop(second, "office1");
    EXPECT_EQ(first, second) << "the second call opens what the first made";

    OvDesktopHandle other;
    openOrCreateDesktop(other, "office2");
    ASSERT_TRUE(other);
    EXPECT_NE(other->displayName(), first->displayName());

    closeDesktop(first);
    EXPECT_FALSE(first);
    EXPECT_TRUE(OvHiddenDesktop::isOpen("office1"));
    closeDesktop(second);
    EXPECT_FALSE(OvHiddenDesktop::isOpen("office1"));
    closeDesktop(other);
}

TEST(OvSystemHelpers, ProgramStartsOnTheHiddenDesktop)
{
    if (!OvXvfbDisplay::isAvailable() || OvProcessLauncher::resolveProgram("xdpyinfo").isEmpty())
        GTEST_SKIP() << "Xvfb or xdpyinfo not installed";
    QTemporaryDir dir;
    const QString out = dir.filePath("display.txt");
    OvDesktopHandle desktop;
    openOrCreateDesktop(desktop, "office-start");
    ASSERT_TRUE(desktop);
    // The script is this test's own; the file name travels as an argument.
    ASSERT_TRUE(startProcessOnDesktop(desktop, "/bin/sh",
                                      {"-c", "echo \"$DISPLAY\" > \"$1\"; xdpyinfo >/dev/null 2>&1; echo $? >> \"$1\"",
                                       "sh", out}));
    const QByteArray lines = waitForLines(out, 2);
    EXPECT_EQ(lines, desktop->displayName().toUtf8() + "\n0\n");
    closeDesktop(desktop);
}

TEST(OvSystemHelpers, StartFailsForMissingProgramOrDesktop)
{
    EXPECT_FALSE(startProcessOnDesktop(nullptr, "/bin/true", {}));
    if (!OvXvfbDisplay::isAvailable())
        return;
    OvDesktopHandle desktop;
    openOrCreateDesktop(desktop, "office-missing");
    ASSERT_TRUE(desktop);
    EXPECT_FALSE(startProcessOnDesktop(desktop, "/nonexistent/winword", {}));
    closeDesktop(desktop);
}
