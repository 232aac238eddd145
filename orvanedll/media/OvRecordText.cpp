#include "media/OvRecordText.h"

#include "media/OvMediaLog.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QStringList>

namespace {

template <class T>
QString streamToBase64(const T &value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_12);
    stream << value;
    return QString::fromLatin1(bytes.toBase64());
}

template <class T>
T streamFromBytes(const QByteArray &bytes)
{
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_5_12);
    T value;
    stream >> value;
    return stream.status() == QDataStream::Ok ? value : T();
}

template <class T>
T streamFromBase64(const QString &text)
{
    return streamFromBytes<T>(QByteArray::fromBase64(text.toLatin1()));
}

bool isGradient(quint8 style)
{
    return style == Qt::LinearGradientPattern || style == Qt::RadialGradientPattern
           || style == Qt::ConicalGradientPattern;
}

// A gradient brush's bytes give the count of its stops before the stops,
// and Qt's reader makes room for that many before it reads one: a count the
// remaining bytes cannot hold must not reach it. False (with the count) for
// such a brush; true for any other, which Qt's reader checks as it reads.
bool gradientStopsFit(const QByteArray &bytes, quint32 *claimed)
{
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_5_12);
    quint8 style = 0;
    stream >> style;
    if (!isGradient(style))
        return true;
    QColor colour;
    qint32 type = 0, spread = 0, coordinates = 0, interpolation = 0;
    *claimed = 0;
    stream >> colour >> type >> spread >> coordinates >> interpolation >> *claimed;
    if (stream.status() != QDataStream::Ok)
        return true;
    // A stop: its position (a double) and its colour (spec, four components, padding).
    constexpr qint64 stopBytes = 8 + 1 + 5 * 2;
    return qint64(*claimed) * stopBytes <= bytes.size() - stream.device()->pos();
}

} // namespace

namespace OvRecordText {

QString colorToText(const QColor &color)
{
    return QStringLiteral("%1,%2,%3,%4").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

QColor colorFromText(const QString &text)
{
    const QColor black(0, 0, 0, 255);
    const QVector<QStringRef> parts = text.splitRef(QLatin1Char(','));
    if (parts.size() < 4)
        return black;
    int components[4];
    for (int i = 0; i < 4; ++i) {
        components[i] = parts.at(i).trimmed().toInt();
        if (components[i] < 0 || components[i] > 255)
            return black;
    }
    return QColor(components[0], components[1], components[2], components[3]);
}

QString fontToText(const QFont &font)
{
    return streamToBase64(font);
}

QFont fontFromText(const QString &text)
{
    // The records of a library mostly name one font: the last one read is
    // kept (fonts are shared copies) instead of decoded again for each.
    thread_local QString lastText;
    thread_local QFont lastFont;
    if (text != lastText || lastText.isNull()) {
        lastFont = streamFromBase64<QFont>(text);
        lastText = text;
    }
    return lastFont;
}

QString brushToText(const QBrush &brush)
{
    return streamToBase64(brush);
}

QBrush brushFromText(const QString &text)
{
    const QByteArray bytes = QByteArray::fromBase64(text.toLatin1());
    quint32 stops = 0;
    if (!gradientStopsFit(bytes, &stops)) {
        qCWarning(lcMedia) << "brush of" << bytes.size() << "bytes claims" << stops << "gradient stops: refused";
        return QBrush();
    }
    return streamFromBytes<QBrush>(bytes);
}

} // namespace OvRecordText
