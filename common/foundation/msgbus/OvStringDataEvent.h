#pragma once
// A bus message carrying a pointer (as OvDataEvent) and a byte string.
#include "msgbus/OvDataEvent.h"

#include <QByteArray>

class OvStringDataEvent : public OvDataEvent
{
public:
    OvStringDataEvent(int id, std::shared_ptr<void> data, const QByteArray &text);
    OvStringDataEvent(int id, void *data, const QByteArray &text);

    QByteArray text() const;

private:
    QByteArray m_text;
};
