#pragma once
// The process-wide watch over the system's screens: it says when a screen
// takes a new size, and when screens come or go. Made on first use, on the
// main thread; there is none without a GUI application.
#include <QHash>
#include <QObject>
#include <QSize>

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

Q_SIGNALS:
    void screenSizeChanged(QScreen *screen, int width, int height);
    // A screen was added or removed.
    void screenDisplayChanged();

private:
    void watch(QScreen *screen);
    void forget(QScreen *screen);

    QHash<QScreen *, QSize> m_sizes;
};
