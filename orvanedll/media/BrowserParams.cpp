#include "media/BrowserParams.h"

#include "envelope/OvRecordEnvelope.h"
#include "media/OvMediaLog.h"

#include <QDataStream>
#include <QIODevice>

const char *BrowserParams::defaultAddress = "https://www.qt.io/";

namespace {

// A string of at most `maxLength` characters, checked before it is read so a
// hostile length never makes us allocate.
bool readBoundedString(QDataStream &stream, QString &text, int maxLength)
{
    quint32 bytes = 0;
    stream >> bytes;
    if (stream.status() != QDataStream::Ok)
        return false;
    if (bytes == 0xFFFFFFFFu) {
        text = QString();
        return true;
    }
    if (bytes % 2 != 0 || bytes / 2 > quint32(maxLength)) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    QByteArray raw(int(bytes), Qt::Uninitialized);
    if (stream.readRawData(raw.data(), raw.size()) != raw.size()) {
        stream.setStatus(QDataStream::ReadPastEnd);
        return false;
    }
    text = QString(int(bytes / 2), Qt::Uninitialized);
    const auto *src = reinterpret_cast<const uchar *>(raw.constData());
    for (int i = 0; i < text.size(); ++i)
        text[i] = QChar(ushort(src[2 * i] << 8 | src[2 * i + 1]));
    return true;
}

} // namespace

bool BrowserParams::operator==(const BrowserParams &other) const
{
    return addresses == other.addresses && pageSize == other.pageSize && viewRect == other.viewRect
        && maximized == other.maximized && currentAddress == other.currentAddress;
}

void BrowserParams::takeSettingsFrom(const BrowserParams &other)
{
    currentAddress = other.currentAddress;
    addresses = other.addresses;
    maximized = other.maximized;
    viewRect = other.viewRect;
    pageSize = other.pageSize;
    secondEngine = other.secondEngine;
    hidden = true;
}

BrowserParams BrowserParams::empty()
{
    BrowserParams params;
    params.pageSize = QSize(0, 0);
    params.viewRect = QRect(QPoint(0, 0), QPoint(0, 0));
    params.addresses.clear();
    params.currentAddress.clear();
    params.memoryKey.clear();
    params.hidden = false;
    return params;
}

QDataStream &operator<<(QDataStream &stream, const BrowserParams &params)
{
    return stream << params.viewRect << params.maximized << params.addresses << params.currentAddress
                  << params.memoryKey << params.hidden << params.pageSize << params.secondEngine;
}

QDataStream &operator>>(QDataStream &stream, BrowserParams &params)
{
    // Fields past the end of the data keep the values they had.
    auto atEnd = [&stream] { return stream.device() && stream.device()->atEnd(); };
    if (atEnd())
        return stream;
    stream >> params.viewRect;
    if (atEnd())
        return stream;
    stream >> params.maximized;
    if (atEnd())
        return stream;
    qint32 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok || count < 0 || count > BrowserParams::maxAddresses) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return stream;
    }
    QStringList addresses;
    for (qint32 i = 0; i < count; ++i) {
        QString address;
        if (!readBoundedString(stream, address, BrowserParams::maxAddressLength))
            return stream;
        addresses.append(address);
    }
    params.addresses = addresses;
    const auto readText = [&](QString &field) {
        return atEnd() || readBoundedString(stream, field, BrowserParams::maxAddressLength);
    };
    if (!readText(params.currentAddress) || !readText(params.memoryKey) || atEnd())
        return stream;
    stream >> params.hidden;
    if (atEnd())
        return stream;
    stream >> params.pageSize;
    if (atEnd())
        return stream;
    stream >> params.secondEngine;
    return stream;
}

QByteArray BrowserParams::toBytes() const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(OvRecordEnvelope::streamVersion);
    stream << *this;
    return bytes;
}

QString BrowserParams::toBase64Text() const
{
    return QString::fromLocal8Bit(toBytes().toBase64());
}

bool BrowserParams::fromBytes(const QByteArray &bytes, BrowserParams *params)
{
    BrowserParams read = *params;
    QDataStream stream(bytes);
    stream.setVersion(OvRecordEnvelope::streamVersion);
    stream >> read;
    if (stream.status() != QDataStream::Ok) {
        qCWarning(lcMedia) << "web page parameters: damaged record of" << bytes.size() << "bytes ignored";
        return false;
    }
    *params = read;
    return true;
}

BrowserParams BrowserParams::fromBase64Text(const QString &text)
{
    BrowserParams params = empty();
    fromBytes(QByteArray::fromBase64(text.toLocal8Bit()), &params);
    return params;
}
