#include "network/link/OvNetData.h"

#include "envelope/OvRecordEnvelope.h"

#include <QDataStream>

namespace {

bool bounded(const QString &text, int most)
{
    return text.size() <= most;
}

} // namespace

QString OvNetData::key() const
{
    return address.toString() + QLatin1Char(':') + identifier;
}

QString OvNetData::peerKey() const
{
    return !isDaemon() && role == DisplayEnd ? address.toString() : key();
}

bool OvNetData::sameDaemon(const OvNetData &other) const
{
    return name == other.name && instanceText == other.instanceText;
}

void OvNetData::update(const OvNetData &received)
{
    name = received.name;
    address = received.address;
    identifier = received.identifier;
    version = received.version;
    buildText = received.buildText;
    port = received.port;
    broadcast = received.broadcast;
    if (isDaemon()) {
        form = received.form;
    } else {
        role = received.role;
        bound = received.bound;
        boundKey = received.boundKey;
        instanceText = received.instanceText;
        extraText = received.extraText;
        allowRelation = received.allowRelation;
    }
    if (!received.form)
        data = received.data;
}

QString OvNetData::roleName(int role)
{
    switch (role) {
    case ControlEnd:
        return tr("控制端");
    case Master:
        return tr("主端");
    case Backup:
        return tr("备端");
    case Slave:
        return tr("从端");
    case DisplayEnd:
        return tr("显示端");
    default:
        return QString();
    }
}

quint16 OvNetData::maskAboveHighestBit(int n)
{
    if (n <= 0)
        return 0;
    int bits = 0;
    while (n > 0 && bits < 32) {
        n >>= 1;
        ++bits;
    }
    return bits >= 16 ? 0 : quint16((0xFFFFu << bits) & 0xFFFFu);
}

bool OvNetData::isStationAddress(const QHostAddress &address)
{
    const auto protocol = address.protocol();
    if (protocol != QAbstractSocket::IPv4Protocol && protocol != QAbstractSocket::IPv6Protocol)
        return false;
    return !address.isNull() && address != QHostAddress::AnyIPv4 && address != QHostAddress::AnyIPv6
           && address != QHostAddress::Broadcast && !address.isMulticast();
}

QString OvNetData::addressOfKey(const QString &key)
{
    const int colon = key.lastIndexOf(QLatin1Char(':'));
    if (colon < 0)
        return key;
    const QString head = key.left(colon);
    // An IPv6 address alone has colons of its own.
    if (QHostAddress(key).protocol() == QAbstractSocket::IPv6Protocol)
        return key;
    return head;
}

bool OvNetData::textsBounded() const
{
    return bounded(name, maxTextLength) && bounded(identifier, maxTextLength) && bounded(version, maxTextLength)
           && bounded(boundKey, maxKeyLength) && bounded(instanceText, maxTextLength)
           && bounded(buildText, maxTextLength) && bounded(extraText, maxTextLength);
}

void OvNetData::writeFields(QDataStream &stream) const
{
    stream << magic;
    if (isDaemon()) {
        stream << name << address << identifier << version << buildText << port << broadcast << instanceText << form;
        return;
    }
    stream << name << address << role << identifier;
    if (carriesDetails())
        stream << version << port << bound << boundKey << broadcast << instanceText << form << buildText << extraText
               << allowRelation;
}

void OvNetData::readFields(QDataStream &stream)
{
    OvNetData read;
    stream >> read.magic;
    if (read.isDaemon()) {
        stream >> read.name >> read.address >> read.identifier >> read.version >> read.buildText >> read.port
            >> read.broadcast >> read.instanceText >> read.form;
    } else {
        stream >> read.name >> read.address >> read.role >> read.identifier;
        if (stream.status() == QDataStream::Ok && read.carriesDetails())
            stream >> read.version >> read.port >> read.bound >> read.boundKey >> read.broadcast >> read.instanceText
                >> read.form >> read.buildText >> read.extraText >> read.allowRelation;
    }
    if (stream.status() != QDataStream::Ok)
        return;
    if (!read.textsBounded()) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    *this = read;
}

QDataStream &operator<<(QDataStream &stream, const OvNetData &record)
{
    record.writeFields(stream);
    return stream;
}

QDataStream &operator>>(QDataStream &stream, OvNetData &record)
{
    record.readFields(stream);
    return stream;
}

void OvNetData::writeTable(QDataStream &stream, const QMap<QString, OvDataPack> &table)
{
    // As Qt writes a map: the count, then the entries from the last key.
    stream << quint32(table.size());
    for (auto it = table.constEnd(); it != table.constBegin();) {
        --it;
        stream << it.key();
        OvDataPack::writeStream(stream, it.value());
    }
}

bool OvNetData::readTable(QDataStream &stream, QMap<QString, OvDataPack> &table)
{
    quint32 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok || count > quint32(maxTableEntries))
        return false;
    QMap<QString, OvDataPack> read;
    for (quint32 i = 0; i < count; ++i) {
        QString name;
        OvDataPack pack;
        stream >> name;
        if (stream.status() != QDataStream::Ok || name.size() > maxTextLength
            || !OvDataPack::tryReadStream(stream, pack))
            return false;
        read.insert(name, pack);
    }
    table = read;
    return true;
}

QByteArray OvNetData::toByteArray(bool shortForm) const
{
    // A station record without an identifier names no station: it is not
    // sent on its own.
    if (magic == validMagic && identifier.isEmpty())
        return QByteArray();
    OvNetData record = *this;
    record.form = shortForm;
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(OvRecordEnvelope::streamVersion);
    stream << record;
    if (!shortForm && (record.carriesDetails() || record.isDaemon()))
        writeTable(stream, record.data);
    return bytes;
}

bool OvNetData::fromByteArray(const QByteArray &bytes, OvNetData &into)
{
    QDataStream stream(bytes);
    stream.setVersion(OvRecordEnvelope::streamVersion);
    OvNetData read;
    stream >> read;
    if (stream.status() != QDataStream::Ok)
        return false;
    const bool carriesTable = !read.form && (read.carriesDetails() || read.isDaemon());
    // A table that does not read leaves the record without one.
    if (carriesTable && !readTable(stream, read.data))
        read.data.clear();
    into = read;
    return true;
}

QByteArray OvNetData::toShortBytes() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(OvRecordEnvelope::streamVersion);
    out << magic << name << address << role << identifier << version << boundKey;
    return bytes;
}

bool OvNetData::fromShortBytes(const QByteArray &bytes, OvNetData &into)
{
    QDataStream in(bytes);
    in.setVersion(OvRecordEnvelope::streamVersion);
    OvNetData read;
    in >> read.magic >> read.name >> read.address >> read.role >> read.identifier >> read.version >> read.boundKey;
    if (in.status() != QDataStream::Ok || !in.atEnd() || read.magic != validMagic || !read.isValid())
        return false;
    if (!read.textsBounded())
        return false;
    if (read.role < 0 || read.role > (ControlEnd | Master | Backup | Slave | DisplayEnd))
        return false;
    into = read;
    return true;
}
