#pragma once
// Turns the channel data of accepted Art-Net packets into channel changes for
// the DMX bindings manager: per universe it keeps the levels of the last
// packet and, for every channel whose level differs, reports the new and the
// previous level and a learn report of that channel. The first packet of a
// universe only sets the base. A channel that a shorter packet leaves out
// keeps its level. Main thread only.
#include "singleton/Instance.h"

#include <QByteArray>
#include <QHash>
#include <QString>

class OvDmxChannelDiffer : public Instance<OvDmxChannelDiffer>
{
public:
    bool deleteAtRelease = true;

    // `universe` is the packet's 15-bit port address (net, subnet, universe).
    void take(int universe, const QByteArray &levels, const QString &sender = QString());
    // Forgets the base of every universe (the input closed).
    void reset() { m_last.clear(); }

private:
    QHash<int, QByteArray> m_last;
};
