#include "project/OvSidePictureFile.h"

#include "project/OvProjectFile.h"

#include "datapack/OvVariantStreamReader.h"

#include <QDataStream>
#include <QIODevice>
#include <QVariant>

namespace {

// A key's length field and a picture's null marker.
constexpr int leastEntryBytes = 8;

bool failWith(const QString &reason, QString *error)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

bool OvSidePictureFile::read(QIODevice &device, QMap<QString, QImage> &pictures, QString *error)
{
    pictures.clear();
    QDataStream stream(&device);
    OvVariantStreamReader reader(stream);
    quint32 count = 0;
    stream >> count;
    if (!reader.streamOk())
        return failWith(QStringLiteral("the picture count is cut short"), error);
    if (count > MostPictures)
        return failWith(QStringLiteral("%1 pictures, more than %2").arg(count).arg(MostPictures), error);
    if (!reader.fitsInData(qint64(count) * leastEntryBytes) || !reader.takeEntries(count))
        return failWith(QStringLiteral("%1 pictures do not fit in the file").arg(count), error);
    QMap<QString, QImage> read;
    for (quint32 entry = 0; entry < count; ++entry) {
        QString key;
        QVariant picture;
        if (!reader.readText(key) || !reader.readCheckedValue(QMetaType::QImage, picture))
            return failWith(QStringLiteral("picture %1: %2").arg(entry + 1).arg(reader.errorString()), error);
        if (!OvProjectFile::isGuid(key))
            return failWith(QStringLiteral("picture %1 is kept under \"%2\", which is no GUID")
                                .arg(entry + 1)
                                .arg(key.left(64)),
                            error);
        read.insert(key, picture.value<QImage>());
    }
    pictures = std::move(read);
    return true;
}
