#pragma once
// The OSC argument 'b': a big-endian signed 32-bit size n and n bytes,
// padded to a multiple of 4. A negative size, or bytes past the datagram's
// end, refuse the message.
#include "control/external/OSCVal.h"

#include <QByteArray>

class OSCBlob : public OSCVal
{
public:
    void toVariant(QVariant &value) const override { value = QVariant(m_value); }
    int parse(const char *data, int available) override;

private:
    QByteArray m_value;
};
