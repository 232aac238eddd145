#include "windowfilters/OvPropertyChangedEventFilter.h"

#include <QDynamicPropertyChangeEvent>

OvPropertyChangedEventFilter::OvPropertyChangedEventFilter(QObject *watched, const Handler &h)
    : QObject(watched), handler(h)
{
    watched->installEventFilter(this);
}

bool OvPropertyChangedEventFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::DynamicPropertyChange && handler) {
        const QByteArray name = static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName();
        handler(QString::fromUtf8(name), watched->property(name.constData()));
    }
    return QObject::eventFilter(watched, event);
}
