#pragma once
// Presents into a plain QWindow through a QBackingStore: the render thread
// hands over the picture and the window's own thread paints and flushes it.
// Visibility and the minimised state are tracked from the window's signals.
#include "d3d9/D3D9PresentWindow.h"

#include <QObject>
#include <QPointer>
#include <QWindow>

#include <atomic>
#include <memory>
#include <mutex>

class QBackingStore;

class D3D9BackingStoreWindow : public QObject, public D3D9PresentWindow {
    Q_OBJECT
public:
    explicit D3D9BackingStoreWindow(QWindow* window);
    ~D3D9BackingStoreWindow() override;

    QSize clientSize() const override { return QSize(m_width.load(), m_height.load()); }
    bool isVisible() const override { return m_visible.load(); }
    bool isScrolledAway() const override { return false; }
    bool isMinimized() const override { return m_minimized.load(); }
    double refreshRate() const override { return m_refreshRate.load(); }
    void present(const QImage& picture) override;

    // Pictures painted into the backing store so far (GUI thread).
    int flushCount() const { return m_flushes; }

private:
    void refreshState();
    void paintPending();

    QPointer<QWindow> m_window;
    std::unique_ptr<QBackingStore> m_store;
    std::atomic<int> m_width{0};
    std::atomic<int> m_height{0};
    std::atomic<bool> m_visible{false};
    std::atomic<bool> m_minimized{false};
    std::atomic<double> m_refreshRate{0.0};
    std::mutex m_mutex;
    QImage m_pending;
    int m_flushes = 0;
};
