#pragma once
// Presents into a Qt widget. The widget's visibility, its place against its
// third ancestor and the minimised state of its top-level window are tracked
// on the GUI thread through event filters and kept in atomics, so the render
// thread reads them without touching the widget. A presented picture is
// painted by the widget's next paint event.
#include "d3d9/D3D9PresentWindow.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <atomic>
#include <mutex>

class D3D9WidgetWindow : public QObject, public D3D9PresentWindow {
    Q_OBJECT
public:
    explicit D3D9WidgetWindow(QWidget* widget);
    ~D3D9WidgetWindow() override;

    QSize clientSize() const override { return QSize(m_width.load(), m_height.load()); }
    bool isVisible() const override { return m_visible.load(); }
    bool isScrolledAway() const override { return m_scrolledAway.load(); }
    bool isMinimized() const override { return m_minimized.load(); }
    double refreshRate() const override { return m_refreshRate.load(); }
    void present(const QImage& picture) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchAncestors();
    void refreshState();

    QPointer<QWidget> m_widget;
    std::atomic<int> m_width{0};
    std::atomic<int> m_height{0};
    std::atomic<bool> m_visible{false};
    std::atomic<bool> m_scrolledAway{false};
    std::atomic<bool> m_minimized{false};
    std::atomic<double> m_refreshRate{0.0};
    std::mutex m_mutex;
    QImage m_picture;
};
