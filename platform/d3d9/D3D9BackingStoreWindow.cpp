#include "d3d9/D3D9BackingStoreWindow.h"

#include <QBackingStore>
#include <QPainter>
#include <QScreen>

D3D9BackingStoreWindow::D3D9BackingStoreWindow(QWindow* window)
    : m_window(window), m_store(std::make_unique<QBackingStore>(window))
{
    connect(window, &QWindow::visibleChanged, this, &D3D9BackingStoreWindow::refreshState);
    connect(window, &QWindow::windowStateChanged, this, &D3D9BackingStoreWindow::refreshState);
    connect(window, &QWindow::widthChanged, this, &D3D9BackingStoreWindow::refreshState);
    connect(window, &QWindow::heightChanged, this, &D3D9BackingStoreWindow::refreshState);
    connect(window, &QWindow::screenChanged, this, &D3D9BackingStoreWindow::refreshState);
    refreshState();
}

D3D9BackingStoreWindow::~D3D9BackingStoreWindow() = default;

void D3D9BackingStoreWindow::refreshState()
{
    if (!m_window) {
        m_visible = false;
        return;
    }
    m_width = m_window->width();
    m_height = m_window->height();
    m_visible = m_window->isVisible();
    m_minimized = (m_window->windowStates() & Qt::WindowMinimized) != 0;
    m_refreshRate = m_window->screen() ? m_window->screen()->refreshRate() : 0.0;
}

void D3D9BackingStoreWindow::present(const QImage& picture)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending = picture;
    }
    QMetaObject::invokeMethod(this, [this] { paintPending(); }, Qt::QueuedConnection);
}

void D3D9BackingStoreWindow::paintPending()
{
    QImage picture;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        picture = std::move(m_pending);
        m_pending = QImage();
    }
    if (picture.isNull() || !m_window || !m_window->isExposed())
        return;
    const QRect area(QPoint(0, 0), m_window->size());
    m_store->resize(area.size());
    m_store->beginPaint(area);
    {
        QPainter painter(m_store->paintDevice());
        painter.drawImage(area, picture);
    }
    m_store->endPaint();
    m_store->flush(area);
    ++m_flushes;
}
