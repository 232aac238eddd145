// Fuzz target: the pictures file older versions kept beside a project (any
// program may have written it, and it is opened with the project). Any bytes
// give pictures keyed by GUIDs or a refusal with a reason, never a crash; a
// map that reads is written in Qt's form again and reads back the same keys.
#include "OvFuzzQt.h"
#include "project/OvSidePictureFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QRegularExpression>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    QBuffer input(&bytes);
    input.open(QIODevice::ReadOnly);
    QMap<QString, QImage> pictures;
    QString error;
    if (!OvSidePictureFile::read(input, pictures, &error)) {
        OvFuzz::require(pictures.isEmpty() && !error.isEmpty());
        return 0;
    }
    static const QRegularExpression guid(QStringLiteral("^\\{[0-9A-Fa-f-]{36}\\}$"));
    for (auto picture = pictures.cbegin(); picture != pictures.cend(); ++picture)
        OvFuzz::require(guid.match(picture.key()).hasMatch());
    QByteArray written;
    {
        QDataStream out(&written, QIODevice::WriteOnly);
        out << pictures;
    }
    QBuffer again(&written);
    again.open(QIODevice::ReadOnly);
    QMap<QString, QImage> reread;
    OvFuzz::require(OvSidePictureFile::read(again, reread));
    OvFuzz::require(reread.keys() == pictures.keys());
    return 0;
}
