#include "control/external/OvDmxChannelDiffer.h"

#include "control/external/OvDmxManager.h"

#include <QVector>

void OvDmxChannelDiffer::take(int universe, const QByteArray &levels, const QString &sender)
{
    const QByteArray incoming = levels.left(OvDmxManager::channelCount);
    if (!m_last.contains(universe)) {
        m_last.insert(universe, incoming);
        return;
    }
    QByteArray last = m_last.value(universe);
    if (incoming.size() > last.size())
        last.append(QByteArray(incoming.size() - last.size(), '\0'));
    struct Change
    {
        int chno;
        uchar val;
        uchar lastVal;
    };
    QVector<Change> changes;
    for (int chno = 0; chno < incoming.size(); ++chno) {
        if (incoming.at(chno) == last.at(chno))
            continue;
        changes.append({chno, uchar(incoming.at(chno)), uchar(last.at(chno))});
        last[chno] = incoming.at(chno);
    }
    // The base is the packet's before any setter runs: a setter that spins
    // the event loop may bring the next packet.
    m_last.insert(universe, last);
    OvDmxManager *manager = OvDmxManager::instance();
    for (const Change &change : changes) {
        manager->onChannelValueChanged(change.chno, change.val, change.lastVal, sender);
        manager->onChannelStudy(change.chno);
    }
}
