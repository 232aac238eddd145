#pragma once
// The quick way through a data-pack record held in memory (a stream over a
// byte array, as every command from a peer and every pack in a setting is):
// the bytes are walked in place instead of a call into the stream for each
// count, key and value. It reads the forms command records are made of
// (texts, byte arrays, lists of texts, whole numbers, truth values, doubles
// and empty values) and declines everything else: another type, a damaged
// or cut record, a record near one of the stream reader's limits. A decline
// leaves the stream and the pack as they were, and the stream reader then
// reads the record, so a record reads the same whichever way it goes.
#include "datapack/OvKeyInterner.h"
#include "datapack/OvOrderedMap.h"
#include "datapack/OvVariantStreamReader.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVector>
#include <QtEndian>

#include <array>
#include <memory>

class OvDataPack;
class QDataStream;
struct OvDataPackNode;

class OvDataPackMemoryReader
{
public:
    // Reads one record into `pack`, which must be a valid pack without
    // values, run-time values or children, and moves the stream past it.
    // `budget` is the stream reader's, taken from and given back to it;
    // `recordStart` where its record began. False (declined) leaves the
    // stream, the pack and the budget unchanged.
    static bool tryRead(QDataStream &stream, OvDataPack &pack, OvVariantStreamReader::Budget &budget,
                        qint64 recordStart);

private:
    OvDataPackMemoryReader(const char *data, qint64 size, qint64 position, const OvVariantStreamReader::Budget &budget,
                           qint64 recordStart);

    bool readNode(OvDataPackNode &node, const std::shared_ptr<OvDataPackNode> &self, int depth);
    bool readTable(OvOrderedMap &table);
    bool readKey(QString &key);
    // How the key of an entry stands to the key remembered at its position.
    enum class KeyMemory { Apart, Stored, Matched };
    // The key of a table's entry at `position`, read into the entry's own
    // key, which stays where it is for the rest of the read: sibling packs
    // of a list mostly hold the same keys in the same order, so the key the
    // last table had at that position is tried first, as its bytes lie.
    bool readEntryKey(int position, QString &key, KeyMemory &memory);
    bool readText(QString &text);
    bool readTextOfLength(quint32 bytes, QString &text);
    // A text value made inside the variant, with no copy of its own.
    bool readTextValue(QVariant &value);
    // Moves past a text as readText reads it, charged alike, making none.
    bool skipText();
    bool readBytes(QByteArray &bytes);
    // The value of a table's entry at `position` (see RecentValue).
    bool readValue(int position, QVariant &value);
    bool readTextList(QVariant &value);
    // Whether the text or list of texts ahead lies as the last value of its
    // type read at this entry position did: that value is then shared
    // instead of a new one made. Only looks.
    struct RecentValue;
    bool matchesRecent(const RecentValue &recent, int typeId) const;
    // Moves past that list as reading it would, charged alike.
    bool skipTextList();
    // The bytes of the text at `at`, its length included; -1 when cut.
    qint64 textSpanAt(qint64 at) const;

    // The fields every value is made of, read where every value reads them.
    bool u8(quint8 &value)
    {
        if (left() < 1)
            return false;
        value = quint8(m_data[m_pos++]);
        return true;
    }
    bool u32(quint32 &value)
    {
        if (left() < 4)
            return false;
        value = qFromBigEndian<quint32>(m_data + m_pos);
        m_pos += 4;
        return true;
    }
    bool u64(quint64 &value);
    qint64 left() const { return m_size - m_pos; }
    // The stream reader's budget, kept as it keeps it: a record it would
    // refuse is declined here.
    bool takeEntries(qint64 count)
    {
        if (count > OvVariantStreamReader::MaxEntries - m_budget.entries)
            return false;
        m_budget.entries += count;
        return true;
    }
    bool charge(qint64 bytes)
    {
        m_budget.charged += bytes;
        return m_budget.charged
            <= OvVariantStreamReader::MemoryRatio * (m_pos - m_budget.start) + OvVariantStreamReader::MemorySlack;
    }
    int plausibleCount(quint64 count, int leastBytes) const;

    const char *m_data;
    qint64 m_size;
    qint64 m_pos;
    OvVariantStreamReader::Budget m_budget;
    qint64 m_recordStart;
    // The keys of every record this thread read before: the records a
    // link or a channel takes hold the same few dozen keys, time after time.
    static OvKeyInterner &threadKeys();
    struct RecentKey
    {
        // The entry's key, in a table of the tree being read: it stays
        // there until the read ends.
        const QString *key = nullptr;
        // Where its bytes lie in the record, which outlives the read.
        const char *bigEndian = nullptr;
        quint32 size = 0;
    };
    static constexpr int RecentKeyPositions = 64;
    std::array<RecentKey, RecentKeyPositions> m_recentKeys;
    // How many of the first remembered keys are known to differ from each
    // other: a table whose keys all match them holds no key twice, and
    // needs no look for one.
    int m_distinctRecentKeys = 0;
    // Sibling packs of a list mostly hold the same texts at the same places
    // (a product, a version, a list of one name): each is read once and
    // shared, as Qt's texts are, which saves an allocation a value.
    struct RecentValue
    {
        int typeId = 0;
        // Where that value's bytes lie in the record: it outlives the read.
        const char *bytes = nullptr;
        qint64 size = 0;
        // The value as read, in its table, which keeps it until the read ends.
        const QVariant *value = nullptr;
    };
    static constexpr int RecentValuePositions = 16;
    std::array<RecentValue, RecentValuePositions> m_recentValues;
};
