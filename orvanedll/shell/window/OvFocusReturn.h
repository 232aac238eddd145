#pragma once
// Gives the keyboard back to the main window when a dialog or tool window
// closes and no window is left active. A window manager does this itself;
// without one (a bare X server, a kiosk) the X focus falls to the root
// window and the next shortcut is lost.
#include <QObject>
#include <QPointer>

class QWidget;

class OvFocusReturn : public QObject
{
    Q_OBJECT
public:
    // Watches every top-level window of the application for `window`.
    explicit OvFocusReturn(QWidget *window);
    ~OvFocusReturn() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void giveBack();

    QPointer<QWidget> mainWindow;
    bool pending = false;
};
