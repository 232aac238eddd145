// Fuzz target: a spreadsheet's cache file as the office runner wrote it (the
// sheet picture and its row and column boundaries), and the sheet settings
// a project stores; the first byte picks. Any bytes are read or refused,
// never a crash or a huge allocation; what is read writes and reads back.
#include "media/OvSheetCache.h"
#include "media/OvSheetPages.h"

#include "OvFuzzQt.h"

#include <QBuffer>
#include <QDataStream>
#include <QGuiApplication>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QGuiApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    if (data[0] & 1) {
        QDataStream stream(bytes);
        OvSheetSettings settings;
        stream >> settings;
        if (stream.status() != QDataStream::Ok)
            return 0;
        QByteArray again;
        QDataStream out(&again, QIODevice::WriteOnly);
        out << settings;
        QDataStream in(again);
        OvSheetSettings back;
        in >> back;
        OvFuzz::require(in.status() == QDataStream::Ok && back == settings);
        return 0;
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    OvSheetCache cache;
    if (!cache.read(&buffer))
        return 0;
    OvFuzz::require(qint64(cache.sheet.width()) * cache.sheet.height() * 4 <= OvSheetCache::maxPictureBytes);
    OvFuzz::require(cache.rows.size() <= OvSheetCache::maxBoundaries);
    if (cache.isComplete()) {
        OvSheetSettings settings;
        settings.pageSize = QSize(cache.sheet.width(), qMin(cache.sheet.height(), 64));
        OvSheetPages::Renderer renderer;
        const int pages = OvSheetPages::make(cache, settings, false, &renderer);
        OvFuzz::require(pages >= 1);
        OvFuzz::require(renderer(0).size() == settings.pictureSize());
    }
    return 0;
}
