#include "office/Win32APIHelper.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <mutex>

namespace Win32APIHelper {

namespace {

int ignoreErrors(Display *, XErrorEvent *) { return 0; }

QString textProperty(HWND window, const char *name, bool utf8)
{
    Display *x = display();
    if (!x || !window)
        return {};
    const Atom property = XInternAtom(x, name, False);
    const Atom type = utf8 ? XInternAtom(x, "UTF8_STRING", False) : AnyPropertyType;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(x, window, property, 0, maxTextLength, False, type, &actualType, &format, &count, &after,
                           &data) != Success || !data)
        return {};
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(count));
    XFree(data);
    return (utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes)).left(maxTextLength);
}

QString title(HWND window)
{
    const QString name = textProperty(window, "_NET_WM_NAME", true);
    return name.isEmpty() ? textProperty(window, "WM_NAME", false) : name;
}

// The descendants of `parent` (only its children when `deep` is false), bottom first.
void collect(Display *x, HWND parent, bool deep, QVector<HWND> &out)
{
    Window root = 0, parentOfParent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(x, parent, &root, &parentOfParent, &children, &count))
        return;
    for (unsigned int i = 0; i < count; ++i) {
        out.push_back(children[i]);
        if (deep)
            collect(x, children[i], true, out);
    }
    if (children)
        XFree(children);
}

} // namespace

namespace {

Display *&connection()
{
    static Display *opened = nullptr;
    return opened;
}

std::once_flag &firstOpen()
{
    static std::once_flag flag;
    return flag;
}

} // namespace

Display *display()
{
    std::call_once(firstOpen(), [] {
        connection() = XOpenDisplay(nullptr);
        // A window that went away between listing and reading is no error.
        XSetErrorHandler(ignoreErrors);
    });
    return connection();
}

bool reopenDisplay()
{
    display();
    if (connection())
        XCloseDisplay(connection());
    connection() = XOpenDisplay(nullptr);
    return connection() != nullptr;
}

void closeDisplay()
{
    display();
    if (connection())
        XCloseDisplay(connection());
    connection() = nullptr;
}

QRect windowRect(HWND window)
{
    // One request (the window attributes would take two): the frame pump
    // asks for every frame.
    Display *x = display();
    Window root = 0;
    int left = 0, top = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    if (!x || !window || !XGetGeometry(x, window, &root, &left, &top, &width, &height, &border, &depth))
        return {};
    return QRect(left, top, int(width), int(height));
}

bool moveWindow(HWND window, const QRect &rect)
{
    Display *x = display();
    if (!x || !window || rect.width() <= 0 || rect.height() <= 0)
        return false;
    XMoveResizeWindow(x, window, rect.x(), rect.y(), unsigned(rect.width()), unsigned(rect.height()));
    XSync(x, False);
    return true;
}

int queuedEvents()
{
    Display *x = display();
    return x ? XEventsQueued(x, QueuedAlready) : 0;
}

void dropQueuedEvents()
{
    Display *x = display();
    XEvent event;
    while (x && XEventsQueued(x, QueuedAlready) > 0)
        XNextEvent(x, &event);
}

bool redrawWindow(HWND window)
{
    Display *x = display();
    if (!x || !window)
        return false;
    XClearArea(x, window, 0, 0, 0, 0, True);
    XSync(x, False);
    return true;
}

bool focusWindow(HWND window)
{
    Display *x = display();
    if (!x || !window)
        return false;
    Window focused = 0;
    int revert = 0;
    XGetInputFocus(x, &focused, &revert);
    if (focused != window && isVisible()(window))
        XSetInputFocus(x, window, RevertToParent, CurrentTime);
    XSync(x, False);
    return true;
}

WindowPredicate classNameEquals(const QString &name)
{
    return [name](HWND window) {
        Display *x = display();
        XClassHint hint{nullptr, nullptr};
        if (!x || !window || !XGetClassHint(x, window, &hint))
            return false;
        const bool match = QString::fromLatin1(hint.res_name).left(maxTextLength) == name ||
                           QString::fromLatin1(hint.res_class).left(maxTextLength) == name;
        XFree(hint.res_name);
        XFree(hint.res_class);
        return match;
    };
}

WindowPredicate titleContains(const QString &text)
{
    return [text](HWND window) { return title(window).contains(text); };
}

WindowPredicate markEquals(long mark)
{
    return [mark](HWND window) {
        Display *x = display();
        if (!x || !window)
            return false;
        Atom actualType = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char *data = nullptr;
        if (XGetWindowProperty(x, window, XInternAtom(x, markProperty, False), 0, 1, False, XA_CARDINAL, &actualType,
                               &format, &count, &after, &data) != Success || !data)
            return false;
        const bool match = count == 1 && format == 32 && *reinterpret_cast<long *>(data) == mark;
        XFree(data);
        return match;
    };
}

WindowPredicate isVisible()
{
    return [](HWND window) {
        Display *x = display();
        XWindowAttributes attributes;
        return x && window && XGetWindowAttributes(x, window, &attributes) && attributes.map_state == IsViewable;
    };
}

WindowPredicate hasClass()
{
    return [](HWND window) {
        Display *x = display();
        XClassHint hint{nullptr, nullptr};
        if (!x || !window || !XGetClassHint(x, window, &hint))
            return false;
        XFree(hint.res_name);
        XFree(hint.res_class);
        return true;
    };
}

WindowPredicate hasTitle()
{
    return [](HWND window) { return !title(window).isEmpty(); };
}

WindowPredicate coversScreen()
{
    return [](HWND window) {
        Display *x = display();
        XWindowAttributes attributes;
        if (!x || !window || !XGetWindowAttributes(x, window, &attributes) || !attributes.screen)
            return false;
        return attributes.width >= WidthOfScreen(attributes.screen) && attributes.height >= HeightOfScreen(attributes.screen);
    };
}

WindowPredicate inList(const QVector<HWND> &windows)
{
    return [windows](HWND window) { return windows.contains(window); };
}

WindowPredicate notP(WindowPredicate predicate)
{
    return [predicate = std::move(predicate)](HWND window) { return !predicate(window); };
}

WindowPredicate both(WindowPredicate first, WindowPredicate second)
{
    return [first = std::move(first), second = std::move(second)](HWND window) {
        return first(window) && second(window);
    };
}

bool setMark(HWND window, long mark)
{
    Display *x = display();
    if (!x || !window)
        return false;
    XChangeProperty(x, window, XInternAtom(x, markProperty, False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char *>(&mark), 1);
    XSync(x, False);
    return true;
}

HWNDSeeker::HWNDSeeker(HWND parent) : Seeker(parent) {}

HWNDSeeker &HWNDSeeker::windows(WindowPredicate predicate)
{
    return addStep([predicate = std::move(predicate)](const HWND &parent, const Next &next) {
        Display *x = display();
        if (!x)
            return true;
        XSync(x, False);
        QVector<HWND> found;
        collect(x, parent ? parent : DefaultRootWindow(x), parent != 0, found);
        // Every window is visited; the visitor cannot stop the walk.
        for (HWND window : found)
            if (predicate(window))
                next(window);
        return true;
    });
}

QVector<HWND> HWNDSeeker::list()
{
    QVector<HWND> result;
    forEach([&result](const HWND &window) { result.push_back(window); });
    return result;
}

HWND HWNDSeeker::single()
{
    HWND result = 0;
    forEach([&result](const HWND &window) { result = window; });
    return result;
}

QVector<HWND> HWNDSeeker::topLevelWindows(const WindowPredicate &predicate)
{
    return HWNDSeeker().windows(predicate).list();
}

HWND HWNDSeeker::topLevelWindow(const WindowPredicate &predicate) { return HWNDSeeker().windows(predicate).single(); }

} // namespace Win32APIHelper
