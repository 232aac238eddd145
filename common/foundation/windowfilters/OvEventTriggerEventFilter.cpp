#include "windowfilters/OvEventTriggerEventFilter.h"

OvEventTriggerEventFilter::OvEventTriggerEventFilter(QObject *watched, int type, const Trigger &t)
    : QObject(watched), eventType(type), trigger(t)
{
    watched->installEventFilter(this);
}

bool OvEventTriggerEventFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == eventType && trigger)
        trigger(event);
    return QObject::eventFilter(watched, event);
}
