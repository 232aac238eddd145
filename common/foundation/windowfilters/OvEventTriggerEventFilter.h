#pragma once
// Calls a closure for every event of one type that the watched object gets.
#include <QEvent>
#include <QObject>
#include <functional>

class OvEventTriggerEventFilter : public QObject
{
    Q_OBJECT
public:
    using Trigger = std::function<void(QEvent *)>;

    OvEventTriggerEventFilter(QObject *watched, int type, const Trigger &trigger);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int eventType;
    Trigger trigger;
};
