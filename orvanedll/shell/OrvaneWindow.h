#pragma once
// The program's one main window, handed to the host by CreateOrvane. This is
// its start: a title strip with logo, product name and version, a page stack
// that shows the host's work page, and a status strip. initialize() places
// the work page, runs the window hooks, sets up the shortcuts and shows the
// window; the first close stops the single-instance servers and arms the exit
// watchdog. The display station shows its work page full screen without
// title and status strips.
#include "shell/OrvalerBaseWindow.h"
#include "singleton/Instance.h"

#include <QPointer>

class QLabel;
class QStackedWidget;

class OrvaneWindow : public OrvalerBaseWindow, public Instance<OrvaneWindow>
{
    Q_OBJECT
public:
    bool deleteAtRelease = true;

    OrvaneWindow();
    ~OrvaneWindow() override;

    static OrvaneWindow *instance() { return Instance<OrvaneWindow>::instance(); }
    // The window when it has been made (never makes one).
    static OrvaneWindow *current();

    // Called by the host (through the meta-object) once after CreateOrvane.
    Q_INVOKABLE void initialize();
    bool isInitialized() const { return initialized; }
    QWidget *workPage() const { return page; }
    QStackedWidget *pageStack() const { return stackedWidget; }

Q_SIGNALS:
    // A project file to open was handed over (bus message 1155).
    void projectOpenRequested(const QString &path);

protected:
    void closeEvent(QCloseEvent *event) override;
    void customEvent(QEvent *event) override;

private:
    void buildForm();
    void placeWorkPage();
    void restoreGeometry();

    QWidget *header = nullptr;
    QWidget *bottom = nullptr;
    QLabel *statusLabel = nullptr;
    QStackedWidget *stackedWidget = nullptr;
    QPointer<QWidget> page;
    bool initialized = false;
    bool closing = false;
};
