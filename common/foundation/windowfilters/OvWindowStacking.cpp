#include "windowfilters/OvWindowStacking.h"

#include <QWidget>
#include <QWindow>

namespace OvWindowStacking {

void setStaysOnTop(QWidget *window, bool onTop)
{
    if (!window)
        return;
    const Qt::WindowFlags flags = window->windowFlags();
    const Qt::WindowFlags wanted = onTop ? flags | Qt::WindowStaysOnTopHint : flags & ~Qt::WindowStaysOnTopHint;
    if (wanted == flags)
        return;
    QWindow *handle = window->windowHandle();
    if (!handle) {
        window->setWindowFlags(wanted);
        return;
    }
    // The widget's flags follow without telling the window system; the
    // window's own flags tell it, on the window that exists.
    window->overrideWindowFlags(wanted);
    handle->setFlags(wanted);
}

} // namespace OvWindowStacking
