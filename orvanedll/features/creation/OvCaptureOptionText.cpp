#include "features/creation/OvCaptureOptionText.h"

#include <QStringList>

QString OvCaptureOptionText::encodedValue(const QString &value)
{
    QString text;
    text.reserve(value.size());
    for (const QChar c : value) {
        if (c == QLatin1Char('%'))
            text += QStringLiteral("%25");
        else if (c == QLatin1Char('&'))
            text += QStringLiteral("%26");
        else if (c == QLatin1Char('='))
            text += QStringLiteral("%3D");
        else
            text += c;
    }
    return text;
}

QString OvCaptureOptionText::decodedValue(const QString &value)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(value.toUtf8()));
}

QString OvCaptureOptionText::joined(const QVector<QPair<QString, QString>> &options)
{
    QStringList parts;
    for (const auto &option : options)
        parts.append(option.first + QLatin1Char('=') + encodedValue(option.second));
    return parts.join(QLatin1Char('&'));
}
