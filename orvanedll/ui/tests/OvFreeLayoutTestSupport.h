#pragma once
// Shared pieces of the free layout tests: an isolated settings root, a layout
// with docked items, and mouse input sent the way the window system sends it.
#include "ovconfig/OvConfiger.h"
#include "ui/OvFreeLayoutItem.h"
#include "ui/OvFreeLayoutWidget.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <memory>

inline void useTemporarySettings()
{
    static QTemporaryDir root;
    OvConfiger::setDefaultRegRoot(root.path());
}

inline void sendMouse(QWidget* target, QEvent::Type type, const QPoint& pos, Qt::MouseButtons buttons,
                      Qt::MouseButton button = Qt::NoButton)
{
    QMouseEvent event(type, pos, target->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Hover at `from`, press, drag to `to` (item coordinates of the press), release.
inline void dragItem(OvFreeLayoutItem* item, const QPoint& from, const QPoint& to)
{
    sendMouse(item, QEvent::MouseMove, from, Qt::NoButton);
    sendMouse(item, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    sendMouse(item, QEvent::MouseMove, to, Qt::LeftButton);
    sendMouse(item, QEvent::MouseButtonRelease, to, Qt::NoButton, Qt::LeftButton);
}

inline OvFreeLayoutWidget::Placement placed(qreal x, qreal y, qreal w, qreal h, bool visible = true, bool locked = false)
{
    return OvFreeLayoutWidget::Placement(QRectF(x, y, w, h), visible, locked);
}
