#include "control/external/OvDmxManager.h"

#include "control/external/ExternalControlID.h"
#include "control/external/OvBindingGate.h"
#include "control/external/OvExternalControlDatas.h"

#include "logging/OvLogging.h"


namespace {
const char *dmxLearnKey = "chno";
}

OvDmxManager::OvDmxManager()
    : OvBindingManager(QStringLiteral("/ExternalControlConf_DMX"), QStringLiteral("Dmx"), QStringLiteral("1.1")),
      m_table(builtInTable())
{
    m_learnTimer.setSingleShot(true);
    connect(&m_learnTimer, &QTimer::timeout, this,
            [this] { emit channelStudy(m_learnTimer.property(dmxLearnKey).toInt()); });
}

QHash<int, DmxInvokeConf> OvDmxManager::builtInTable()
{
    struct Row
    {
        int id, action, mode;
        bool modeSelect;
        int range;
    };
    static const Row rows[] = {
        {100001, 2, 0, true, 100},  {100002, 1, 0, true, 100},  {100003, 0, 1, false, 100},
        {100004, 2, 1, false, 100}, {100005, 1, 0, false, 100}, {100006, 2, 0, false, 100},
        {100007, 1, 0, false, 100}, {100008, 1, 0, false, 100}, {100009, 1, 0, true, 100},
        {100010, 1, 0, true, 100},  {100011, 1, 0, true, 100},  {100012, 1, 0, false, 100},
        {100013, 2, 0, false, 100}, {100014, 2, 1, false, 100}, {100015, 0, 0, true, 100},
        {100016, 2, 0, true, 100},  {100017, 0, 0, true, 50},   {100018, 2, 0, true, 100},
        {100019, 2, 0, true, 100},  {100020, 0, 0, true, 50},   {100021, 2, 0, false, 100},
        {100022, 2, 0, false, 100}, {100023, 2, 0, true, 100},  {100024, 2, 0, true, 100},
    };
    QHash<int, DmxInvokeConf> table;
    for (const Row &row : rows)
        table.insert(row.id, {-1, row.action, row.mode, row.modeSelect, row.range});
    for (int k = 0; k < ExternalControl::preplanCallCount; ++k)
        table.insert(ECI_PreplanCallFirst + k, {-1, 1, 0, true, 100});
    return table;
}

void OvDmxManager::setInvokeConf(int id, const DmxInvokeConf &conf)
{
    if (!ExternalControl::isCommandId(id)) {
        qCDebug(lcOrvane) << "OvDmxManager::setInvokeConf -> invail invoke id:" << id;
        return;
    }
    m_table.insert(id, conf);
}

void OvDmxManager::clearInvokeConf(int id)
{
    if (!ExternalControl::isCommandId(id)) {
        qCDebug(lcOrvane) << "OvDmxManager::clearInvokeConf -> invail invoke id:" << id;
        return;
    }
    m_table[id].chno = -1;
}

QList<int> OvDmxManager::idsOfChannel(int chno) const
{
    QList<int> ids;
    for (auto it = m_table.cbegin(); it != m_table.cend(); ++it)
        if (it->chno == chno && chno >= 0)
            ids.append(it.key());
    return ids;
}

int OvDmxManager::idOfChannel(int chno) const
{
    const QList<int> ids = idsOfChannel(chno);
    return ids.isEmpty() ? 100000 : ids.first();
}

QString OvDmxManager::commandNameOfChannel(int chno) const
{
    const int id = idOfChannel(chno);
    if (!ExternalControl::isCommandId(id))
        return QString();
    const OvExternalControlDatas *table = OvExternalControlDatas::instance();
    QString name = table->commandName(id);
    bool isNumber = false;
    name.toUInt(&isNumber);
    if (isNumber)
        name = table->categoryName(OvExternalControlDatas::PreplanCalls) + name;
    for (const OvExternalControlDatas::Record &record : table->records())
        if (record.id == id && record.category == OvExternalControlDatas::EffectParameters)
            name = table->effectGroupName(record.subGroup) + name;
    return name;
}

QString OvDmxManager::channelText(int chno)
{
    if (chno < 0 || chno >= channelCount)
        return QString();
    return QStringLiteral("Ch%1").arg(chno + 1);
}

bool OvDmxManager::isChannelTaken(int id, int chno) const
{
    if (!m_table.contains(id))
        return true;
    const OvExternalControlDatas *table = OvExternalControlDatas::instance();
    const int own = table->categoryOf(id);
    for (auto it = m_table.cbegin(); it != m_table.cend(); ++it) {
        if (it.key() == id || it->chno != chno)
            continue;
        const int other = table->categoryOf(it.key());
        if (other == 0 || other == 2 || (other == 1 && own != 1))
            return true;
    }
    return false;
}

std::optional<int> OvDmxManager::valueOf(const DmxInvokeConf &conf, int val, int lastVal)
{
    switch (conf.action) {
    case 0: return int(double(val) * conf.range / 255.0);
    case 1:
        if (lastVal == 0 && val != 0)
            return val;
        return std::nullopt;
    case 2:
        if (lastVal == 0 && val != 0)
            return 0;
        if (lastVal != 0 && val == 0)
            return 1;
        return std::nullopt;
    default: return std::nullopt;
    }
}

bool OvDmxManager::onChannelValueChanged(int chno, uchar val, uchar lastVal, const QString &sender)
{
    if (!OvBindingGate::projectOpen())
        return false;
    const QList<int> ids = idsOfChannel(chno);
    if (ids.isEmpty() || !OvBindingGate::lockAllows(ids))
        return true;
    QList<Call> calls;
    for (int id : ids) {
        const DmxInvokeConf conf = m_table.value(id);
        calls.append({id, conf.mode, valueOf(conf, val, lastVal)});
    }
    callSetters(calls, QStringLiteral("DMX %1 %2 to %3 from %4").arg(channelText(chno)).arg(lastVal).arg(val).arg(sender));
    return true;
}

bool OvDmxManager::onChannelStudy(int chno)
{
    if (m_learning && !m_learnAccept)
        return false;
    m_learnTimer.stop();
    m_learnTimer.setProperty(dmxLearnKey, chno);
    m_learnTimer.start(learnDelayMs);
    return false;
}

void OvDmxManager::appendItems(OvDataPack &pack) const
{
    for (auto it = m_table.cbegin(); it != m_table.cend(); ++it) {
        OvDataPack item = newItem(it.key());
        item.setValue(QStringLiteral("chno"), it->chno);
        writeScheme(item, {it->action, it->mode, it->modeSelect, it->range});
        pack.appendChild(item);
    }
}

void OvDmxManager::takeItem(int id, const OvDataPack &item)
{
    bool isChannel = false;
    const int chno = item.value(QStringLiteral("chno")).toInt(&isChannel);
    if (!m_table.contains(id) || !isChannel || chno < -1 || chno >= channelCount)
        return;
    const Scheme scheme = readScheme(item);
    m_table.insert(id, {chno, scheme.action, scheme.mode, scheme.modeSelect, scheme.range});
}
