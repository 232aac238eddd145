#include "media/OvWeatherReply.h"

#include <QXmlStreamReader>

namespace {

QString boundedText(QXmlStreamReader &reader)
{
    return reader.readElementText(QXmlStreamReader::IncludeChildElements).left(OvWeatherReply::maxTextLength);
}

void appendBounded(QStringList &list, const QString &text)
{
    if (list.size() < OvWeatherReply::maxListEntries)
        list.append(text);
}

// Everything after zhishus: only the detail texts count, and reading ends
// with the document.
void readDetails(QXmlStreamReader &reader, QStringList &details)
{
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("detail"))
            appendBounded(details, boundedText(reader));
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
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = reader.name();
        if (name == QLatin1String("city"))
            city = boundedText(reader);
        else if (name == QLatin1String("wendu"))
            temperature = boundedText(reader);
        else if (name == QLatin1String("shidu"))
            humidity = boundedText(reader);
        else if (name == QLatin1String("pm25"))
            pm25 = boundedText(reader);
        else if (name == QLatin1String("fengli"))
            appendBounded(winds, boundedText(reader));
        else if (name == QLatin1String("type"))
            appendBounded(kinds, boundedText(reader));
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
