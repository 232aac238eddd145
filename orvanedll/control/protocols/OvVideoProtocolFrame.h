#pragma once
// What the central-control protocol's sources share: one received frame whose data bytes past its end read as 0.
#include "control/protocols/OvVideoProtocol.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcCentralControl)

class OvVideoProtocol::Frame
{
public:
    explicit Frame(const QByteArray &bytes) : m_bytes(bytes) {}
    int at(int index) const { return index >= 0 && index < m_bytes.size() ? quint8(m_bytes[index]) : 0; }
    int frameClass() const { return at(1); }
    int command() const { return at(2); }
    int size() const { return int(m_bytes.size()); }
    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};
