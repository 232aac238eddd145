#include "control/external/OvOscManager.h"

#include "control/external/ExternalControlID.h"
#include "control/external/OvBindingGate.h"
#include "control/external/OvOscAddressMatch.h"
#include "control/external/OscMessage.h"

#include "logging/OvLogging.h"

#include <algorithm>
#include <cmath>
#include <limits>


namespace {
// The float as an int without undefined behaviour: cut towards zero and
// held within the int range (callers refuse non-finite values first).
int truncated(float value)
{
    constexpr float top = 2147483520.0f; // the largest float below 2^31
    return int(std::trunc(std::clamp(value, -top, top)));
}
} // namespace

OvOscManager::OvOscManager()
    : OvBindingManager(QStringLiteral("/ExternalControlConf_OSC"), QStringLiteral("OSC"), QStringLiteral("1.0")),
      m_table(builtInTable())
{
}

QHash<int, OscInvokeConf> OvOscManager::builtInTable()
{
    struct Row
    {
        int id;
        const char *address;
        int action, mode;
        bool modeSelect;
        int range;
    };
    static const Row rows[] = {
        {100001, "/osc/play/Globalplay", 2, 0, true, 100},
        {100002, "/osc/play/GlobalStop", 1, 0, true, 100},
        {100003, "/osc/play/GlobalVolume", 0, 1, false, 100},
        {100004, "/osc/play/GlobalMute", 2, 1, false, 100},
        {100005, "/osc/play/FileTraverse", 1, 0, false, 100},
        {100006, "/osc/play/CurrentFilePlay", 2, 0, false, 100},
        {100007, "/osc/PVWtoPGM", 1, 0, false, 100},
        {100008, "/osc/CanvasSwitch", 1, 0, false, 100},
        {100009, "/osc/CallRed", 1, 0, true, 100},
        {100010, "/osc/CallGreen", 1, 0, true, 100},
        {100011, "/osc/CallYellow", 1, 0, true, 100},
        {100012, "/osc/Update", 1, 0, false, 100},
        {100013, "/osc/GlobalLock", 2, 0, false, 100},
        {100014, "/osc/Black", 2, 1, false, 100},
        {100015, "/osc/Effect/Strobe/frequency", 0, 0, true, 100},
        {100016, "/osc/Effect/Strobe/switch", 2, 0, true, 100},
        {100017, "/osc/Effect/Auto-scale/frequency", 0, 0, true, 50},
        {100018, "/osc/Effect/Auto-scale/switch", 2, 0, true, 100},
        {100019, "/osc/Effect/Auto-Move/switch", 2, 0, true, 100},
        {100020, "/osc/Effect/Auto-Move/frequency", 0, 0, true, 50},
        {100021, "/osc/Plan/PreGroup", 1, 0, false, 100},
        {100022, "/osc/Plan/NextGroup", 1, 0, false, 100},
        {100023, "/osc/Plan/PrePlan", 1, 0, true, 100},
        {100024, "/osc/Plan/NextPlan", 1, 0, true, 100},
    };
    QHash<int, OscInvokeConf> table;
    for (const Row &row : rows)
        table.insert(row.id, {QLatin1String(row.address), row.action, row.mode, row.modeSelect, row.range});
    for (int k = 0; k < ExternalControl::preplanCallCount; ++k)
        table.insert(ECI_PreplanCallFirst + k, {QStringLiteral("/osc/Plan/%1").arg(k + 1), 1, 0, true, 100});
    return table;
}

std::optional<int> OvOscManager::valueOf(const OscInvokeConf &conf, float x)
{
    switch (conf.action) {
    case 0: return truncated(float(conf.range) * x);
    case 1:
        if (x == 0.0f)
            return std::nullopt;
        return truncated(x);
    case 2: return x == 0.0f ? 0 : 1;
    default: return std::nullopt;
    }
}

QList<int> OvOscManager::matchingIds(const QString &address) const
{
    QList<int> ids;
    for (auto it = m_table.cbegin(); it != m_table.cend(); ++it)
        if (!it->address.isEmpty() && oscAddressMatch(it->address, address))
            ids.append(it.key());
    return ids;
}

bool OvOscManager::invoke(const QByteArray &oriData, const QString &sender)
{
    if (!OvBindingGate::projectOpen())
        return false;
    OscMessage message;
    OscMessage::fromByteArray(oriData, message);
    if (message.address.isEmpty() || message.arguments.isEmpty()
        || message.arguments.first().type != OscArgument::Float32)
        return false;
    const float x = message.arguments.first().value.toFloat();
    if (!std::isfinite(x)) {
        qCWarning(lcOrvane).noquote() << "OvOscManager::invoke -> not a finite value, refused:" << message.address
                                      << "from" << sender;
        return false;
    }
    const QList<int> ids = matchingIds(message.address);
    if (ids.isEmpty() || !OvBindingGate::lockAllows(ids))
        return true;
    QList<Call> calls;
    for (int id : ids) {
        const OscInvokeConf conf = m_table.value(id);
        calls.append({id, conf.mode, valueOf(conf, x)});
    }
    callSetters(calls, QStringLiteral("OSC %1 from %2").arg(message.address, sender));
    return true;
}

void OvOscManager::setInvokeConf(int id, const OscInvokeConf &conf)
{
    if (!ExternalControl::isCommandId(id)) {
        qCDebug(lcOrvane) << "OvOscManager::setInvokeConf -> invail invoke id:" << id;
        return;
    }
    m_table.insert(id, conf);
}

void OvOscManager::appendItems(OvDataPack &pack) const
{
    for (auto it = m_table.cbegin(); it != m_table.cend(); ++it) {
        OvDataPack item = newItem(it.key());
        item.setValue(QStringLiteral("address"), it->address);
        writeScheme(item, {it->action, it->mode, it->modeSelect, it->range});
        pack.appendChild(item);
    }
}

void OvOscManager::takeItem(int id, const OvDataPack &item)
{
    const QString address = item.value(QStringLiteral("address")).toString();
    if (!m_table.contains(id) || address.isEmpty())
        return;
    const Scheme scheme = readScheme(item);
    m_table.insert(id, {address, scheme.action, scheme.mode, scheme.modeSelect, scheme.range});
}
