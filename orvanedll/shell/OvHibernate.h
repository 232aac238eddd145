#pragma once
// Keeps the machine from sleeping and the screen from blanking while the
// program runs: start takes a sleep and idle inhibitor from the power layer
// and holds it until stop (or destruction) lets it go. Without a power
// service it logs once and nothing is held. Main thread only.
#include <QObject>

#include <memory>

class OvKeepAwake;

class OvHibernate : public QObject
{
    Q_OBJECT
public:
    explicit OvHibernate(QObject *parent = nullptr);
    ~OvHibernate() override;

    // Takes the inhibitor; later calls do nothing.
    void start();
    // Releases the inhibitor.
    void stop();
    bool isStarted() const { return started; }
    bool isHolding() const { return bool(inhibitor); }

private:
    std::unique_ptr<OvKeepAwake> inhibitor;
    bool started = false;
};
