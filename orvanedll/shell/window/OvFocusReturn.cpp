#include "shell/window/OvFocusReturn.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

OvFocusReturn::OvFocusReturn(QWidget *window) : QObject(window), mainWindow(window)
{
    qApp->installEventFilter(this);
}

OvFocusReturn::~OvFocusReturn()
{
    qApp->removeEventFilter(this);
}

bool OvFocusReturn::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Hide || pending || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    const Qt::WindowType type = widget->windowType();
    if (!widget->isWindow() || widget == mainWindow || type == Qt::Popup || type == Qt::ToolTip
        || type == Qt::SplashScreen)
        return false;
    // Once the hide is through (and the X focus has moved), not inside it.
    pending = true;
    QTimer::singleShot(0, this, &OvFocusReturn::giveBack);
    return false;
}

void OvFocusReturn::giveBack()
{
    pending = false;
    if (!mainWindow || !mainWindow->isVisible() || mainWindow->isMinimized())
        return;
    // A modal dialog still open keeps the keyboard; so does any other
    // visible window that is active.
    if (QApplication::activeModalWidget())
        return;
    const QWidget *active = QApplication::activeWindow();
    if (active && active->isVisible())
        return;
    // An overlay over the window (the lock frame, the standby mask) takes
    // the keys while it shows.
    QWidget *target = mainWindow;
    for (QWidget *child : mainWindow->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (child->isWindow() && child->windowType() == Qt::Tool && child->isVisible())
            target = child;
    target->activateWindow();
    if (target != mainWindow)
        target->setFocus();
}
