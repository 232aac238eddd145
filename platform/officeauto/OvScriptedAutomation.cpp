#include "officeauto/OvScriptedAutomation.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QPainter>
#include <QThread>

#include <map>

namespace {

// When each delayed object was first asked for, by its path in the script.
QMutex firstAskedMutex;
std::map<QString, QElapsedTimer> firstAsked;

bool stillNull(const QString &path, const QJsonObject &object)
{
    const int nullForMs = object.value(QStringLiteral("nullForMs")).toInt();
    if (nullForMs <= 0)
        return false;
    QMutexLocker lock(&firstAskedMutex);
    auto [entry, made] = firstAsked.try_emplace(path);
    if (made)
        entry->second.start();
    return entry->second.elapsed() < nullForMs;
}

QByteArray pictureBytes(const QJsonObject &picture)
{
    const int width = qBound(1, picture.value(QStringLiteral("width")).toInt(), 8192);
    const int height = qBound(1, picture.value(QStringLiteral("height")).toInt(), 8192);
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(QRect(width / 4, height / 4, width / 2, height / 2),
                     QColor(picture.value(QStringLiteral("color")).toString()));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QVariant valueOf(const QJsonValue &value)
{
    if (value.isObject() && value.toObject().contains(QStringLiteral("picture")))
        return pictureBytes(value.toObject().value(QStringLiteral("picture")).toObject());
    if (value.isString() && value.toString().startsWith(QLatin1String("bytes:")))
        return value.toString().mid(6).toUtf8();
    return value.toVariant();
}

// How far each sequence was read, by its property's path in the script.
QMutex sequenceMutex;
std::map<QString, int> sequenceRead;

QVariant nextInSequence(const QString &key, const QJsonArray &values)
{
    if (values.isEmpty())
        return {};
    QMutexLocker lock(&sequenceMutex);
    int &read = sequenceRead[key];
    const QJsonValue value = values.at(qMin(read, values.size() - 1));
    ++read;
    return valueOf(value);
}

} // namespace

OvScriptedAutomation::OvScriptedAutomation(const QString &path, const QJsonObject &script)
    : path(path), script(script)
{
}

OvAutomationObject::Pointer OvScriptedAutomation::createApplication(const QString &scriptFile,
                                                                    const QString &programId)
{
    QFile file(scriptFile);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    const QJsonValue application = root.value(programId);
    if (!application.isObject())
        return nullptr;
    return fromScript(application.toObject(), programId);
}

OvAutomationObject::Pointer OvScriptedAutomation::fromScript(const QJsonObject &script, const QString &path)
{
    if (stillNull(path, script))
        return nullptr;
    return std::make_shared<OvScriptedAutomation>(path, script);
}

void OvScriptedAutomation::record(const QByteArray &name, const QVariantList &arguments) const
{
    const QString logPath = qEnvironmentVariable(logVariable);
    if (logPath.isEmpty())
        return;
    QStringList texts;
    for (const QVariant &argument : arguments)
        texts << argument.toString();
    QFile log(logPath);
    if (log.open(QIODevice::Append))
        log.write((path + QLatin1Char('.') + QString::fromUtf8(name) + QLatin1Char(' ') + texts.join(QLatin1Char(',')) +
                   QLatin1Char('\n'))
                      .toUtf8());
}

void OvScriptedAutomation::blockFor(const QByteArray &name) const
{
    const int ms = script.value(QStringLiteral("blockMs")).toObject().value(QString::fromUtf8(name)).toInt();
    if (ms > 0)
        QThread::msleep(ulong(ms));
}

OvAutomationObject::Pointer OvScriptedAutomation::querySubObject(const QByteArray &name, const QVariantList &arguments)
{
    record(name, arguments);
    blockFor(name);
    const QString key = QString::fromUtf8(name);
    const QJsonValue entry = script.value(QStringLiteral("objects")).toObject().value(key);
    if (entry.isObject())
        return fromScript(entry.toObject(), path + QLatin1Char('.') + key);
    if (entry.isArray() && !arguments.isEmpty()) {
        const int index = arguments.first().toInt();
        const QJsonValue item = entry.toArray().at(index - 1);
        if (index >= 1 && item.isObject())
            return fromScript(item.toObject(), path + QLatin1Char('.') + key + QString::number(index));
    }
    return nullptr;
}

QVariant OvScriptedAutomation::dynamicCall(const QByteArray &name, const QVariantList &arguments)
{
    record(name, arguments);
    blockFor(name);
    const QJsonValue answer = script.value(QStringLiteral("calls")).toObject().value(QString::fromUtf8(name));
    // A call that writes files into the folder of its first argument.
    const QJsonArray files = answer.toObject().value(QStringLiteral("writeFiles")).toArray();
    if (!files.isEmpty() && !arguments.isEmpty()) {
        const QDir folder(QDir::fromNativeSeparators(arguments.first().toString()));
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::gray);
        int written = 0;
        for (const QJsonValue &file : files)
            written += picture.save(folder.filePath(file.toString()), "JPEG") ? 1 : 0;
        return written;
    }
    return valueOf(answer);
}

QVariant OvScriptedAutomation::property(const QByteArray &name)
{
    blockFor(name);
    const QJsonValue value = script.value(QStringLiteral("properties")).toObject().value(QString::fromUtf8(name));
    if (value.isObject() && value.toObject().contains(QStringLiteral("sequence")))
        return nextInSequence(path + QLatin1Char('.') + QString::fromUtf8(name),
                              value.toObject().value(QStringLiteral("sequence")).toArray());
    return value.isUndefined() ? QVariant() : valueOf(value);
}
