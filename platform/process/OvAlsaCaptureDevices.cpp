#include "process/OvAlsaCaptureDevices.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

bool OvAlsaCaptureDevices::parseLine(const QString& line, OvCaptureDeviceInfo* info)
{
    // Only digits reach the device string FFmpeg is handed.
    static const QRegularExpression numbers(QStringLiteral("^(\\d{1,3})-(\\d{1,3}):"));
    const QRegularExpressionMatch match = numbers.match(line);
    if (!match.hasMatch())
        return false;
    const QStringList fields = line.mid(match.capturedLength()).split(QLatin1Char(':'));
    bool captures = false;
    for (const QString& field : fields)
        captures = captures || field.trimmed().startsWith(QLatin1String("capture"));
    if (!captures || fields.size() < 2)
        return false;
    info->path = QStringLiteral("hw:%1,%2").arg(match.captured(1).toInt()).arg(match.captured(2).toInt());
    info->name = fields.at(1).trimmed();
    info->driver = QStringLiteral("alsa");
    info->busInfo = fields.at(0).trimmed();
    return true;
}

QList<OvCaptureDeviceInfo> OvAlsaCaptureDevices::list(const QString& pcmListing)
{
    QList<OvCaptureDeviceInfo> devices;
    QFile file(pcmListing);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return devices;
    QTextStream stream(&file);
    for (QString line = stream.readLine(); !line.isNull(); line = stream.readLine()) {
        OvCaptureDeviceInfo info;
        if (parseLine(line, &info))
            devices.append(info);
    }
    return devices;
}
