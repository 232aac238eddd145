#include "msgbus/OvMsgSignal.h"

OvMsgSignal::OvMsgSignal(int id, QObject *parent)
    : QObject(parent)
    , m_id(id)
{
}

void OvMsgSignal::customEvent(QEvent *event)
{
    if (event->type() == m_id)
        emit trigger(event);
}
