#include "project/OvProjectFile.h"

#include "datapack/OvBoundedXml.h"
#include "datapack/OvDataPackXml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

const QString OvProjectFile::mainFileName = QStringLiteral("Project.y4");
const QString OvProjectFile::tempSuffix = QStringLiteral(".A68AE516-8808-40D3-9115-9E7F53575893");
const QString OvProjectFile::crashCopyName = QStringLiteral("D62BB40E-5887-444D-82BE-87D3CD4381A4.y4");
const QString OvProjectFile::thumbnailFolder = QStringLiteral("thumbnail");
const QString OvProjectFile::coverName = QStringLiteral("project.jpg");

namespace {

bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

// The rename is durable only once the folder's entry is on the disk too.
void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool OvProjectFile::writeDocument(const QString &target, const OvDataPack &root, QString *error)
{
    const QString temporary = target + tempSuffix;
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(error, QStringLiteral("cannot write %1: %2").arg(temporary, file.errorString()));
    QXmlStreamWriter writer(&file);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    QString problem;
    const bool written = OvDataPack::writeXml(writer, root, &problem);
    writer.writeEndDocument();
    bool sound = written && !writer.hasError() && file.flush();
    if (sound && ::fsync(file.handle()) != 0)
        sound = false, problem = QString::fromLocal8Bit(std::strerror(errno));
    if (problem.isEmpty())
        problem = file.errorString();
    file.close();
    if (!sound) {
        QFile::remove(temporary);
        return fail(error, QStringLiteral("cannot save %1: %2").arg(target, problem));
    }
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(temporary);
        return fail(error, QStringLiteral("cannot replace %1: %2").arg(target, reason));
    }
    syncFolder(QFileInfo(target).absolutePath());
    return true;
}

OvDataPack OvProjectFile::readDocument(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(error, file.errorString());
        return OvDataPack::nullHandle();
    }
    const QByteArray bytes = file.read(qMin(file.size(), OvBoundedXml::MaxDocumentBytes) + 1);
    OvDataPack pack;
    if (!OvDataPackXml::readDocument(bytes, pack, error))
        return OvDataPack::nullHandle();
    return pack;
}

QMap<QString, QString> OvProjectFile::readHeader(const QString &path)
{
    QMap<QString, QString> attributes;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return attributes;
    QXmlStreamReader reader(&file);
    while (!reader.atEnd() && !reader.hasError()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        for (const QXmlStreamAttribute &attribute : reader.attributes())
            attributes.insert(attribute.name().toString(), attribute.value().toString());
        break;
    }
    return attributes;
}

bool OvProjectFile::isGuid(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-"
                                                           "[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}$"));
    return pattern.match(text).hasMatch();
}

bool OvProjectFile::saveImages(const QString &folder, const QMap<QString, QPixmap> &images)
{
    QDir pictures(folder + QLatin1Char('/') + thumbnailFolder);
    if (!pictures.exists() && !QDir().mkpath(pictures.path()))
        return false;
    // Only our own pictures go: the folder may sit in a folder the user chose.
    for (const QString &name : pictures.entryList({QStringLiteral("*.jpg")}, QDir::Files))
        pictures.remove(name);
    bool allSaved = true;
    for (auto picture = images.cbegin(); picture != images.cend(); ++picture) {
        if (!isGuid(picture.key()) || picture.value().isNull())
            continue;
        allSaved &= picture.value().save(pictures.filePath(picture.key() + QLatin1String(".jpg")), "JPG");
    }
    return allSaved;
}

void OvProjectFile::loadImages(const QString &folder, QMap<QString, QPixmap> &images)
{
    const QDir pictures(folder + QLatin1Char('/') + thumbnailFolder);
    for (const QFileInfo &entry : pictures.entryInfoList({QStringLiteral("*.jpg")}, QDir::Files)) {
        const QString key = entry.fileName().section(QLatin1Char('.'), 0, 0);
        QPixmap &picture = images[key];
        picture.load(entry.absoluteFilePath());
    }
}

int OvProjectFile::lastSeparator(const QString &path)
{
    return qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}

QString OvProjectFile::folderOf(const QString &path)
{
    const int separator = lastSeparator(path);
    return separator < 0 ? QString() : path.left(separator);
}
