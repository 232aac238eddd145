#include "commands/OvPositionalArgs.h"

#include "command/OvCommandArgs.h"

OvPositionalArgs &OvPositionalArgs::value(const QVariant &value)
{
    m_pack.setValue(nextKey(), value);
    return *this;
}

OvPositionalArgs &OvPositionalArgs::record(const OvDataPack &fields)
{
    m_pack.setValue(nextKey(), m_pack.childCount());
    m_pack.appendChild(fields.clone());
    return *this;
}

OvPositionalArgs &OvPositionalArgs::wrapped(const OvDataPack &pack)
{
    m_pack.setValue(nextKey(), m_pack.childCount());
    OvDataPack holder;
    holder.appendChild(pack.clone());
    m_pack.appendChild(holder);
    return *this;
}

OvPositionalArgs &OvPositionalArgs::texts(const QStringList &texts)
{
    OvCommandArgs::setTextList(m_pack, m_next++, texts);
    return *this;
}

OvPositionalArgs &OvPositionalArgs::map(const QMap<QString, QString> &map)
{
    OvDataPack entries;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        OvDataPack entry;
        entry.setValue(OvDataPack::positionalKey(0), it.key());
        entry.setValue(OvDataPack::positionalKey(1), it.value());
        entries.appendChild(entry);
    }
    m_pack.setValue(nextKey(), m_pack.childCount());
    m_pack.appendChild(entries);
    return *this;
}

OvDataPack OvPositionalArgs::childNamedBy(const OvDataPack &pack, int index)
{
    bool isIndex = false;
    const int child = pack.value(OvDataPack::positionalKey(index)).toInt(&isIndex);
    if (!isIndex || child < 0 || child >= pack.childCount())
        return OvDataPack();
    return pack.childAt(child);
}

OvDataPack OvPositionalArgs::recordAt(const OvDataPack &pack, int index)
{
    return childNamedBy(pack, index);
}

OvDataPack OvPositionalArgs::wrappedAt(const OvDataPack &pack, int index)
{
    const OvDataPack holder = childNamedBy(pack, index);
    return holder.childCount() > 0 ? holder.firstChild() : OvDataPack();
}

QStringList OvPositionalArgs::textsAt(const OvDataPack &pack, int index, int most, bool *ok)
{
    return OvCommandArgs::textList(pack, index, most, ok);
}

QMap<QString, QString> OvPositionalArgs::mapAt(const OvDataPack &pack, int index, int most, bool *ok)
{
    *ok = true;
    QMap<QString, QString> map;
    const OvDataPack entries = childNamedBy(pack, index);
    if (entries.childCount() > most) {
        *ok = false;
        return {};
    }
    for (const OvDataPack &entry : entries.children()) {
        const QVariant key = entry.value(OvDataPack::positionalKey(0));
        const QVariant value = entry.value(OvDataPack::positionalKey(1));
        if (key.userType() != QMetaType::QString || value.userType() != QMetaType::QString) {
            *ok = false;
            return {};
        }
        map.insert(key.toString(), value.toString());
    }
    return map;
}
