#include "datapack/OvDataPackStreamReader.h"

#include "datapack/OvDataPackNode.h"

#include <QIODevice>
#include <QMetaType>
#include <QMultiHash>
#include <QMultiMap>
#include <QtEndian>

namespace {

// Qt writes every type from the user range under this id, followed by its name.
constexpr quint32 StreamUserTypeId = QMetaType::User;

// A variant of the type, not flagged null, ready to be loaded into.
QVariant makeStreamVariant(int typeId)
{
    void *prototype = QMetaType::create(typeId);
    QVariant value(typeId, prototype);
    QMetaType::destroy(typeId, prototype);
    return value;
}

// The null flag of a value is part of the record, so it must survive a read
// and a rewrite, yet only Qt's own reader can set it. The value has been read
// safely already; it is written again with the flag set and read back.
QVariant flaggedNull(const QVariant &value, int version)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(version);
        out << value;
    }
    constexpr int NullFlagOffset = 4; // after the 32-bit type id
    if (bytes.size() <= NullFlagOffset)
        return value;
    bytes[NullFlagOffset] = 1;
    QDataStream in(bytes);
    in.setVersion(version);
    QVariant flagged;
    in >> flagged;
    return in.status() == QDataStream::Ok ? flagged : value;
}

} // namespace

OvDataPackStreamReader::OvDataPackStreamReader(QDataStream &stream) : m_stream(stream) {}

bool OvDataPackStreamReader::acceptsType(int typeId)
{
    if (typeId >= QMetaType::User)
        return QMetaType::isRegistered(typeId); // read by its own registered stream operators
    switch (typeId) {
    case QMetaType::UnknownType:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::QChar:
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QBitArray:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
    case QMetaType::QUrl:
    case QMetaType::QLocale:
    case QMetaType::QUuid:
    case QMetaType::QRect:
    case QMetaType::QRectF:
    case QMetaType::QSize:
    case QMetaType::QSizeF:
    case QMetaType::QLine:
    case QMetaType::QLineF:
    case QMetaType::QPoint:
    case QMetaType::QPointF:
    case QMetaType::QRegExp:
    case QMetaType::QRegularExpression:
    case QMetaType::Nullptr:
    case QMetaType::QStringList:
    case QMetaType::QByteArrayList:
    case QMetaType::QVariantList:
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash:
    case QMetaType::QFont:
    case QMetaType::QColor:
    case QMetaType::QKeySequence:
    case QMetaType::QTextLength:
    case QMetaType::QMatrix:
    case QMetaType::QTransform:
    case QMetaType::QMatrix4x4:
    case QMetaType::QVector2D:
    case QMetaType::QVector3D:
    case QMetaType::QVector4D:
    case QMetaType::QQuaternion:
    case QMetaType::QSizePolicy:
        return true;
    default:
        // Pictures (decoders, and pixmaps need a GUI), brushes, pens,
        // palettes, polygons, regions, text formats, easing curves, JSON and
        // CBOR: their readers allocate from counts or nest without bound.
        return false;
    }
}

bool OvDataPackStreamReader::read(OvDataPack &pack)
{
    m_error.clear();
    m_entries = 0;
    if (!pack.isValid())
        pack = OvDataPack();
    if (!m_stream.device() || m_stream.version() < QDataStream::Qt_5_0) {
        pack.d->name.clear();
        // Older versions number the value types differently.
        return fail(m_stream.device() ? QStringLiteral("data stream version %1 is not supported").arg(m_stream.version())
                                      : QStringLiteral("no device to read from"));
    }
    m_start = m_stream.device()->isSequential() ? -1 : m_stream.device()->pos();
    return readNode(pack.d, 0) && ok();
}

bool OvDataPackStreamReader::fail(const QString &reason, QDataStream::Status status)
{
    if (m_error.isEmpty())
        m_error = reason;
    m_stream.setStatus(status);
    return false;
}

namespace {

// Turns a status the stream set by itself into an error text.
bool streamStillOk(QDataStream &stream, QString &error)
{
    if (stream.status() == QDataStream::Ok)
        return true;
    if (error.isEmpty()) {
        error = stream.status() == QDataStream::ReadPastEnd ? QStringLiteral("the record ends early")
                                                            : QStringLiteral("the record holds damaged data");
    }
    return false;
}

} // namespace

bool OvDataPackStreamReader::takeEntries(qint64 count)
{
    if (count > MaxEntries - m_entries)
        return fail(QStringLiteral("more than %1 entries in one record").arg(MaxEntries));
    m_entries += count;
    return true;
}

bool OvDataPackStreamReader::withinByteLimit()
{
    if (m_start >= 0 && m_stream.device()->pos() - m_start > MaxRecordBytes)
        return fail(QStringLiteral("record larger than %1 bytes").arg(MaxRecordBytes));
    return true;
}

bool OvDataPackStreamReader::readNode(const std::shared_ptr<OvDataPackNode> &node, int depth)
{
    if (depth > MaxDepth)
        return fail(QStringLiteral("packs nested deeper than %1 levels").arg(MaxDepth));
    if (!withinByteLimit())
        return false;

    bool good = ok() && readTable(node->values) && readTable(node->runtimeValues);

    quint32 childCount = 0;
    if (good) {
        m_stream >> childCount;
        good = streamStillOk(m_stream, m_error);
    }
    // When one child fails, none of the children read here is kept.
    const int kept = node->children.size();
    if (good && childCount > 0)
        node->children.reserve(kept + int(qMin<quint32>(childCount, 256)));
    for (quint32 i = 0; good && i < childCount; ++i) {
        OvDataPack child;
        child.d->parent = node;
        node->children.append(child);
        good = takeEntries(1) && readNode(child.d, depth + 1);
    }
    if (!good) {
        for (int i = kept; i < node->children.size(); ++i)
            node->children.at(i).d->parent.reset();
        node->children.resize(kept);
    }

    // Names repeat as keys do ("file", "layer"), so they share one string too.
    QString name;
    good = good && readKey(name);
    node->name = good ? name : QString();
    return good;
}

bool OvDataPackStreamReader::readTable(OvOrderedMap &table)
{
    quint64 count = 0;
    m_stream >> count;
    if (!streamStillOk(m_stream, m_error))
        return false;
    // The count is not trusted for more than a modest reservation.
    table.reserve(table.size() + int(qMin<quint64>(count, 64)));
    bool good = true;
    for (quint64 i = 0; i < count; ++i) {
        if (m_stream.atEnd()) {
            good = fail(QStringLiteral("the record ends early"), QDataStream::ReadPastEnd);
            break;
        }
        QString key;
        QVariant value;
        if (!takeEntries(1)) {
            good = false;
            break;
        }
        if (!readKey(key) || !readValue(value, 0)) {
            good = false;
            break;
        }
        table.appendUnindexed(std::move(key), std::move(value));
    }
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
    if (!streamStillOk(m_stream, m_error))
        return false;
    if (bytes == 0xFFFFFFFFu) {
        key = QString();
        return true;
    }
    if (bytes == 0) {
        key = QLatin1String("");
        return true;
    }
    if (bytes % 2)
        return fail(QStringLiteral("the record holds damaged data"));

    constexpr quint32 ShortKeyUnits = 128;
    const quint32 units = bytes / 2;
    if (units <= ShortKeyUnits) {
        char16_t raw[ShortKeyUnits];
        if (m_stream.readRawData(reinterpret_cast<char *>(raw), int(bytes)) != int(bytes))
            return fail(QStringLiteral("the record ends early"), QDataStream::ReadPastEnd);
        fromStreamOrder(raw, int(units));
        key = m_keys.intern(QStringView(raw, qsizetype(units)));
        return true;
    }
    // Long keys are read a block at a time, so a false length cannot make
    // the reader allocate more than the data holds.
    constexpr quint32 BlockUnits = 1u << 20;
    QString text;
    for (quint32 done = 0; done < units;) {
        const quint32 block = qMin(BlockUnits, units - done);
        text.resize(int(done + block));
        char *into = reinterpret_cast<char *>(text.data() + done);
        if (m_stream.readRawData(into, int(block * 2)) != int(block * 2))
            return fail(QStringLiteral("the record ends early"), QDataStream::ReadPastEnd);
        done += block;
    }
    fromStreamOrder(reinterpret_cast<char16_t *>(text.data()), text.size());
    key = text;
    return true;
}

void OvDataPackStreamReader::fromStreamOrder(char16_t *units, int count) const
{
    if (m_stream.byteOrder() == QDataStream::BigEndian)
        qFromBigEndian<quint16>(units, count, units);
    else
        qFromLittleEndian<quint16>(units, count, units);
}

bool OvDataPackStreamReader::readValue(QVariant &value, int depth)
{
    quint32 typeId = 0;
    qint8 isNull = 0;
    m_stream >> typeId >> isNull;
    if (!streamStillOk(m_stream, m_error))
        return false;
    // Types of the user range arrive by name only; a bare id from that range is damage.
    if (typeId > StreamUserTypeId)
        return fail(QStringLiteral("value of type %1 is not accepted").arg(typeId));
    if (typeId == StreamUserTypeId) {
        QByteArray typeName;
        m_stream >> typeName;
        if (!streamStillOk(m_stream, m_error))
            return false;
        typeId = quint32(QMetaType::type(typeName.constData()));
        if (typeId == QMetaType::UnknownType)
            return fail(QStringLiteral("value of unknown type \"%1\"").arg(QString::fromLatin1(typeName.left(64))));
    }
    const int type = int(typeId);
    if (!acceptsType(type))
        return fail(QStringLiteral("value of type %1 is not accepted").arg(typeId));
    if (!readValueData(type, value, depth))
        return false;
    if (isNull && value.isValid())
        value = flaggedNull(value, m_stream.version());
    return true;
}

bool OvDataPackStreamReader::readValueData(int type, QVariant &value, int depth)
{
    // The common scalar types without the generic detour.
    switch (type) {
    case QMetaType::UnknownType:
        value = QVariant();
        return true;
    case QMetaType::Bool: {
        bool v = false;
        m_stream >> v;
        value = QVariant(v);
        return streamStillOk(m_stream, m_error);
    }
    case QMetaType::Int: {
        qint32 v = 0;
        m_stream >> v;
        value = QVariant(int(v));
        return streamStillOk(m_stream, m_error);
    }
    case QMetaType::LongLong: {
        qint64 v = 0;
        m_stream >> v;
        value = QVariant(qlonglong(v));
        return streamStillOk(m_stream, m_error);
    }
    case QMetaType::Double: {
        double v = 0;
        m_stream >> v;
        value = QVariant(v);
        return streamStillOk(m_stream, m_error);
    }
    case QMetaType::QString: {
        QString v;
        m_stream >> v;
        value = QVariant(std::move(v));
        return streamStillOk(m_stream, m_error);
    }
    case QMetaType::QStringList:
    case QMetaType::QVariantList:
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash:
    case QMetaType::QByteArrayList:
        return readContainer(type, value, depth);
    default:
        break;
    }

    value = makeStreamVariant(type);
    if (!QMetaType::load(m_stream, type, value.data())) {
        value = QVariant();
        return fail(QStringLiteral("value of type %1 cannot be read").arg(QString::fromLatin1(QMetaType::typeName(type))));
    }
    return streamStillOk(m_stream, m_error);
}

bool OvDataPackStreamReader::readContainer(int typeId, QVariant &value, int depth)
{
    if (depth >= MaxValueDepth)
        return fail(QStringLiteral("values nested deeper than %1 levels").arg(MaxValueDepth));
    switch (typeId) {
    case QMetaType::QStringList: {
        QStringList list;
        if (!readPlainList(list))
            return false;
        value = QVariant::fromValue(std::move(list));
        return true;
    }
    case QMetaType::QVariantList: {
        QVariantList list;
        if (!readValueList(list, depth + 1))
            return false;
        value = QVariant::fromValue(std::move(list));
        return true;
    }
    case QMetaType::QVariantMap: {
        QMultiMap<QString, QVariant> map;
        if (!readValueMap(map, depth + 1))
            return false;
        value = QVariant(QVariantMap(std::move(map)));
        return true;
    }
    case QMetaType::QVariantHash: {
        QMultiHash<QString, QVariant> hash;
        if (!readValueMap(hash, depth + 1))
            return false;
        value = QVariant(QVariantHash(std::move(hash)));
        return true;
    }
    default: {
        QList<QByteArray> list;
        if (!readPlainList(list))
            return false;
        value = QVariant::fromValue(std::move(list));
        return true;
    }
    }
}

bool OvDataPackStreamReader::readCount(quint32 &count)
{
    m_stream >> count;
    return streamStillOk(m_stream, m_error) && takeEntries(count);
}

// Lists of texts or byte arrays: Qt's readers of the items are bounded by the data.
template <typename List>
bool OvDataPackStreamReader::readPlainList(List &list)
{
    quint32 count = 0;
    if (!readCount(count))
        return false;
    for (quint32 i = 0; i < count; ++i) {
        typename List::value_type item;
        m_stream >> item;
        if (!streamStillOk(m_stream, m_error))
            return false;
        list.append(std::move(item));
    }
    return true;
}

bool OvDataPackStreamReader::readValueList(QVariantList &list, int depth)
{
    quint32 count = 0;
    if (!readCount(count))
        return false;
    for (quint32 i = 0; i < count; ++i) {
        QVariant item;
        if (!readValue(item, depth))
            return false;
        list.append(std::move(item));
    }
    return true;
}

// Maps are written last key first; inserting in read order as a multi-map
// rebuilds the same map, repeated keys included.
template <typename Map>
bool OvDataPackStreamReader::readValueMap(Map &map, int depth)
{
    quint32 count = 0;
    if (!readCount(count))
        return false;
    for (quint32 i = 0; i < count; ++i) {
        QString key;
        QVariant item;
        m_stream >> key;
        if (!streamStillOk(m_stream, m_error) || !readValue(item, depth))
            return false;
        map.insert(key, item);
    }
    return true;
}
