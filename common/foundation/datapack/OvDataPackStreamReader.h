#pragma once
// Reads one data-pack record from a data stream, treating the bytes as
// outside input: records come from peer stations, runner processes and side
// files. Counts are never trusted for allocation, nesting and the number of
// entries are capped, and values are read only for types whose readers are
// bounded by the data (lists and maps of values are read here, with the same
// caps). A malformed or cut record stops the read with an error text and the
// stream's status set; the pack keeps what was complete:
//  - table entries read before the fault, the rest of the record empty;
//  - no children when a child failed;
//  - an empty name.
#include "datapack/OvDataPack.h"
#include "datapack/OvKeyInterner.h"

#include <QDataStream>
#include <QString>

#include <memory>

class OvDataPackStreamReader
{
public:
    // Packs nested inside packs (a project is a handful of levels deep).
    static constexpr int MaxDepth = 256;
    // Lists and maps nested inside one value.
    static constexpr int MaxValueDepth = 32;
    // Values, run-time values, children and list items of one record.
    static constexpr qint64 MaxEntries = 8'000'000;
    // Bytes of one record (a large project is a few megabytes).
    static constexpr qint64 MaxRecordBytes = qint64(256) << 20;

    explicit OvDataPackStreamReader(QDataStream &stream);

    // Reads one record into the pack (a fresh one; a null handle gets a new
    // pack). Returns false on any fault; errorString then says what it was.
    bool read(OvDataPack &pack);
    QString errorString() const { return m_error; }

    // True when a value of this type id can be read back from a stream.
    static bool acceptsType(int typeId);

private:
    bool readNode(const std::shared_ptr<OvDataPackNode> &node, int depth);
    bool readTable(OvOrderedMap &table);
    bool readKey(QString &key);
    void fromStreamOrder(char16_t *units, int count) const;
    bool readValue(QVariant &value, int depth);
    bool readValueData(int typeId, QVariant &value, int depth);
    bool readContainer(int typeId, QVariant &value, int depth);
    template <typename List>
    bool readPlainList(List &list);
    bool readValueList(QVariantList &list, int depth);
    template <typename Map>
    bool readValueMap(Map &map, int depth);
    bool readCount(quint32 &count);
    bool takeEntries(qint64 count);
    bool withinByteLimit();
    bool ok() const { return m_error.isEmpty() && m_stream.status() == QDataStream::Ok; }
    bool fail(const QString &reason, QDataStream::Status status = QDataStream::ReadCorruptData);

    QDataStream &m_stream;
    qint64 m_start = -1;
    qint64 m_entries = 0;
    QString m_error;
    OvKeyInterner m_keys;
};
