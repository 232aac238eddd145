#pragma once
// The assistant's application object: one instance per user on the machine.
// A second start connects to the first one's local server (which brings its
// window to the front) and ends.
#include <QApplication>
#include <QPointer>

class QLocalServer;

class OvApplication : public QApplication
{
    Q_OBJECT
public:
    static const char *const kServerName; // "OvAssistantAPP"

    OvApplication(int &argc, char **argv);

    // True when another instance answered (this process must end with 1);
    // false when this process now listens as the instance.
    bool setupSingleInstance();
    // The window a second start raises.
    void setRaisedWindow(QWidget *window) { raised = window; }

private:
    void raiseWindow();

    QLocalServer *server = nullptr;
    QPointer<QWidget> raised;
};
