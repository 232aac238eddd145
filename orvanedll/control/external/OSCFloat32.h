#pragma once
// The OSC argument 'f': a 32-bit IEEE float, big-endian bit pattern, 4 bytes.
#include "control/external/OSCVal.h"

class OSCFloat32 : public OSCVal
{
public:
    void toVariant(QVariant &value) const override { value = QVariant(m_value); }
    int parse(const char *data, int available) override;

private:
    float m_value = 0.0f;
};
