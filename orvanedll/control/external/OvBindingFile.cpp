#include "control/external/OvBindingFile.h"

#include "logging/OvLogging.h"
#include "ovconfig/OvConfiger.h"
#include "safefile/OvSafeFile.h"

#include <QFile>

const QString OvBindingFile::packName = QStringLiteral("ExternalControlCfg");
const QString OvBindingFile::itemName = QStringLiteral("cfgItem");

QString OvBindingFile::defaultPath(const QString &fileName)
{
    return OvConfiger::instance()->getAppDataPath() + fileName;
}

bool OvBindingFile::write(const QString &path, const OvDataPack &pack)
{
    QString error;
    if (OvSafeFile::write(path, OvDataPack::toBase64(pack).toLatin1(), &error))
        return true;
    qCWarning(lcOrvane).noquote() << "OvBindingFile::write -> the bindings were not saved:" << error;
    return false;
}

bool OvBindingFile::read(const QString &path, const QString &device, const QString &version, OvDataPack *pack)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcOrvane).noquote() << "OvBindingFile::read -> no bindings in" << path << ":" << file.errorString();
        return false;
    }
    QString why;
    if (file.size() > maxFileBytes)
        why = QStringLiteral("larger than %1 bytes").arg(maxFileBytes);
    else if (fromText(file.read(maxFileBytes + 1), device, version, pack, &why))
        return true;
    qCWarning(lcOrvane).noquote() << "OvBindingFile::read -> bindings of" << path << "not taken:" << why;
    return false;
}

bool OvBindingFile::fromText(const QByteArray &text, const QString &device, const QString &version, OvDataPack *pack,
                             QString *why)
{
    if (text.isEmpty() || text.size() > maxFileBytes) {
        *why = text.isEmpty() ? QStringLiteral("empty") : QStringLiteral("too large");
        return false;
    }
    OvDataPack read;
    if (!OvDataPack::tryFromBase64(QString::fromLatin1(text), read, why))
        return false;
    if (read.name() != packName || read.value(QStringLiteral("device")).toString() != device
        || read.value(QStringLiteral("version")).toString() != version) {
        *why = QStringLiteral("not a %1 binding pack of version %2").arg(device, version);
        return false;
    }
    *pack = read;
    return true;
}
