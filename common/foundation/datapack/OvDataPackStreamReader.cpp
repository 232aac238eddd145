#include "datapack/OvDataPackStreamReader.h"

#include "datapack/OvDataPackMemoryReader.h"
#include "datapack/OvDataPackNode.h"

#include <QIODevice>
#include <QtEndian>

namespace {

// A child costs its node, the node's control block and its handle in the
// parent; a table entry its key and value and a slot of the index. A table's
// room for one inline entry is not charged with the node: the entry held
// there is charged as every entry is, so a limit means the same bytes of
// input whether a table's first entry sits inline or in its list.
constexpr qint64 TableInlineRoom = qint64(sizeof(OvOrderedMap)) - 2 * qint64(sizeof(QVector<int>));
constexpr qint64 ChildCost = qint64(sizeof(OvDataPackNode)) - 2 * TableInlineRoom + 16 + qint64(sizeof(OvDataPack));
constexpr qint64 EntryCost = qint64(sizeof(OvOrderedMap::Entry)) + 4;

} // namespace

qint64 OvDataPackStreamReader::childCost()
{
    return ChildCost;
}

qint64 OvDataPackStreamReader::entryCost()
{
    return EntryCost;
}

OvDataPackStreamReader::OvDataPackStreamReader(QDataStream &stream) : m_stream(stream), m_values(stream) {}

bool OvDataPackStreamReader::read(OvDataPack &pack)
{
    if (!pack.isValid())
        pack = OvDataPack();
    if (!m_stream.device() || m_stream.version() < QDataStream::Qt_5_6) {
        pack.d->name.clear();
        // Older versions number the value types and write pictures differently.
        return m_values.fail(m_stream.device()
                                 ? QStringLiteral("data stream version %1 is not supported").arg(m_stream.version())
                                 : QStringLiteral("no device to read from"));
    }
    m_start = m_stream.device()->isSequential() ? -1 : m_stream.device()->pos();
    if (m_values.ok() && !pack.d->children.size() && pack.d->values.isEmpty() && pack.d->runtimeValues.isEmpty()) {
        OvVariantStreamReader::Budget budget = m_values.budget();
        if (OvDataPackMemoryReader::tryRead(m_stream, pack, budget, m_start)) {
            m_values.setBudget(budget);
            return true;
        }
    }
    return readNode(pack.d, 0) && m_values.ok();
}

bool OvDataPackStreamReader::withinByteLimit()
{
    if (m_start >= 0 && m_stream.device()->pos() - m_start > MaxRecordBytes)
        return m_values.fail(QStringLiteral("record larger than %1 bytes").arg(MaxRecordBytes));
    return true;
}

int OvDataPackStreamReader::plausibleCount(quint64 count, int leastBytes) const
{
    const qint64 left = m_values.bytesLeft();
    const quint64 cap = left >= 0 ? quint64(left / leastBytes) : 64;
    return int(qMin<quint64>(qMin(count, cap), quint64(MaxEntries)));
}

bool OvDataPackStreamReader::readNode(const std::shared_ptr<OvDataPackNode> &node, int depth)
{
    if (depth > MaxDepth)
        return m_values.fail(QStringLiteral("packs nested deeper than %1 levels").arg(MaxDepth));
    if (!withinByteLimit())
        return false;

    bool good = m_values.ok() && readTable(node->values) && readTable(node->runtimeValues);

    quint32 childCount = 0;
    if (good) {
        m_stream >> childCount;
        good = m_values.streamOk();
    }
    // When one child fails, none of the children read here is kept.
    const int kept = node->children.size();
    if (good && childCount > 0)
        node->children.reserve(kept + plausibleCount(childCount, LeastRecordBytes));
    for (quint32 i = 0; good && i < childCount; ++i) {
        OvDataPack child;
        child.d->parent = node;
        node->children.append(std::move(child));
        // Only this loop appends here, so the reference outlives the read.
        good = m_values.takeEntries(1) && m_values.charge(ChildCost)
            && readNode(node->children.constLast().d, depth + 1);
    }
    if (!good) {
        for (int i = kept; i < node->children.size(); ++i)
            node->children.at(i).d->parent.reset();
        node->children.resize(kept);
    }

    // Names repeat as keys do ("file", "layer"), so they share one string too.
    QString name;
    good = good && readKey(name);
    node->name = good ? std::move(name) : QString();
    return good;
}

bool OvDataPackStreamReader::readTable(OvOrderedMap &table)
{
    quint64 count = 0;
    m_stream >> count;
    if (!m_values.streamOk())
        return false;
    // The count reserves no more room than the data left can fill.
    if (count > 0)
        table.reserve(table.size() + plausibleCount(count, LeastEntryBytes));
    bool good = true;
    for (quint64 i = 0; i < count; ++i) {
        if (m_stream.atEnd()) {
            good = m_values.fail(QStringLiteral("the record ends early"), QDataStream::ReadPastEnd);
            break;
        }
        QString key;
        QVariant value;
        if (!m_values.takeEntries(1) || !readKey(key) || !m_values.readVariant(value)
            || !m_values.charge(EntryCost)) {
            good = false;
            break;
        }
        table.appendUnindexed(std::move(key), std::move(value));
    }
    if (!good)
        table.squeeze();
    // Entries were appended as they came; a key listed twice keeps both
    // entries and the index names the later one.
    table.rebuildIndex();
    return good;
}

// A key as Qt writes a text, read through the interner: short keys are
// decoded on the stack and shared with the earlier keys of the same text.
bool OvDataPackStreamReader::readKey(QString &key)
{
    quint32 bytes = 0;
    m_stream >> bytes;
    if (!m_values.streamOk())
        return false;
    // Null, empty, odd and long texts take the common way.
    constexpr quint32 ShortKeyUnits = 128;
    const quint32 units = bytes / 2;
    if (bytes == 0 || bytes % 2 || units > ShortKeyUnits)
        return m_values.readTextOfLength(bytes, key);
    char16_t raw[ShortKeyUnits];
    if (m_stream.readRawData(reinterpret_cast<char *>(raw), int(bytes)) != int(bytes))
        return m_values.fail(QStringLiteral("the record ends early"), QDataStream::ReadPastEnd);
    fromStreamOrder(raw, int(units));
    key = m_keys.intern(QStringView(raw, qsizetype(units)));
    return true;
}

void OvDataPackStreamReader::fromStreamOrder(char16_t *units, int count) const
{
    if (m_stream.byteOrder() == QDataStream::BigEndian)
        qFromBigEndian<quint16>(units, count, units);
    else
        qFromLittleEndian<quint16>(units, count, units);
}

