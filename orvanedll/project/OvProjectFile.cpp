#include "project/OvProjectFile.h"

#include "datapack/OvBoundedXml.h"
#include "datapack/OvDataPackXml.h"
#include "datapack/OvDataPackXmlFile.h"
#include "safefile/OvSafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>

const QString OvProjectFile::mainFileName = QStringLiteral("Project.y4");
const QString OvProjectFile::tempSuffix = QStringLiteral(".A68AE516-8808-40D3-9115-9E7F53575893");
const QString OvProjectFile::crashCopyName = QStringLiteral("D62BB40E-5887-444D-82BE-87D3CD4381A4.y4");
const QString OvProjectFile::thumbnailFolder = QStringLiteral("thumbnail");
const QString OvProjectFile::coverName = QStringLiteral("project.jpg");

bool OvProjectFile::renderDocument(const OvDataPack &root, QByteArray &document, QString *error)
{
    return OvDataPackXmlFile::render(root, document, error);
}

bool OvProjectFile::writeDocument(const QString &target, const OvDataPack &root, QString *error)
{
    QByteArray document;
    QString problem;
    if (!renderDocument(root, document, &problem)) {
        if (error)
            *error = QStringLiteral("cannot save %1: %2").arg(target, problem);
        return false;
    }
    return writeDocumentBytes(target, document, error);
}

bool OvProjectFile::writeDocumentBytes(const QString &target, const QByteArray &document, QString *error)
{
    // One writer owns the main file: a fixed temporary name, which the next
    // start finds and removes when a kill left it.
    return OvSafeFile::write(target, document, error, OvSafeFile::TempName::Fixed);
}

OvDataPack OvProjectFile::readDocument(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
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

bool OvProjectFile::writeJpeg(const QString &path, const QImage &picture, QString *error)
{
    return OvSafeFile::write(
        path, [&picture](QIODevice &device) { return picture.save(&device, "JPG"); }, error);
}

bool OvProjectFile::writePictures(const QString &folder, const QMap<QString, QPixmap> &images, QString *error,
                                  QHash<QString, qint64> *lastWritten)
{
    const QMap<QString, QImage> changed = picturesToWrite(folder, images, lastWritten);
    if (!writePictureImages(folder, changed, error))
        return false;
    notePicturesWritten(images, changed, lastWritten);
    return true;
}

QMap<QString, QImage> OvProjectFile::picturesToWrite(const QString &folder, const QMap<QString, QPixmap> &images,
                                                     const QHash<QString, qint64> *lastWritten)
{
    const QString pictures = folder + QLatin1Char('/') + thumbnailFolder;
    QMap<QString, QImage> changed;
    for (auto picture = images.cbegin(); picture != images.cend(); ++picture) {
        if (!isGuid(picture.key()) || picture.value().isNull())
            continue;
        // A project of many pre-plans saved every picture again at every save.
        if (lastWritten && lastWritten->value(picture.key()) == picture.value().cacheKey()
            && QFileInfo::exists(pictures + QLatin1Char('/') + picture.key() + QLatin1String(".jpg")))
            continue;
        changed.insert(picture.key(), picture.value().toImage());
    }
    return changed;
}

bool OvProjectFile::writePictureImages(const QString &folder, const QMap<QString, QImage> &pictures, QString *error)
{
    const QString into = folder + QLatin1Char('/') + thumbnailFolder;
    if (!OvSafeFile::makeFolder(into, error))
        return false;
    for (auto picture = pictures.cbegin(); picture != pictures.cend(); ++picture) {
        OvSafeFile file(into + QLatin1Char('/') + picture.key() + QLatin1String(".jpg"));
        // One sync of the folder after all of them.
        file.setSyncFolder(false);
        const bool written = file.open() && picture.value().save(file.device(), "JPG") && file.commit();
        if (!written) {
            if (error)
                *error = file.errorString().isEmpty()
                             ? QStringLiteral("cannot save %1: the picture could not be encoded").arg(file.target())
                             : file.errorString();
            file.cancel();
            return false;
        }
    }
    OvSafeFile::syncFolder(into);
    return true;
}

void OvProjectFile::notePicturesWritten(const QMap<QString, QPixmap> &images, const QMap<QString, QImage> &written,
                                        QHash<QString, qint64> *lastWritten)
{
    if (!lastWritten)
        return;
    for (auto picture = written.cbegin(); picture != written.cend(); ++picture)
        lastWritten->insert(picture.key(), images.value(picture.key()).cacheKey());
}

void OvProjectFile::removeOtherPictures(const QString &folder, const QMap<QString, QPixmap> &images)
{
    QDir pictures(folder + QLatin1Char('/') + thumbnailFolder);
    OvSafeFile::removeStaleTemporaries(pictures.path());
    // Only our own pictures go: the folder may sit in a folder the user chose.
    for (const QString &name : pictures.entryList({QStringLiteral("*.jpg")}, QDir::Files)) {
        const QString key = name.left(name.size() - 4);
        if (!images.contains(key) || images.value(key).isNull())
            pictures.remove(name);
    }
}

void OvProjectFile::removeStaleTemporaries(const QString &mainPath, const QString &dataFolder)
{
    QStringList folders{QFileInfo(mainPath).absolutePath()};
    if (!dataFolder.isEmpty())
        folders << dataFolder << dataFolder + QLatin1Char('/') + thumbnailFolder << dataFolder + QStringLiteral("/backup")
                << dataFolder + QStringLiteral("/backup/") + thumbnailFolder;
    folders.removeDuplicates();
    for (const QString &folder : folders)
        OvSafeFile::removeStaleTemporaries(folder);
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
