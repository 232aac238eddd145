#include "datapack/OvDataPackMemoryWriter.h"

#include "datapack/OvBigEndianUnits.h"
#include "datapack/OvDataPack.h"
#include "datapack/OvDataPackNode.h"

#include <QByteArray>
#include <QDataStream>
#include <QStringList>
#include <QtEndian>

#include <cstring>
#include <limits>

namespace {

constexpr quint32 NullTextLength = 0xFFFFFFFFu;

qint64 textBytes(const QString &text)
{
    return 4 + (text.isNull() ? 0 : qint64(text.size()) * 2);
}

// The bytes of a value of a quick type, or -1 for another type.
qint64 valueBytes(const QVariant &value)
{
    constexpr qint64 Header = 4 + 1;
    switch (value.userType()) {
    case QMetaType::UnknownType:
        return Header;
    case QMetaType::Bool:
        return Header + 1;
    case QMetaType::Int:
        return Header + 4;
    case QMetaType::LongLong:
    case QMetaType::Double:
        return Header + 8;
    case QMetaType::QString:
        return Header + textBytes(*static_cast<const QString *>(value.constData()));
    case QMetaType::QByteArray: {
        const auto &bytes = *static_cast<const QByteArray *>(value.constData());
        return Header + 4 + (bytes.isNull() ? 0 : bytes.size());
    }
    case QMetaType::QStringList: {
        qint64 total = Header + 4;
        for (const QString &item : *static_cast<const QStringList *>(value.constData()))
            total += textBytes(item);
        return total;
    }
    default:
        return -1;
    }
}

bool addTableBytes(const OvOrderedMap &table, qint64 &total)
{
    total += 8;
    for (const auto &entry : table) {
        const qint64 bytes = valueBytes(entry.value);
        if (bytes < 0)
            return false;
        total += textBytes(entry.key) + bytes;
    }
    return true;
}

// True when the whole tree can be laid out here; adds up its bytes meanwhile,
// so the layout is made in one block.
bool isQuickTree(const OvDataPackNode &node, qint64 &total)
{
    if (!node.binder.expired() || !addTableBytes(node.values, total) || !addTableBytes(node.runtimeValues, total))
        return false;
    total += 4 + textBytes(node.name);
    for (const OvDataPack &child : node.children) {
        const OvDataPackNode *childNode = OvDataPackMemoryWriter::nodeOf(child);
        if (!childNode || !isQuickTree(*childNode, total))
            return false;
    }
    return true;
}

// Writes a tree laid out by isQuickTree into the room it measured: a cursor
// moves through the block, so no field asks the array for room of its own.
class MemoryLayout
{
public:
    explicit MemoryLayout(char *block) : m_at(block) {}

    const char *end() const { return m_at; }

    void u8(quint8 value) { *m_at++ = char(value); }
    void u32(quint32 value)
    {
        qToBigEndian(value, m_at);
        m_at += 4;
    }
    void u64(quint64 value)
    {
        qToBigEndian(value, m_at);
        m_at += 8;
    }
    void raw(const char *data, int size)
    {
        if (size > 0)
            std::memcpy(m_at, data, size_t(size));
        m_at += size;
    }
    void text(const QString &text)
    {
        if (text.isNull()) {
            u32(NullTextLength);
            return;
        }
        const int units = text.size();
        u32(quint32(units) * 2);
        OvBigEndianUnits::swap(text.constData(), units, m_at);
        m_at += qint64(units) * 2;
    }
    void bytes(const QByteArray &bytes)
    {
        if (bytes.isNull()) {
            u32(NullTextLength);
            return;
        }
        u32(quint32(bytes.size()));
        raw(bytes.constData(), bytes.size());
    }
    void value(const QVariant &value)
    {
        const int type = value.userType();
        u32(quint32(type));
        // The flag Qt writes is the variant's own, not whether its text is null.
        u8(value.data_ptr().is_null ? 1 : 0);
        switch (type) {
        case QMetaType::Bool:
            u8(*static_cast<const bool *>(value.constData()) ? 1 : 0);
            break;
        case QMetaType::Int:
            u32(quint32(*static_cast<const int *>(value.constData())));
            break;
        case QMetaType::LongLong:
            u64(quint64(*static_cast<const qlonglong *>(value.constData())));
            break;
        case QMetaType::Double: {
            quint64 bits = 0;
            std::memcpy(&bits, value.constData(), sizeof bits);
            u64(bits);
            break;
        }
        case QMetaType::QString:
            text(*static_cast<const QString *>(value.constData()));
            break;
        case QMetaType::QByteArray:
            bytes(*static_cast<const QByteArray *>(value.constData()));
            break;
        case QMetaType::QStringList: {
            const auto &list = *static_cast<const QStringList *>(value.constData());
            u32(quint32(list.size()));
            for (const QString &item : list)
                text(item);
            break;
        }
        default:
            break; // an empty value is its type and flag alone
        }
    }
    void table(const OvOrderedMap &table)
    {
        u64(quint64(table.size()));
        for (const auto &entry : table) {
            text(entry.key);
            value(entry.value);
        }
    }
    void node(const OvDataPackNode &node)
    {
        table(node.values);
        table(node.runtimeValues);
        u32(quint32(node.children.size()));
        for (const OvDataPack &child : node.children)
            this->node(*OvDataPackMemoryWriter::nodeOf(child));
        text(node.name);
    }

private:
    char *m_at;
};

} // namespace

const OvDataPackNode *OvDataPackMemoryWriter::nodeOf(const OvDataPack &pack)
{
    return pack.d.get();
}

bool OvDataPackMemoryWriter::tryWrite(QDataStream &stream, const OvDataPack &pack)
{
    if (!pack.d || !stream.device() || stream.status() != QDataStream::Ok
        || stream.byteOrder() != QDataStream::BigEndian
        || stream.floatingPointPrecision() != QDataStream::DoublePrecision
        || stream.version() < QDataStream::Qt_5_6)
        return false;
    qint64 total = 0;
    // A record too large for one byte array goes the stream's way.
    if (!isQuickTree(*pack.d, total) || total > std::numeric_limits<int>::max() / 2)
        return false;
    QByteArray bytes(int(total), Qt::Uninitialized);
    MemoryLayout layout(bytes.data());
    layout.node(*pack.d);
    // The layout writes exactly the bytes isQuickTree counted.
    Q_ASSERT(layout.end() == bytes.constData() + total);
    stream.writeRawData(bytes.constData(), bytes.size());
    return true;
}
