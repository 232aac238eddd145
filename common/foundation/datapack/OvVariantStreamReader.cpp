#include "datapack/OvVariantStreamReader.h"

#include "datapack/OvStreamDateTime.h"
#include "datapack/OvStreamGuiForms.h"
#include "datapack/OvStreamValueBytes.h"

#include <QCoreApplication>
#include <QEasingCurve>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QMetaType>
#include <QMultiHash>
#include <QMultiMap>
#include <QThread>
#include <QtEndian>

namespace {

// Qt writes every type from the user range under this id, followed by its name.
constexpr quint32 StreamUserTypeId = QMetaType::User;
constexpr quint32 NullMarker = 0xFFFFFFFFu;
// Texts and byte arrays are read this much at a time, so a false length
// cannot make the reader allocate more than the data holds.
constexpr quint32 BlockBytes = 1u << 20;

// What reading one item costs in memory beyond its own bytes (a QList keeps
// each variant in a node of its own, a map one node per entry).
constexpr qint64 ListItemCost = 40;
constexpr qint64 MapEntryCost = 64;
constexpr qint64 TextCost = 32;

// What Qt's parsed form of a JSON text takes, estimated from the text
// alone: an element per value and key (with room to grow), a block per
// array or object, and texts in UTF-16.
qint64 jsonCost(const QByteArray &text)
{
    qint64 values = 1, containers = 0, textBytes = 0;
    bool inText = false, escaped = false;
    for (const char c : text) {
        if (inText) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inText = false;
            else
                ++textBytes;
            continue;
        }
        switch (c) {
        case '"':
            inText = true;
            break;
        case '[':
        case '{':
            ++containers;
            ++values;
            break;
        case ',':
        case ':':
            ++values;
            break;
        default:
            break;
        }
    }
    return 24 * values + 192 * containers + 2 * textBytes + text.size();
}

// The JSON value kinds as Qt's stream form numbers them.
constexpr quint8 JsonNull = 0x0;
constexpr quint8 JsonBool = 0x1;
constexpr quint8 JsonDouble = 0x2;
constexpr quint8 JsonString = 0x3;
constexpr quint8 JsonArray = 0x4;
constexpr quint8 JsonObject = 0x5;
constexpr quint8 JsonUndefined = 0x80;

bool isGuiApplicationThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && app->inherits("QGuiApplication") && app->thread() == QThread::currentThread();
}

QString typeNameOf(int typeId)
{
    const char *name = QMetaType::typeName(typeId);
    return name ? QString::fromLatin1(name) : QString::number(typeId);
}

} // namespace

// A text or byte array of this many bytes of data takes a heap block of its
// header, the data and a terminator, rounded as the allocator rounds.
qint64 OvVariantStreamReader::arrayCost(qint64 dataBytes)
{
    constexpr qint64 Header = 24 + 8; // Qt's array header and the allocator's
    return (dataBytes + 2 + Header + 15) & ~qint64(15);
}

OvVariantStreamReader::OvVariantStreamReader(QDataStream &stream) : m_stream(stream)
{
    QIODevice *device = stream.device();
    if (device && !device->isSequential())
        m_start = device->pos();
}

bool OvVariantStreamReader::acceptsType(int typeId)
{
    if (typeId >= QMetaType::User)
        return QMetaType::isRegistered(typeId); // read by its own registered stream operators
    if (OvStreamGuiForms::checks(typeId))
        return true;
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
    case QMetaType::QEasingCurve:
    case QMetaType::QJsonValue:
    case QMetaType::QJsonObject:
    case QMetaType::QJsonArray:
    case QMetaType::QJsonDocument:
    case QMetaType::QCborSimpleType:
    case QMetaType::Nullptr:
    case QMetaType::QStringList:
    case QMetaType::QByteArrayList:
    case QMetaType::QVariantList:
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash:
    case QMetaType::QFont:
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
        // Icons (icon engines read plug-in data), text formats (maps of
        // values read by Qt), colour spaces (ICC profiles) and CBOR
        // containers: their readers are not bounded by the data. Types
        // without a stream form (model indexes, pointers) never arrive whole.
        return false;
    }
}

// ---- budget -----------------------------------------------------------------

bool OvVariantStreamReader::fail(const QString &reason, QDataStream::Status status)
{
    if (m_error.isEmpty())
        m_error = reason;
    m_stream.setStatus(status);
    return false;
}

bool OvVariantStreamReader::streamOk()
{
    if (m_stream.status() == QDataStream::Ok)
        return m_error.isEmpty();
    if (m_error.isEmpty()) {
        m_error = m_stream.status() == QDataStream::ReadPastEnd ? QStringLiteral("the record ends early")
                                                                : QStringLiteral("the record holds damaged data");
    }
    return false;
}

qint64 OvVariantStreamReader::bytesLeft() const
{
    const QIODevice *device = m_stream.device();
    if (m_start < 0 || !device)
        return -1;
    return qMax<qint64>(0, device->size() - device->pos());
}

bool OvVariantStreamReader::fitsInData(qint64 bytes)
{
    const qint64 left = bytesLeft();
    if (left >= 0 && bytes > left)
        return fail(QStringLiteral("the record ends early"), QDataStream::ReadPastEnd);
    return true;
}

bool OvVariantStreamReader::takeEntries(qint64 count)
{
    if (count > MaxEntries - m_entries)
        return fail(QStringLiteral("more than %1 entries in one record").arg(MaxEntries));
    m_entries += count;
    return true;
}

bool OvVariantStreamReader::charge(qint64 bytes)
{
    m_charged += bytes;
    if (m_start < 0)
        return true; // a socket cannot say how much was read; the counts still hold
    const qint64 consumed = m_stream.device()->pos() - m_start;
    if (m_charged > MemoryRatio * consumed + MemorySlack)
        return fail(QStringLiteral("the record would take more than %1 times its size in memory").arg(MemoryRatio));
    return true;
}

bool OvVariantStreamReader::chargeDecoded(qint64 bytes)
{
    m_decodedBytes += bytes;
    if (m_decodedBytes > MaxDecodedBytes)
        return fail(QStringLiteral("pictures and JSON of more than %1 bytes decoded in one record").arg(MaxDecodedBytes));
    return true;
}

// ---- texts and byte arrays --------------------------------------------------

bool OvVariantStreamReader::readRaw(char *into, qint64 size)
{
    if (m_stream.readRawData(into, int(size)) != int(size))
        return fail(QStringLiteral("the record ends early"), QDataStream::ReadPastEnd);
    return true;
}

bool OvVariantStreamReader::readText(QString &text)
{
    quint32 bytes = 0;
    m_stream >> bytes;
    return streamOk() && readTextOfLength(bytes, text);
}

bool OvVariantStreamReader::readTextOfLength(quint32 bytes, QString &text)
{
    if (bytes == NullMarker) {
        text = QString();
        return true;
    }
    if (bytes == 0) {
        text = QLatin1String("");
        return true;
    }
    if (bytes % 2)
        return fail(QStringLiteral("a text of an odd number of bytes"));
    QString read;
    if (!readBlocks(read, bytes / 2, 2))
        return false;
    auto *raw = reinterpret_cast<quint16 *>(read.data());
    if (m_stream.byteOrder() == QDataStream::BigEndian)
        qFromBigEndian<quint16>(raw, read.size(), raw);
    else
        qFromLittleEndian<quint16>(raw, read.size(), raw);
    text = std::move(read);
    return charge(arrayCost(bytes));
}

// Fills a text or byte array with `items` items of `itemBytes` bytes each,
// a block at a time, so a false length cannot make it allocate more than
// the data holds.
template <typename Array>
bool OvVariantStreamReader::readBlocks(Array &into, quint32 items, int itemBytes)
{
    if (!fitsInData(qint64(items) * itemBytes))
        return false;
    const quint32 blockItems = BlockBytes / quint32(itemBytes);
    for (quint32 done = 0; done < items;) {
        const quint32 block = qMin(blockItems, items - done);
        into.resize(int(done + block));
        if (!readRaw(reinterpret_cast<char *>(into.data() + done), qint64(block) * itemBytes))
            return false;
        done += block;
    }
    return true;
}

bool OvVariantStreamReader::readBytes(QByteArray &bytes)
{
    quint32 size = 0;
    m_stream >> size;
    if (!streamOk())
        return false;
    if (size == NullMarker) {
        bytes = QByteArray();
        return true;
    }
    QByteArray read(0, '\0'); // empty, not null
    if (!readBlocks(read, size, 1))
        return false;
    bytes = std::move(read);
    return charge(size ? arrayCost(size) : 0);
}

// ---- values -----------------------------------------------------------------

bool OvVariantStreamReader::readVariant(QVariant &value)
{
    if (!ok())
        return streamOk();
    return readValue(value, 0);
}

bool OvVariantStreamReader::readVariantMap(QVariantMap &map)
{
    if (!ok())
        return streamOk();
    QMultiMap<QString, QVariant> read;
    if (!readValueMap(read, 0))
        return false;
    map = QVariantMap(std::move(read));
    return true;
}

bool OvVariantStreamReader::readValue(QVariant &value, int depth)
{
    quint32 typeId = 0;
    qint8 isNull = 0;
    m_stream >> typeId >> isNull;
    if (!streamOk())
        return false;
    // Types of the user range arrive by name only; a bare id from that range is damage.
    if (typeId > StreamUserTypeId)
        return fail(QStringLiteral("value of type %1 is not accepted").arg(typeId));
    if (typeId == StreamUserTypeId) {
        QByteArray typeName;
        if (!readBytes(typeName))
            return false;
        typeId = quint32(QMetaType::type(typeName.constData()));
        if (typeId == QMetaType::UnknownType)
            return fail(QStringLiteral("value of unknown type \"%1\"").arg(QString::fromLatin1(typeName.left(64))));
    }
    const int type = int(typeId);
    if (!acceptsType(type))
        return fail(QStringLiteral("value of type %1 is not accepted").arg(typeNameOf(type)));
    if (!readValueData(type, value, depth))
        return false;
    // Qt sets the null flag only on a value made without data, so the flag
    // stands for the type's empty value whatever data came with it.
    if (isNull && value.isValid())
        value = QVariant(QVariant::Type(value.userType()));
    return true;
}

bool OvVariantStreamReader::readValueData(int type, QVariant &value, int depth)
{
    switch (type) {
    case QMetaType::UnknownType:
        value = QVariant();
        return true;
    case QMetaType::Bool: {
        bool v = false;
        m_stream >> v;
        value = QVariant(v);
        return streamOk();
    }
    case QMetaType::Int: {
        qint32 v = 0;
        m_stream >> v;
        value = QVariant(int(v));
        return streamOk();
    }
    case QMetaType::LongLong: {
        qint64 v = 0;
        m_stream >> v;
        value = QVariant(qlonglong(v));
        return streamOk();
    }
    case QMetaType::Double: {
        double v = 0;
        m_stream >> v;
        value = QVariant(v);
        return streamOk();
    }
    case QMetaType::QString: {
        QString v;
        if (!readText(v))
            return false;
        value = QVariant(std::move(v));
        return true;
    }
    case QMetaType::QByteArray: {
        QByteArray v;
        if (!readBytes(v))
            return false;
        value = QVariant(std::move(v));
        return true;
    }
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        return readDateValue(type, value);
    case QMetaType::QJsonValue:
    case QMetaType::QJsonObject:
    case QMetaType::QJsonArray:
    case QMetaType::QJsonDocument:
        return readJson(type, value);
    case QMetaType::QEasingCurve:
        return readEasingCurve(value);
    case QMetaType::QStringList:
    case QMetaType::QVariantList:
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash:
    case QMetaType::QByteArrayList:
        return readContainer(type, value, depth);
    case QMetaType::QBitArray: {
        OvStreamValueBytes bytes(*this);
        quint32 bits = 0;
        if (!bytes.u32(bits) || !bytes.skip((qint64(bits) + 7) / 8) || !charge(bytes.bytes().size()))
            return false;
        return loadFromBytes(type, bytes.bytes(), value);
    }
    default:
        break;
    }
    if (OvStreamGuiForms::checks(type))
        return readCheckedForm(type, value);

    // Fixed-size values, and texts Qt reads a block at a time.
    const qint64 before = m_start >= 0 ? m_stream.device()->pos() : 0;
    void *prototype = QMetaType::create(type);
    if (!prototype)
        return fail(QStringLiteral("values of type %1 cannot be made here").arg(typeNameOf(type)));
    value = QVariant(type, prototype);
    QMetaType::destroy(type, prototype);
    if (!QMetaType::load(m_stream, type, value.data())) {
        value = QVariant();
        return fail(QStringLiteral("value of type %1 cannot be read").arg(typeNameOf(type)));
    }
    if (!streamOk())
        return false;
    return m_start < 0 || charge(2 * (m_stream.device()->pos() - before) + TextCost);
}

bool OvVariantStreamReader::readDateValue(int type, QVariant &value)
{
    QString error;
    bool good = false;
    if (type == QMetaType::QDate) {
        QDate date;
        good = OvStreamDateTime::readDate(m_stream, date, &error);
        value = date;
    } else if (type == QMetaType::QTime) {
        QTime time;
        good = OvStreamDateTime::readTime(m_stream, time, &error);
        value = time;
    } else {
        QDateTime dateTime;
        good = OvStreamDateTime::readDateTime(m_stream, dateTime, &error);
        value = dateTime;
    }
    if (!good) {
        value = QVariant();
        return fail(error.isEmpty() ? QStringLiteral("damaged date or time") : error, m_stream.status());
    }
    return true;
}

bool OvVariantStreamReader::readJson(int type, QVariant &value)
{
    if (type == QMetaType::QJsonValue) {
        quint8 kind = 0;
        m_stream >> kind;
        if (!streamOk())
            return false;
        switch (kind) {
        case JsonNull:
            value = QVariant::fromValue(QJsonValue(QJsonValue::Null));
            return true;
        case JsonUndefined:
            value = QVariant::fromValue(QJsonValue(QJsonValue::Undefined));
            return true;
        case JsonBool: {
            bool v = false;
            m_stream >> v;
            value = QVariant::fromValue(QJsonValue(v));
            return streamOk();
        }
        case JsonDouble: {
            double v = 0;
            m_stream >> v;
            value = QVariant::fromValue(QJsonValue(v));
            return streamOk();
        }
        case JsonString: {
            QString v;
            if (!readText(v))
                return false;
            value = QVariant::fromValue(QJsonValue(v));
            return true;
        }
        case JsonArray:
        case JsonObject: {
            QVariant inner;
            if (!readJson(kind == JsonArray ? QMetaType::QJsonArray : QMetaType::QJsonObject, inner))
                return false;
            value = QVariant::fromValue(kind == JsonArray ? QJsonValue(inner.toJsonArray())
                                                          : QJsonValue(inner.toJsonObject()));
            return true;
        }
        default:
            return fail(QStringLiteral("JSON value of unknown kind %1").arg(kind));
        }
    }

    // Objects, arrays and documents travel as compact JSON text.
    QByteArray text;
    if (!readBytes(text) || !chargeDecoded(jsonCost(text)))
        return false;
    QJsonParseError parse{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &parse);
    if (parse.error != QJsonParseError::NoError && !text.isEmpty())
        return fail(QStringLiteral("damaged JSON: %1").arg(parse.errorString()));
    if (type == QMetaType::QJsonObject)
        value = QVariant::fromValue(document.object());
    else if (type == QMetaType::QJsonArray)
        value = QVariant::fromValue(document.array());
    else
        value = QVariant::fromValue(document);
    return true;
}

// Qt writes an easing curve's function as a raw address and its own reader
// calls whatever address it is given. Only the kind and the three settings
// are taken here; the curve's own function comes from its kind.
bool OvVariantStreamReader::readEasingCurve(QVariant &value)
{
    quint8 kind = 0;
    quint64 functionAddress = 0;
    bool hasSettings = false;
    m_stream >> kind >> functionAddress >> hasSettings;
    if (!streamOk())
        return false;
    if (kind > QEasingCurve::TCBSpline)
        return fail(QStringLiteral("easing curve of unknown or custom kind %1").arg(kind));
    QEasingCurve curve{QEasingCurve::Type(kind)};
    if (hasSettings) {
        if (m_stream.version() > QDataStream::Qt_5_12)
            return fail(QStringLiteral("easing curves with settings are not read at stream version %1")
                            .arg(m_stream.version()));
        double period = 0, amplitude = 0, overshoot = 0;
        m_stream >> period >> amplitude >> overshoot;
        if (!streamOk())
            return false;
        curve.setPeriod(period);
        curve.setAmplitude(amplitude);
        curve.setOvershoot(overshoot);
    }
    value = QVariant::fromValue(curve);
    return true;
}

bool OvVariantStreamReader::readCheckedValue(int type, QVariant &value)
{
    if (!OvStreamGuiForms::checks(type))
        return fail(QStringLiteral("values of type %1 have no checked form").arg(typeNameOf(type)));
    return readCheckedForm(type, value);
}

bool OvVariantStreamReader::readCheckedForm(int type, QVariant &value)
{
    OvStreamValueBytes bytes(*this);
    if (!OvStreamGuiForms::collect(type, bytes) || !charge(bytes.bytes().size()))
        return false;
    if (m_checkOnly) {
        value = QVariant();
        return true;
    }
    int loadType = type;
    if (OvStreamGuiForms::needsGuiThread(type) && !isGuiApplicationThread()) {
        // Pixmaps share the picture form with images; away from a GUI
        // application's thread they are kept as images.
        if (type != QMetaType::QPixmap && type != QMetaType::QBitmap)
            return fail(QStringLiteral("values of type %1 need a GUI application's thread").arg(typeNameOf(type)));
        loadType = QMetaType::QImage;
    }
    return loadFromBytes(loadType, bytes.bytes(), value);
}

bool OvVariantStreamReader::loadFromBytes(int type, const QByteArray &bytes, QVariant &value)
{
    void *prototype = QMetaType::create(type);
    if (!prototype)
        return fail(QStringLiteral("values of type %1 cannot be made here").arg(typeNameOf(type)));
    QVariant made(type, prototype);
    QMetaType::destroy(type, prototype);
    QDataStream checked(bytes);
    checked.setVersion(m_stream.version());
    checked.setByteOrder(m_stream.byteOrder());
    checked.setFloatingPointPrecision(m_stream.floatingPointPrecision());
    if (!QMetaType::load(checked, type, made.data()) || checked.status() != QDataStream::Ok || !checked.atEnd())
        return fail(QStringLiteral("value of type %1 cannot be decoded").arg(typeNameOf(type)));
    value = std::move(made);
    return true;
}

// ---- lists and maps ---------------------------------------------------------

bool OvVariantStreamReader::readContainer(int typeId, QVariant &value, int depth)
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

bool OvVariantStreamReader::readCount(quint32 &count, int leastItemBytes)
{
    m_stream >> count;
    if (!streamOk())
        return false;
    const qint64 left = bytesLeft();
    if (left >= 0 && qint64(count) * leastItemBytes > left)
        return fail(QStringLiteral("a count of %1 is more than the data holds").arg(count), QDataStream::ReadPastEnd);
    return takeEntries(count);
}

namespace {

template <typename T>
bool readPlainItem(OvVariantStreamReader &reader, T &item);

template <>
bool readPlainItem(OvVariantStreamReader &reader, QString &item)
{
    return reader.readText(item);
}

template <>
bool readPlainItem(OvVariantStreamReader &reader, QByteArray &item)
{
    return reader.readBytes(item);
}

} // namespace

// Lists of texts or byte arrays: each item is at least its 4-byte length.
template <typename List>
bool OvVariantStreamReader::readPlainList(List &list)
{
    quint32 count = 0;
    if (!readCount(count, 4))
        return false;
    if (bytesLeft() >= 0)
        list.reserve(int(count));
    for (quint32 i = 0; i < count; ++i) {
        typename List::value_type item;
        if (!readPlainItem(*this, item) || !charge(sizeof(void *)))
            return false;
        list.append(std::move(item));
    }
    return true;
}

// Each value is at least its type id and null flag.
bool OvVariantStreamReader::readValueList(QVariantList &list, int depth)
{
    quint32 count = 0;
    if (!readCount(count, 5))
        return false;
    if (bytesLeft() >= 0)
        list.reserve(int(count));
    for (quint32 i = 0; i < count; ++i) {
        QVariant item;
        if (!readValue(item, depth) || !charge(ListItemCost))
            return false;
        list.append(std::move(item));
    }
    return true;
}

// Maps are written last key first; inserting in read order as a multi-map
// rebuilds the same map, repeated keys included. Each entry is at least a
// key's length and a value's type id and null flag.
template <typename Map>
bool OvVariantStreamReader::readValueMap(Map &map, int depth)
{
    quint32 count = 0;
    if (!readCount(count, 9))
        return false;
    for (quint32 i = 0; i < count; ++i) {
        QString key;
        QVariant item;
        if (!readText(key) || !readValue(item, depth) || !charge(MapEntryCost))
            return false;
        map.insert(key, item);
    }
    return true;
}
