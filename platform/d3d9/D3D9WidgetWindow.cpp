#include "d3d9/D3D9WidgetWindow.h"

#include <QEvent>
#include <QPainter>
#include <QScreen>

D3D9WidgetWindow::D3D9WidgetWindow(QWidget* widget) : m_widget(widget)
{
    widget->setAttribute(Qt::WA_OpaquePaintEvent);
    watchAncestors();
    refreshState();
}

D3D9WidgetWindow::~D3D9WidgetWindow() = default;

void D3D9WidgetWindow::watchAncestors()
{
    for (QWidget* w = m_widget; w; w = w->parentWidget())
        w->installEventFilter(this);
}

void D3D9WidgetWindow::refreshState()
{
    QWidget* w = m_widget;
    if (!w) {
        m_visible = false;
        return;
    }
    m_width = w->width();
    m_height = w->height();
    m_visible = w->isVisible();
    bool away = false;
    QWidget* third = w->parentWidget() && w->parentWidget()->parentWidget()
        ? w->parentWidget()->parentWidget()->parentWidget() : nullptr;
    if (third) {
        const int top = w->mapTo(w->window(), QPoint(0, 0)).y();
        const int bottom = top + w->height() - 1;
        const int ancestorTop = third->mapTo(third->window(), QPoint(0, 0)).y();
        const int ancestorBottom = ancestorTop + third->height() - 1;
        away = bottom < ancestorTop || top > ancestorBottom;
    }
    m_scrolledAway = away;
    m_minimized = w->window()->isMinimized();
    m_refreshRate = w->screen() ? w->screen()->refreshRate() : 0.0;
}

bool D3D9WidgetWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
    case QEvent::ParentChange:
    case QEvent::ScreenChangeInternal:
        refreshState();
        break;
    case QEvent::Paint:
        if (watched == m_widget) {
            QImage picture;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                picture = m_picture;
            }
            if (!picture.isNull()) {
                QPainter painter(m_widget);
                painter.drawImage(m_widget->rect(), picture);
                return true;
            }
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void D3D9WidgetWindow::present(const QImage& picture)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_picture = picture;
    }
    if (m_widget)
        QMetaObject::invokeMethod(m_widget, "update", Qt::QueuedConnection);
}
