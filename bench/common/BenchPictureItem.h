#pragma once
// A picture media item of a small PNG written into the folder, for benches
// that place files of a real medium on the stage.
#include "media/E_MediaType.h"
#include "media/OvFileMediaItem.h"

#include "safeobject/OvGuid.h"

#include <QDir>
#include <QImage>

#include <memory>

inline std::unique_ptr<OvFileMediaItem> benchPictureItem(const QString &folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("tile.png"));
    QImage tile(64, 36, QImage::Format_RGB32);
    tile.fill(Qt::darkCyan);
    tile.save(path);
    auto item = std::make_unique<OvFileMediaItem>(MT_Picture, createGuid(), path);
    item->initialize();
    return item;
}
