#include "datapack/OvDataPackXmlFile.h"

#include "datapack/OvBoundedXml.h"
#include "datapack/OvDataPackXml.h"
#include "logging/OvLogging.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace {

bool reportXmlFileError(QString *errorText, const QString &problem)
{
    qCWarning(lcOrvane).noquote() << problem;
    if (errorText)
        *errorText = problem;
    return false;
}

} // namespace

bool OvDataPackXmlFile::save(const QString &path, const OvDataPack &pack, QString *errorText)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return reportXmlFileError(errorText, QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));

    QXmlStreamWriter writer(&file);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    QString problem;
    const bool written = OvDataPack::writeXml(writer, pack, &problem);
    writer.writeEndDocument();
    if (!written || writer.hasError()) {
        file.cancelWriting();
        if (problem.isEmpty())
            problem = file.errorString();
        return reportXmlFileError(errorText, QStringLiteral("cannot save %1: %2").arg(path, problem));
    }
    if (!file.commit())
        return reportXmlFileError(errorText, QStringLiteral("cannot save %1: %2").arg(path, file.errorString()));
    return true;
}

bool OvDataPackXmlFile::load(const QString &path, OvDataPack &pack, QString *errorText)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return reportXmlFileError(errorText, QStringLiteral("cannot open %1: %2").arg(path, file.errorString()));
    // One byte past the limit tells a file that is too large, growing or not.
    const QByteArray bytes = file.read(qMin(file.size(), OvBoundedXml::MaxDocumentBytes) + 1);
    if (file.error() != QFileDevice::NoError)
        return reportXmlFileError(errorText, QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));

    OvDataPack loaded;
    QString problem;
    if (!OvDataPackXml::readDocument(bytes, loaded, &problem))
        return reportXmlFileError(errorText, QStringLiteral("cannot read %1: %2").arg(path, problem));
    pack = loaded;
    return true;
}
