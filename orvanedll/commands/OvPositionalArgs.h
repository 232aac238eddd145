#pragma once
// Writes and reads the arguments of a command's pack in constructor order,
// under "_key0", "_key1", ...: plain values, and the child forms peers use
// for a record (the key holds the index of the child that carries the
// record's keys), a wrapped pack (the key holds the index of a child whose
// first child is the pack), a list of texts and a map of texts.
#include "datapack/OvDataPack.h"

#include <QMap>
#include <QStringList>
#include <QVariant>

class OvPositionalArgs
{
public:
    OvPositionalArgs() = default;
    explicit OvPositionalArgs(OvDataPack pack) : m_pack(std::move(pack)) { m_next = m_pack.values().size(); }

    OvPositionalArgs &value(const QVariant &value);
    OvPositionalArgs &record(const OvDataPack &fields);
    OvPositionalArgs &wrapped(const OvDataPack &pack);
    OvPositionalArgs &texts(const QStringList &texts);
    OvPositionalArgs &map(const QMap<QString, QString> &map);
    OvDataPack pack() const { return m_pack; }

    // Reading back; each gives the empty form when the key names nothing.
    static OvDataPack recordAt(const OvDataPack &pack, int index);
    static OvDataPack wrappedAt(const OvDataPack &pack, int index);
    // At most `most` entries; more, or an entry that is not a text, gives
    // `*ok` false.
    static QStringList textsAt(const OvDataPack &pack, int index, int most, bool *ok);
    static QMap<QString, QString> mapAt(const OvDataPack &pack, int index, int most, bool *ok);

private:
    QString nextKey() { return OvDataPack::positionalKey(m_next++); }
    static OvDataPack childNamedBy(const OvDataPack &pack, int index);

    OvDataPack m_pack;
    int m_next = 0;
};
