#include "windowfilters/OvAdaptiveFilter.h"

#include <QEvent>
#include <QWidget>

OvAdaptiveFilter::OvAdaptiveFilter(QWidget *widget) : QObject(widget), target(widget)
{
    if (QObject *parent = widget->parent())
        parent->installEventFilter(this);
}

bool OvAdaptiveFilter::eventFilter(QObject *watched, QEvent *event)
{
    // A resize before the adapter is set has nothing to adapt.
    if (event->type() == QEvent::Resize && adapter && target->parentWidget())
        adapter(target, target->parentWidget()->size());
    return QObject::eventFilter(watched, event);
}
