#pragma once
// Queries over the X11 windows of the runner's display: by WM_CLASS, by
// title, by the runner's mark property and by map state, as predicates that
// combine, over the top-level windows or the descendants of one window.
// The runner uses them on its main thread only.
#include "datapack/Seeker.h"

#include <QRect>
#include <QString>
#include <QVector>

#include <functional>

struct _XDisplay;

namespace Win32APIHelper {

using HWND = unsigned long;
using WindowPredicate = std::function<bool(HWND)>;

// The X connection the helpers use: the runner's display (DISPLAY) opened
// once; null when there is no display.
_XDisplay *display();

// Closes the helpers' connection and opens the display DISPLAY names now
// (the runner's private display once it has one); false when it cannot.
bool reopenDisplay();
// Closes the helpers' connection before its display goes away; later
// queries answer as without a display.
void closeDisplay();
// A window's place and size; empty when it does not exist.
QRect windowRect(HWND window);
bool moveWindow(HWND window, const QRect &rect);
// Asks the window's owner to draw all of it again (an expose of the whole).
bool redrawWindow(HWND window);
// Gives the window the input focus unless it has it.
bool focusWindow(HWND window);
// How many events the helpers' connection holds unread, without a look at
// its socket.
int queuedEvents();
// Drops the events the connection holds that no one took: nothing of the
// runner waits for them.
void dropQueuedEvents();

// Texts are read as at most this many characters.
constexpr int maxTextLength = 127;
// The property that carries a window's mark.
constexpr const char *markProperty = "_OV_WINDOW_MARK";

WindowPredicate classNameEquals(const QString &name);  // WM_CLASS's instance or class, case-sensitive
WindowPredicate titleContains(const QString &text);     // _NET_WM_NAME, else WM_NAME
WindowPredicate markEquals(long mark);
WindowPredicate isVisible();                            // mapped and viewable
WindowPredicate hasClass();                             // any WM_CLASS
WindowPredicate hasTitle();                             // a non-empty title
WindowPredicate coversScreen();                         // at least the size of its screen
WindowPredicate inList(const QVector<HWND> &windows);
WindowPredicate notP(WindowPredicate predicate);
WindowPredicate both(WindowPredicate first, WindowPredicate second);

// Sets the mark property of a window; false without a display.
bool setMark(HWND window, long mark);

class HWNDSeeker : public Seeker<HWND, HWNDSeeker>
{
public:
    // Starts at `parent`: 0 for the root window's children.
    explicit HWNDSeeker(HWND parent = 0);

    // Hands on every window below the incoming one (its direct children for
    // the root, every descendant otherwise) that passes the predicate, in
    // stacking order, bottom first.
    HWNDSeeker &windows(WindowPredicate predicate);

    QVector<HWND> list();
    // The last passing window; 0 when none passes.
    HWND single();

    // Top-level windows passing the predicate, as a list or as the last one.
    static QVector<HWND> topLevelWindows(const WindowPredicate &predicate);
    static HWND topLevelWindow(const WindowPredicate &predicate);
};

} // namespace Win32APIHelper
