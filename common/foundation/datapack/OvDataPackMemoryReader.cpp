#include "datapack/OvDataPackMemoryReader.h"

#include "datapack/OvBigEndianUnits.h"
#include "datapack/OvDataPack.h"
#include "datapack/OvDataPackNode.h"
#include "datapack/OvDataPackNodeArena.h"
#include "datapack/OvDataPackStreamReader.h"

#include <QBuffer>
#include <QDataStream>
#include <QStringList>
#include <QtEndian>

#include <cstring>

namespace {

constexpr quint32 TextNullMarker = 0xFFFFFFFFu;
// Keys up to this many UTF-16 units are shared through the interner, as the
// stream reader shares them.
constexpr quint32 InternedKeyUnits = 128;

// The byte array a stream reads from when it reads from memory, else null.
const QByteArray *memoryOf(QDataStream &stream)
{
    // Qt's own buffer only: a subclass may give other bytes than it holds.
    QIODevice *device = stream.device();
    if (!device || device->metaObject() != &QBuffer::staticMetaObject)
        return nullptr;
    auto *buffer = static_cast<QBuffer *>(device);
    if (!buffer->isReadable() || buffer->isTransactionStarted() || buffer->isTextModeEnabled())
        return nullptr;
    return &buffer->data();
}

// Whether two runs of bytes are equal, compared in words where they lie:
// the keys and texts compared here are a few dozen bytes, for which a call
// into memcmp costs more than the comparison.
bool sameBytes(const char *a, const char *b, size_t size)
{
    const auto word = [](const char *at) {
        quint64 value;
        std::memcpy(&value, at, sizeof value);
        return value;
    };
    if (size >= 8) {
        for (size_t at = 0; at + 8 < size; at += 8) {
            if (word(a + at) != word(b + at))
                return false;
        }
        // The last word, which may overlap the one before it.
        return word(a + size - 8) == word(b + size - 8);
    }
    for (size_t at = 0; at < size; ++at) {
        if (a[at] != b[at])
            return false;
    }
    return true;
}

// The UTF-16 unit at `index` of big-endian text.
char16_t unitAt(const char *raw, quint32 index)
{
    return char16_t((quint8(raw[2 * index]) << 8) | quint8(raw[2 * index + 1]));
}

// The keys and the name nearly every command record holds, shared from the
// pack's own copies: a record of a few values then makes no key of its own.
// They are told from the record's big-endian bytes as they lie, so the
// common keys are neither converted nor compared as text.
bool wellKnownKey(const char *raw, quint32 units, QString &key)
{
    static const QString defaultName = OvDataPack().name();
    static const QByteArray defaultNameBytes = [] {
        QByteArray bytes(defaultName.size() * 2, Qt::Uninitialized);
        qToBigEndian<quint16>(defaultName.utf16(), defaultName.size(), bytes.data());
        return bytes;
    }();
    static const char keyPrefix[] = {0, '_', 0, 'k', 0, 'e', 0, 'y'};
    if ((units == 5 || units == 6) && std::memcmp(raw, keyPrefix, sizeof keyPrefix) == 0) {
        int index = 0;
        for (quint32 i = 4; i < units; ++i) {
            const char16_t digit = unitAt(raw, i);
            if (digit < u'0' || digit > u'9')
                return false;
            index = index * 10 + (digit - u'0');
        }
        // "_key05" is not the key of argument 5.
        if (units == 6 && unitAt(raw, 4) == u'0')
            return false;
        key = OvDataPack::positionalKey(index);
        return true;
    }
    if (int(units) == defaultName.size() && sameBytes(raw, defaultNameBytes.constData(), size_t(units) * 2)) {
        key = defaultName;
        return true;
    }
    return false;
}

} // namespace

bool OvDataPackMemoryReader::tryRead(QDataStream &stream, OvDataPack &pack, OvVariantStreamReader::Budget &budget,
                                     qint64 recordStart)
{
    // Big-endian and double precision are how every stored and sent form
    // is written; anything else takes the stream's way.
    if (stream.status() != QDataStream::Ok || stream.byteOrder() != QDataStream::BigEndian
        || stream.floatingPointPrecision() != QDataStream::DoublePrecision || budget.start < 0 || recordStart < 0)
        return false;
    const QByteArray *memory = memoryOf(stream);
    if (!memory || !pack.d)
        return false;
    QIODevice *device = stream.device();
    OvDataPackMemoryReader reader(memory->constData(), memory->size(), device->pos(), budget, recordStart);
    OvDataPackNode &node = *pack.d;
    const QString name = node.name;
    if (!reader.readNode(node, pack.d, 0) || !device->seek(reader.m_pos)) {
        // Back to the empty pack it was.
        for (const OvDataPack &child : qAsConst(node.children))
            child.d->parent.reset();
        node.children.clear();
        node.values.clear();
        node.runtimeValues.clear();
        node.name = name;
        return false;
    }
    budget = reader.m_budget;
    return true;
}

OvDataPackMemoryReader::OvDataPackMemoryReader(const char *data, qint64 size, qint64 position,
                                               const OvVariantStreamReader::Budget &budget, qint64 recordStart)
    : m_data(data), m_size(size), m_pos(position), m_budget(budget), m_recordStart(recordStart)
{
}

bool OvDataPackMemoryReader::u64(quint64 &value)
{
    if (left() < 8)
        return false;
    value = qFromBigEndian<quint64>(m_data + m_pos);
    m_pos += 8;
    return true;
}

int OvDataPackMemoryReader::plausibleCount(quint64 count, int leastBytes) const
{
    const quint64 cap = quint64(left() / leastBytes);
    return int(qMin<quint64>(qMin(count, cap), quint64(OvVariantStreamReader::MaxEntries)));
}

// The same steps as the stream reader's node, in the same order, so the
// budget is spent alike.
bool OvDataPackMemoryReader::readNode(OvDataPackNode &node, const std::shared_ptr<OvDataPackNode> &self, int depth)
{
    if (depth > OvDataPackStreamReader::MaxDepth || m_pos - m_recordStart > OvDataPackStreamReader::MaxRecordBytes)
        return false;
    if (!readTable(node.values) || !readTable(node.runtimeValues))
        return false;
    quint32 childCount = 0;
    if (!u32(childCount))
        return false;
    const int expected = childCount > 0 ? plausibleCount(childCount, OvDataPackStreamReader::LeastRecordBytes) : 0;
    if (expected > 0)
        node.children.reserve(node.children.size() + expected);
    // The children of a long list are made in one piece.
    OvDataPackNodeArena room(expected);
    for (quint32 i = 0; i < childCount; ++i) {
        if (!takeEntries(1) || !charge(OvDataPackStreamReader::childCost()))
            return false;
        OvDataPack child(room.make());
        child.d->parent = self;
        node.children.append(std::move(child));
        const std::shared_ptr<OvDataPackNode> &childNode = node.children.constLast().d;
        if (!readNode(*childNode, childNode, depth + 1))
            return false;
    }
    QString name;
    if (!readKey(name))
        return false;
    node.name = std::move(name);
    return true;
}

bool OvDataPackMemoryReader::readTable(OvOrderedMap &table)
{
    quint64 count = 0;
    if (!u64(count))
        return false;
    if (count == 0)
        return true;
    // A count the data left cannot hold (each entry takes at least its
    // least bytes) fails further on in any case: declined at once, and the
    // entries are then made in one piece, to be read where they lie.
    if (count > quint64(plausibleCount(count, OvDataPackStreamReader::LeastEntryBytes)))
        return false;
    const int entries = int(count);
    OvOrderedMap::Entry *read = table.appendUnindexedSlots(entries);
    bool allMatched = entries <= m_distinctRecentKeys;
    bool allRemembered = entries <= RecentKeyPositions;
    for (int i = 0; i < entries; ++i) {
        OvOrderedMap::Entry &entry = read[i];
        KeyMemory memory = KeyMemory::Apart;
        if (left() <= 0 || !takeEntries(1) || !readEntryKey(qMin(i, RecentKeyPositions), entry.key, memory))
            return false;
        allMatched = allMatched && memory == KeyMemory::Matched;
        allRemembered = allRemembered && memory != KeyMemory::Apart;
        // A record that fails is dropped whole (tryRead), this entry with it.
        if (!readValue(qMin(i, RecentValuePositions), entry.value) || !charge(OvDataPackStreamReader::entryCost()))
            return false;
    }
    if (allMatched) {
        table.rebuildIndexOfDistinctKeys();
        return true;
    }
    table.rebuildIndex();
    // The remembered keys are now this table's own.
    m_distinctRecentKeys = allRemembered && !table.hasShadowedEntries() ? entries : 0;
    return true;
}

bool OvDataPackMemoryReader::readKey(QString &key)
{
    quint32 bytes = 0;
    if (!u32(bytes))
        return false;
    const quint32 units = bytes / 2;
    if (bytes == 0 || bytes % 2 || units > InternedKeyUnits)
        return readTextOfLength(bytes, key);
    if (left() < qint64(bytes))
        return false;
    const char *raw = m_data + m_pos;
    m_pos += bytes;
    if (wellKnownKey(raw, units, key))
        return true;
    char16_t text[InternedKeyUnits];
    OvBigEndianUnits::swap(raw, int(units), text);
    key = threadKeys().intern(QStringView(text, qsizetype(units)));
    return true;
}

OvKeyInterner &OvDataPackMemoryReader::threadKeys()
{
    static thread_local OvKeyInterner keys;
    // Records that bring ever new keys (a hostile peer's) start it afresh
    // instead of growing it, or of leaving no room for the keys that recur.
    if (keys.size() >= OvKeyInterner::MaxKeys)
        keys.clear();
    return keys;
}

bool OvDataPackMemoryReader::readEntryKey(int position, QString &key, KeyMemory &memory)
{
    memory = KeyMemory::Apart;
    if (position >= RecentKeyPositions)
        return readKey(key);
    RecentKey &recent = m_recentKeys[size_t(position)];
    if (left() >= 4) {
        const quint32 bytes = qFromBigEndian<quint32>(m_data + m_pos);
        // An empty slot's size is 0: it matches no key that has bytes.
        if (bytes > 0 && recent.size == bytes && left() >= 4 + qint64(bytes)
            && sameBytes(m_data + m_pos + 4, recent.bigEndian, bytes)) {
            m_pos += 4 + bytes;
            // The entry's key is null: taking a copy's place costs no call.
            QString(*recent.key).swap(key);
            memory = KeyMemory::Matched;
            return true;
        }
    }
    const qint64 start = m_pos;
    if (!readKey(key))
        return false;
    // Only keys the interner shares are remembered (not a long text, nor
    // the null or empty key, which read apart).
    const qint64 bytes = m_pos - start - 4;
    if (bytes <= 0 || bytes > 2 * qint64(InternedKeyUnits))
        return true;
    recent.key = &key;
    recent.bigEndian = m_data + start + 4;
    recent.size = quint32(bytes);
    memory = KeyMemory::Stored;
    return true;
}

bool OvDataPackMemoryReader::readText(QString &text)
{
    quint32 bytes = 0;
    return u32(bytes) && readTextOfLength(bytes, text);
}

bool OvDataPackMemoryReader::readTextOfLength(quint32 bytes, QString &text)
{
    if (bytes == TextNullMarker) {
        text = QString();
        return true;
    }
    if (bytes == 0) {
        text = QLatin1String("");
        return true;
    }
    if (bytes % 2 || left() < qint64(bytes))
        return false;
    QString read(int(bytes / 2), Qt::Uninitialized);
    OvBigEndianUnits::swap(m_data + m_pos, read.size(), read.data());
    m_pos += bytes;
    text = std::move(read);
    return charge(OvVariantStreamReader::arrayCost(bytes));
}

bool OvDataPackMemoryReader::readTextValue(QVariant &value)
{
    quint32 bytes = 0;
    if (!u32(bytes))
        return false;
    if (bytes == TextNullMarker || bytes == 0) {
        QString text;
        if (!readTextOfLength(bytes, text))
            return false;
        value = QVariant(text);
        return true;
    }
    if (bytes % 2 || left() < qint64(bytes))
        return false;
    // A variant of a null text holds no shared data; the text is then made
    // in its place, so no count of references is touched.
    value = QVariant(QString());
    auto *text = static_cast<QString *>(value.data());
    *text = QString(int(bytes / 2), Qt::Uninitialized);
    OvBigEndianUnits::swap(m_data + m_pos, text->size(), text->data());
    m_pos += bytes;
    return charge(OvVariantStreamReader::arrayCost(bytes));
}

bool OvDataPackMemoryReader::skipText()
{
    quint32 bytes = 0;
    if (!u32(bytes))
        return false;
    if (bytes == TextNullMarker || bytes == 0)
        return true;
    if (bytes % 2 || left() < qint64(bytes))
        return false;
    m_pos += bytes;
    return charge(OvVariantStreamReader::arrayCost(bytes));
}

qint64 OvDataPackMemoryReader::textSpanAt(qint64 at) const
{
    if (m_size - at < 4)
        return -1;
    const quint32 bytes = qFromBigEndian<quint32>(m_data + at);
    if (bytes == TextNullMarker)
        return 4;
    return m_size - at - 4 >= qint64(bytes) ? 4 + qint64(bytes) : -1;
}

bool OvDataPackMemoryReader::matchesRecent(const RecentValue &recent, int typeId) const
{
    if (recent.typeId != typeId || !recent.bytes)
        return false;
    qint64 span = 0;
    if (typeId == QMetaType::QString) {
        span = textSpanAt(m_pos);
    } else {
        if (left() < 4)
            return false;
        const quint32 count = qFromBigEndian<quint32>(m_data + m_pos);
        span = 4;
        for (quint32 i = 0; i < count && span >= 0 && span <= recent.size; ++i) {
            const qint64 item = textSpanAt(m_pos + span);
            span = item < 0 ? -1 : span + item;
        }
    }
    return span == recent.size && sameBytes(m_data + m_pos, recent.bytes, size_t(span));
}

bool OvDataPackMemoryReader::skipTextList()
{
    quint32 count = 0;
    if (!u32(count) || qint64(count) * 4 > left() || !takeEntries(count))
        return false;
    for (quint32 i = 0; i < count; ++i) {
        if (!skipText() || !charge(sizeof(void *)))
            return false;
    }
    return true;
}

bool OvDataPackMemoryReader::readBytes(QByteArray &bytes)
{
    quint32 size = 0;
    if (!u32(size))
        return false;
    if (size == TextNullMarker) {
        bytes = QByteArray();
        return true;
    }
    if (left() < qint64(size))
        return false;
    bytes = size ? QByteArray(m_data + m_pos, int(size)) : QByteArray(0, '\0');
    m_pos += size;
    return charge(size ? OvVariantStreamReader::arrayCost(size) : 0);
}

bool OvDataPackMemoryReader::readTextList(QVariant &value)
{
    quint32 count = 0;
    // Each text is at least its 4-byte length.
    if (!u32(count) || qint64(count) * 4 > left() || !takeEntries(count))
        return false;
    QStringList list;
    list.reserve(int(count));
    for (quint32 i = 0; i < count; ++i) {
        QString item;
        if (!readText(item) || !charge(sizeof(void *)))
            return false;
        list.append(std::move(item));
    }
    value = QVariant::fromValue(std::move(list));
    return true;
}

bool OvDataPackMemoryReader::readValue(int position, QVariant &value)
{
    quint32 typeId = 0;
    quint8 isNull = 0;
    if (!u32(typeId) || !u8(isNull))
        return false;
    const bool text = typeId == QMetaType::QString || typeId == QMetaType::QStringList;
    RecentValue *recent = text && !isNull && position < RecentValuePositions ? &m_recentValues[position] : nullptr;
    if (recent && matchesRecent(*recent, int(typeId))) {
        if (typeId == QMetaType::QString) {
            // Its length matched too: a text read before, charged as it was.
            const qint64 bytes = recent->size - 4;
            m_pos += recent->size;
            if (bytes > 0 && !charge(OvVariantStreamReader::arrayCost(bytes)))
                return false;
        } else if (!skipTextList()) {
            return false;
        }
        value = *recent->value;
        return true;
    }
    const qint64 start = m_pos;
    // Numbers and truth values are set where the value lies (setValue
    // writes a plain type into an empty variant in place).
    switch (typeId) {
    case QMetaType::UnknownType:
        value = QVariant();
        return true;
    case QMetaType::Bool: {
        quint8 v = 0;
        if (!u8(v))
            return false;
        value.setValue(v != 0);
        break;
    }
    case QMetaType::Int: {
        quint32 v = 0;
        if (!u32(v))
            return false;
        value.setValue(int(qint32(v)));
        break;
    }
    case QMetaType::LongLong: {
        quint64 v = 0;
        if (!u64(v))
            return false;
        value.setValue(qlonglong(qint64(v)));
        break;
    }
    case QMetaType::Double: {
        quint64 bits = 0;
        if (!u64(bits))
            return false;
        double v = 0;
        std::memcpy(&v, &bits, sizeof v);
        value.setValue(v);
        break;
    }
    case QMetaType::QString:
        if (!readTextValue(value))
            return false;
        break;
    case QMetaType::QByteArray: {
        QByteArray v;
        if (!readBytes(v))
            return false;
        value = QVariant(std::move(v));
        break;
    }
    case QMetaType::QStringList:
        if (!readTextList(value))
            return false;
        break;
    default:
        return false;
    }
    // As the stream reader: the null flag stands for the type's empty value.
    if (isNull)
        value = QVariant(QVariant::Type(value.userType()));
    if (recent) {
        recent->typeId = int(typeId);
        recent->bytes = m_data + start;
        recent->size = m_pos - start;
        recent->value = &value;
    }
    return true;
}
