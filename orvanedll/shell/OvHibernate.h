#pragma once
// Keeps the machine from sleeping and the displays from blanking while the
// program runs. start asks the power layer for both: the system's sleep and
// idle inhibitor and the desktop's display inhibition; where the display
// request is refused the system one alone is held, and where neither exists
// one line says so. Both are held as objects (logind's file descriptor, the
// screen saver's cookie) until stop or destruction lets them go, so no
// thread is needed and none has to be stopped. Main thread only.
#include <QObject>

#include <memory>

class OvKeepAwake;

class OvHibernate : public QObject
{
    Q_OBJECT
public:
    explicit OvHibernate(QObject *parent = nullptr);
    ~OvHibernate() override;

    // Takes the inhibitors; later calls while started do nothing.
    void start();
    // Releases them; a stopped one does nothing.
    void stop();
    bool isStarted() const { return started; }
    bool isHolding() const { return bool(inhibitor); }
    bool isHoldingDisplay() const { return bool(displayInhibitor); }

private:
    std::unique_ptr<OvKeepAwake> inhibitor;
    std::unique_ptr<OvKeepAwake> displayInhibitor;
    bool started = false;
};
