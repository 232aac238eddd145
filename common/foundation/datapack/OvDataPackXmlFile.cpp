#include "datapack/OvDataPackXmlFile.h"

#include "datapack/OvBoundedXml.h"
#include "datapack/OvDataPackXml.h"
#include "logging/OvLogging.h"
#include "safefile/OvSafeFile.h"

#include <QBuffer>
#include <QFile>
#include <QXmlStreamWriter>

namespace {

bool reportXmlFileError(QString *errorText, const QString &problem)
{
    qCWarning(lcOrvane).noquote() << problem;
    if (errorText)
        *errorText = problem;
    return false;
}

// The caller adds the file and logs.
bool renderFailed(QString *errorText, const QString &problem)
{
    if (errorText)
        *errorText = problem;
    return false;
}

} // namespace

bool OvDataPackXmlFile::render(const OvDataPack &pack, QByteArray &document, QString *errorText)
{
    document.clear();
    QBuffer buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    QString problem;
    const bool written = OvDataPack::writeXml(writer, pack, &problem);
    writer.writeEndDocument();
    if (!written || writer.hasError()) {
        document.clear();
        return renderFailed(errorText, problem.isEmpty() ? QStringLiteral("the document could not be made") : problem);
    }
    if (document.size() > OvBoundedXml::MaxDocumentBytes) {
        const qint64 size = document.size();
        document.clear();
        return renderFailed(errorText, QStringLiteral("the document would be %1 MB, more than the %2 MB a file may hold")
                                                 .arg((size + (1 << 20) - 1) >> 20)
                                                 .arg(OvBoundedXml::MaxDocumentBytes >> 20));
    }
    return true;
}

bool OvDataPackXmlFile::save(const QString &path, const OvDataPack &pack, QString *errorText)
{
    QByteArray document;
    QString problem;
    if (!render(pack, document, &problem))
        return reportXmlFileError(errorText, QStringLiteral("cannot save %1: %2").arg(path, problem));
    if (!OvSafeFile::write(path, document, &problem))
        return reportXmlFileError(errorText, problem);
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
