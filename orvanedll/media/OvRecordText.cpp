#include "media/OvRecordText.h"

#include "media/OvMediaLog.h"

#include "datapack/OvVariantStreamReader.h"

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
T streamFromBase64(const QString &text)
{
    const QByteArray bytes = QByteArray::fromBase64(text.toLatin1());
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_5_12);
    T value;
    stream >> value;
    return stream.status() == QDataStream::Ok ? value : T();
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
    if (bytes.isEmpty())
        return QBrush();
    // Qt's brush reader makes room for as many gradient stops as the bytes
    // claim before it reads one: the byte form is checked first.
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_5_12);
    OvVariantStreamReader reader(stream);
    QVariant brush;
    if (!reader.readCheckedValue(QMetaType::QBrush, brush)) {
        qCWarning(lcMedia) << "a stored brush of" << bytes.size() << "bytes is refused:" << reader.errorString();
        return QBrush();
    }
    return brush.value<QBrush>();
}

} // namespace OvRecordText
