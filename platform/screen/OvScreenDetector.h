#pragma once
// The process-wide watch over the system's screens: it says when a screen
// takes a new size or work area, and when screens come or go. Made on first
// use, on the main thread; there is none without a GUI application. It also
// reads the desktop's display topology (clone or extend) and switches it.
#include <QHash>
#include <QObject>
#include <QRect>
#include <QSize>

class OvDisplayTopology;
class QScreen;

class OvScreenDetector : public QObject
{
    Q_OBJECT
public:
    static OvScreenDetector *instance();

    explicit OvScreenDetector(QObject *parent = nullptr);
    ~OvScreenDetector() override;

    // The size last seen of a screen; empty for one not watched.
    QSize knownSize(QScreen *screen) const { return m_sizes.value(screen); }
    // A screen reported a new geometry: the size signal goes out only when
    // its size really changed (a move alone says nothing).
    void noticeGeometry(QScreen *screen, const QRect &geometry);

    // The desktop's topology: 1 primary only, 2 clone, 4 extend, 8 others
    // only; -1 when it cannot be read (no display, no XRandR).
    static int getDisplayConfigType();
    // Lays the displays out as "/clone", "/extend", "/internal" or
    // "/external" asks and returns at once; false for another argument or
    // when the desktop refused the layout. The caller's events go on being
    // handled by the main loop (no loop runs inside this call), and the
    // detector says displayModeSettled settleMs later, once the screens have
    // reported their new sizes.
    static bool switchDisplayMode(const QString &argument, int settleMs = 3000);
    // The topology to read and switch (not owned); null: the X desktop's.
    static void installTopology(OvDisplayTopology *topology);
    // The primary screen's geometry; empty at (0, 0) without one.
    static QRect getPrimaryScreenRect();
    // The primary screen's size; both stay as they are without one.
    static void getPrimaryScreenSize(int &width, int &height);

Q_SIGNALS:
    void screenSizeChanged(QScreen *screen, int width, int height);
    // The area left to windows (without panels) took a new size.
    void screenWorkSizeChanged(QScreen *screen, int width, int height);
    // Screens came or went: the number there is now.
    void screenCountChanged(int count);
    // A screen was added or removed.
    void screenDisplayChanged();
    // The desktop has had its time to settle after a switch to that mode.
    void displayModeSettled(const QString &argument);

private:
    void watch(QScreen *screen);
    void forget(QScreen *screen);

    QHash<QScreen *, QSize> m_sizes;
};
