// Fuzz target: a mask picture file as a project's cover effect or a peer's
// shape text names it, lying in the project's folder. Whatever its bytes,
// the read gives a null image (refused, with a reason) or an ARGB mask of at
// most 8192 pixels a side, and never reads a file outside the folders.
#include "effects/OvCoverShape.h"
#include "effects/OvMaskImageFile.h"

#include "OvFuzzQt.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace {
QTemporaryDir *folder = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QGuiApplication>();
    folder = new QTemporaryDir;
    setMaskFileFolders({folder->path()});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = folder->filePath(QStringLiteral("mask.png"));
    {
        QFile file(path);
        OvFuzz::require(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    QString refusal;
    const QImage mask = maskFromImageFile(path, &refusal);
    if (mask.isNull()) {
        OvFuzz::require(!refusal.isEmpty());
    } else {
        OvFuzz::require(mask.width() <= CoverShape::largestSide && mask.height() <= CoverShape::largestSide);
        OvFuzz::require(mask.format() == QImage::Format_ARGB32 || mask.format() == QImage::Format_ARGB32_Premultiplied);
    }
    // A name outside the folders is refused whatever it holds.
    OvFuzz::require(maskFromImageFile(QStringLiteral("/etc/hostname")).isNull());
    return 0;
}
