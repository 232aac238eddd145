// The window queries over real X windows of the test display.
#include "office/OvDesktopHelpers.h"
#include "office/Win32APIHelper.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <vector>

namespace Win32APIHelperTest {

using namespace Win32APIHelper;

// Windows of the test's own connection, named and marked as asked.
class TestWindows
{
public:
    TestWindows() : x(XOpenDisplay(nullptr)) {}
    ~TestWindows()
    {
        if (!x)
            return;
        for (Window window : made)
            XDestroyWindow(x, window);
        XCloseDisplay(x);
    }

    Window make(const char *instance, const char *className, const QString &title, bool mapped, Window parent = 0)
    {
        const Window window = XCreateSimpleWindow(x, parent ? parent : DefaultRootWindow(x), 0, 0, 40, 30, 0, 0, 0);
        XClassHint hint{const_cast<char *>(instance), const_cast<char *>(className)};
        XSetClassHint(x, window, &hint);
        const QByteArray utf8 = title.toUtf8();
        XChangeProperty(x, window, XInternAtom(x, "_NET_WM_NAME", False), XInternAtom(x, "UTF8_STRING", False), 8,
                        PropModeReplace, reinterpret_cast<const unsigned char *>(utf8.constData()), utf8.size());
        if (mapped)
            XMapWindow(x, window);
        XSync(x, False);
        if (!parent)
            made.push_back(window);
        return window;
    }

    Display *x;
    std::vector<Window> made;
};

#define NEED_DISPLAY()                                                                                                 \
    if (!display())                                                                                                    \
    GTEST_SKIP() << "no X display"

TEST(Win32APIHelper, PredicatesReadClassTitleMarkAndMapState)
{
    NEED_DISPLAY();
    TestWindows windows;
    const QString longTitle = QString(127, QLatin1Char('t')) + QStringLiteral("TAIL");
    const Window shown = windows.make("soffice", "Soffice", QStringLiteral("Präsentation - Impress"), true);
    const Window hidden = windows.make("soffice", "Soffice", longTitle, false);
    ASSERT_TRUE(setMark(shown, 10));
    XSync(windows.x, False);

    struct Case
    {
        const char *what;
        WindowPredicate predicate;
        Window window;
        bool passes;
    };
    const Case cases[] = {
        {"class", classNameEquals("Soffice"), shown, true},
        {"instance", classNameEquals("soffice"), shown, true},
        {"class differing in case", classNameEquals("SOFFICE"), shown, false},
        {"title part", titleContains(QStringLiteral("Impress")), shown, true},
        {"title in other case", titleContains(QStringLiteral("impress")), shown, false},
        {"first 127 characters", titleContains(QString(127, QLatin1Char('t'))), hidden, true},
        {"past 127 characters", titleContains(QStringLiteral("TAIL")), hidden, false},
        {"mark", markEquals(10), shown, true},
        {"other mark", markEquals(11), shown, false},
        {"no mark", markEquals(10), hidden, false},
        {"visible", isVisible(), shown, true},
        {"unmapped", isVisible(), hidden, false},
        {"in list", inList({hidden, shown}), shown, true},
        {"not in list", inList({hidden}), shown, false},
        {"not", notP(isVisible()), hidden, true},
        {"both", both(classNameEquals("Soffice"), isVisible()), shown, true},
        {"both, second fails", both(classNameEquals("Soffice"), isVisible()), hidden, false},
        {"null window", classNameEquals("Soffice"), 0, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.predicate(c.window), c.passes) << c.what;
}

TEST(Win32APIHelper, SeekersListInStackingOrderAndTheSingleQueryKeepsTheLast)
{
    NEED_DISPLAY();
    TestWindows windows;
    const QString mark = QStringLiteral("seeker-%1").arg(QCoreApplication::applicationPid());
    const Window lower = windows.make("ovtest", "OvTest", mark + QStringLiteral(" lower"), true);
    const Window upper = windows.make("ovtest", "OvTest", mark + QStringLiteral(" upper"), true);
    const Window child = windows.make("ovchild", "OvChild", mark + QStringLiteral(" child"), true, upper);

    const WindowPredicate ours = titleContains(mark);
    EXPECT_EQ(HWNDSeeker::topLevelWindows(ours), (QVector<HWND>{lower, upper}));
    EXPECT_EQ(HWNDSeeker::topLevelWindow(ours), upper);
    EXPECT_EQ(HWNDSeeker::topLevelWindow(titleContains(mark + QStringLiteral(" none"))), 0u);
    EXPECT_EQ(HWNDSeeker(upper).windows(ours).list(), (QVector<HWND>{child}));
    EXPECT_EQ(HWNDSeeker().windows(ours).windows(classNameEquals("OvChild")).single(), child);
}

TEST(OvDesktopHelpers, SixtyFourBitProcessesAreToldByTheirProgram)
{
    EXPECT_TRUE(isProcess64Bit(QCoreApplication::applicationPid()));
    EXPECT_FALSE(isProcess64Bit(0));
    EXPECT_FALSE(isProcess64Bit(-1));
    EXPECT_FALSE(isProcess64Bit(999999999));
}

TEST(OvDesktopHelpers, OnlyTheOfficeTheRunnerStartedIsEverEnded)
{
    NEED_DISPLAY();
    TestWindows windows;
    const Window window = windows.make("other", "Other", QStringLiteral("someone else's office"), true);
    // The window names this test process as its owner.
    const unsigned long pid = static_cast<unsigned long>(QCoreApplication::applicationPid());
    XChangeProperty(windows.x, window, XInternAtom(windows.x, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char *>(&pid), 1);
    XSync(windows.x, False);
    EXPECT_EQ(windowProcess(window), qint64(pid));
    EXPECT_FALSE(endWindowProcess(window)) << "no office was started: nothing is ended";
    EXPECT_FALSE(endWindowProcess(0));
}

TEST(OvDesktopHelpers, TheDesktopIsTheSlotAndItsNameTheDisplay)
{
    qputenv("OV_RUNNER_SLOT", "office3");
    EXPECT_EQ(currentDesktop(), QStringLiteral("office3"));
    const QByteArray saved = qgetenv("DISPLAY");
    qputenv("DISPLAY", ":120");
    EXPECT_EQ(desktopName(currentDesktop()), QStringLiteral(":120"));
    qputenv("DISPLAY", QByteArray(128, 'x'));
    EXPECT_TRUE(desktopName(currentDesktop()).isEmpty());
    qputenv("DISPLAY", saved);
    qunsetenv("OV_RUNNER_SLOT");
}

} // namespace Win32APIHelperTest
