#pragma once
// Reads one data-pack record from a data stream, treating the bytes as
// outside input: records come from peer stations, runner processes and side
// files. Values go through OvVariantStreamReader (bounded, every type the
// writer writes); nesting and the number of entries are capped and memory
// grows with the data read. A malformed or cut record stops the read with an
// error text and the stream's status set; the pack keeps what was complete:
//  - table entries read before the fault, the rest of the record empty;
//  - no children when a child failed;
//  - an empty name.
#include "datapack/OvDataPack.h"
#include "datapack/OvKeyInterner.h"
#include "datapack/OvVariantStreamReader.h"

#include <QDataStream>
#include <QString>

#include <memory>

class OvDataPackStreamReader
{
public:
    // Packs nested inside packs (a project is a handful of levels deep).
    static constexpr int MaxDepth = 256;
    // Lists and maps nested inside one value.
    static constexpr int MaxValueDepth = OvVariantStreamReader::MaxValueDepth;
    // Values, run-time values, children and list items of one record.
    static constexpr qint64 MaxEntries = OvVariantStreamReader::MaxEntries;
    // Bytes of one record (a large project is a few megabytes).
    static constexpr qint64 MaxRecordBytes = qint64(256) << 20;
    // The fewest bytes a child record and a table entry take: what a count
    // read from the data may reserve room for.
    static constexpr int LeastRecordBytes = 8 + 8 + 4 + 4;
    static constexpr int LeastEntryBytes = 4 + 4 + 1;
    // What a child and a table entry are charged beyond their bytes.
    static qint64 childCost();
    static qint64 entryCost();

    explicit OvDataPackStreamReader(QDataStream &stream);

    // Reads one record into the pack (a fresh one; a null handle gets a new
    // pack). Returns false on any fault; errorString then says what it was.
    bool read(OvDataPack &pack);
    QString errorString() const { return m_values.errorString(); }

    // True when a value of this type id can be read back from a stream.
    static bool acceptsType(int typeId) { return OvVariantStreamReader::acceptsType(typeId); }

private:
    bool readNode(const std::shared_ptr<OvDataPackNode> &node, int depth);
    bool readTable(OvOrderedMap &table);
    bool readKey(QString &key);
    void fromStreamOrder(char16_t *units, int count) const;
    bool withinByteLimit();
    // How many items of this least size the data left can hold, capped at `count`.
    int plausibleCount(quint64 count, int leastBytes) const;

    QDataStream &m_stream;
    OvVariantStreamReader m_values;
    qint64 m_start = -1;
    OvKeyInterner m_keys;
};
