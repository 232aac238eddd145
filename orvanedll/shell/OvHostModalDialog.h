#pragma once
// How the library's by-name entries for host programs drive a modal dialog
// as a person would: the dialog is opened from the main window (a key, a
// menu command), and once the dialog whose body is a `Body` shows, is
// exposed and has the keys, the driver runs inside its modal loop; the
// frame's standard buttons are found, and controls clicked and keys pressed
// with the display's pointer and key tool. Main thread only.
#include "shell/OvHostCommandAnswer.h"
#include "shell/OvHostCommandWait.h"
#include "shell/OvMainWindowAccess.h"

#include "dialogs/OvFrameDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMainWindow>
#include <QString>
#include <QTimer>
#include <QWindow>

#include <functional>

// A click at the point of the screen, then the events of a moment.
inline bool hostClickAt(const QPoint &global)
{
    const bool clicked = runPointerTool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())})
                         && runPointerTool({QStringLiteral("click"), QStringLiteral("1")});
    turnHostEventsFor(200);
    return clicked;
}

// A click in the middle of the widget; false for none.
inline bool hostClickOn(QWidget *widget)
{
    return widget && hostClickAt(widget->mapToGlobal(widget->rect().center()));
}

// The keys ("ctrl+a", "Return") pressed, then the events of a moment.
inline bool hostPressKeys(const QString &keys)
{
    const bool pressed = runPointerTool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
    turnHostEventsFor(150);
    return pressed;
}

// The shown standard button of the frame, null for none.
inline QAbstractButton *hostFrameButton(QWidget *modal, OvFrameDialog::StandardButton which)
{
    for (QAbstractButton *button : modal->findChildren<QAbstractButton *>())
        if (OvFrameDialog::standardButton(button) == which && button->isVisible())
            return button;
    return nullptr;
}

// The body of the open modal dialog, null while none of that kind is open.
template <class Body>
Body *openHostDialogBody()
{
    QWidget *modal = QApplication::activeModalWidget();
    return modal ? modal->findChild<Body *>() : nullptr;
}

// Runs `open` from the raised main window, then `drive` inside the dialog;
// answers what drive answered, once the dialog has closed ("no window",
// "no dialog" when it could not run).
template <class Body>
QString driveHostDialog(const std::function<void()> &open, const std::function<QString(Body *)> &drive)
{
    QMainWindow *window = OvMainWindowAccess::current();
    if (!window)
        return QStringLiteral("no window");
    window->raise();
    window->activateWindow();
    waitForHostState([window] { return QApplication::activeWindow() == window; }, 60000);
    turnHostEventsFor(300);
    QString answer = QStringLiteral("no dialog");
    bool driven = false;
    QTimer shown;
    QObject::connect(&shown, &QTimer::timeout, [&] {
        Body *body = openHostDialogBody<Body>();
        QWidget *modal = QApplication::activeModalWidget();
        if (driven || !body || !modal->windowHandle() || !modal->windowHandle()->isExposed()
            || QApplication::activeWindow() != modal)
            return;
        shown.stop();
        turnHostEventsFor(300);
        driven = true;
        answer = drive(body);
    });
    shown.start(100);
    open();
    waitForHostState([&driven] { return driven && !openHostDialogBody<Body>(); }, 120000);
    shown.stop();
    return answer;
}
