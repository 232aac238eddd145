#pragma once
// The OSC argument 's': Latin-1 text up to a zero byte, padded to a multiple
// of 4. A text without its zero inside the datagram is refused.
#include "control/external/OSCVal.h"

#include <QString>

class OSCString : public OSCVal
{
public:
    void toVariant(QVariant &value) const override { value = QVariant(m_value); }
    int parse(const char *data, int available) override;

private:
    QString m_value;
};
