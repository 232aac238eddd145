#include "media/OvWeatherReply.h"

#include <QXmlStreamReader>

namespace {

// The element's text, or nothing when the document breaks inside it: only
// what was read whole before an error counts.
bool readText(QXmlStreamReader &reader, QString &text)
{
    const QString read = reader.readElementText(QXmlStreamReader::IncludeChildElements);
    if (reader.hasError())
        return false;
    text = read.left(OvWeatherReply::maxTextLength);
    return true;
}

void appendText(QXmlStreamReader &reader, QStringList &list)
{
    QString text;
    if (readText(reader, text) && list.size() < OvWeatherReply::maxListEntries)
        list.append(text);
}

// Everything after zhishus: only the detail texts count, and reading ends
// with the document.
void readDetails(QXmlStreamReader &reader, QStringList &details)
{
    while (!reader.atEnd() && !reader.hasError()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("detail"))
            appendText(reader, details);
    }
}

}

bool OvWeatherReply::parse(const QByteArray &body)
{
    if (body.size() > maxBodyBytes) {
        error = QStringLiteral("reply of %1 bytes is larger than %2").arg(body.size()).arg(maxBodyBytes);
        return false;
    }
    QXmlStreamReader reader(QString::fromUtf8(body));
    while (!reader.atEnd() && !reader.hasError()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = reader.name();
        if (name == QLatin1String("city"))
            readText(reader, city);
        else if (name == QLatin1String("wendu"))
            readText(reader, temperature);
        else if (name == QLatin1String("shidu"))
            readText(reader, humidity);
        else if (name == QLatin1String("pm25"))
            readText(reader, pm25);
        else if (name == QLatin1String("fengli"))
            appendText(reader, winds);
        else if (name == QLatin1String("type"))
            appendText(reader, kinds);
        else if (name == QLatin1String("zhishus"))
            readDetails(reader, details);
    }
    if (reader.hasError()) {
        error = QStringLiteral("reply is not well-formed XML (line %1: %2)")
                    .arg(reader.lineNumber())
                    .arg(reader.errorString());
        return false;
    }
    return true;
}

QString OvWeatherReply::wearAdvice() const
{
    return details.size() >= 3 ? details.at(2) : QString();
}
