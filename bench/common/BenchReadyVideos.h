#pragma once
// Ready video items with distinct pictures in a group, as the media library
// holds them once opened ("clip <i>.mp4"), for the benches that list or
// show library items.
#include "common/BenchWidgetApp.h"

#include "library/OvMediaLibraryManager.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"

#include <QList>

inline QList<OvMediaItemBase *> benchReadyVideos(OvMediaLibraryManager &manager, OvMediaGroup *group, int count)
{
    QList<OvMediaItemBase *> items;
    manager.beginBatch();
    for (int i = 0; i < count; ++i) {
        OvMediaItemBase *item = manager.addMediaFile(group, QStringLiteral("clip %1.mp4").arg(i), MT_Video,
                                                     QStringLiteral("/bench/media/clip%1.mp4").arg(i), 16);
        item->setSourceState(SS_Present);
        item->setInitState(IS_Ready);
        item->setThumbnail(benchThumbnail(i), false);
        items.append(item);
    }
    manager.endBatch();
    return items;
}
