#pragma once
// The OSC argument 'i': a 32-bit signed integer, big-endian, 4 bytes.
#include "control/external/OSCVal.h"

class OSCInt32 : public OSCVal
{
public:
    void toVariant(QVariant &value) const override { value = QVariant(m_value); }
    int parse(const char *data, int available) override;

private:
    qint32 m_value = 0;
};
