#include "datapack/OvDataPackXmlFile.h"

#include "logging/OvLogging.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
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

    QXmlStreamReader reader(&file);
    OvDataPack loaded;
    if (reader.readNextStartElement()) {
        OvDataPack::readXml(loaded, reader);
        // Whatever follows the root element must still be well-formed.
        while (!reader.atEnd())
            reader.readNext();
    } else if (!reader.hasError()) {
        reader.raiseError(QStringLiteral("the document has no root element"));
    }
    if (reader.hasError()) {
        return reportXmlFileError(errorText, QStringLiteral("cannot read %1: line %2, column %3: %4")
                                                 .arg(path)
                                                 .arg(reader.lineNumber())
                                                 .arg(reader.columnNumber())
                                                 .arg(reader.errorString()));
    }
    pack = loaded;
    return true;
}
