#include "library/OvLocalOutputMedia.h"

#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/E_MediaType.h"
#include "media/OvPlayListMediaItem.h"
#include "stage/OvPointRectGeometry.h"
#include "shell/st_MonitorInfoStru.h"

#include "datapack/PackSeeker.h"

#include <QSet>

#include <algorithm>

namespace {

constexpr int playListKind = 0x400;

} // namespace

bool OvLocalOutputMedia::showsOn(const PointRect &position, const PointRect &screen)
{
    return OvPointRectGeometry::overlapsInside(position, screen);
}

QList<OvMediaItemBase *> OvLocalOutputMedia::mediaOnLocalOutputs()
{
    const QList<PointRect> screens = OvLocalOutputScreens::shared()->shownScreenRects();
    OvMediaLibraryManager *manager = OvMediaLibraryManager::library();
    if (screens.isEmpty() || !manager)
        return {};
    QSet<OvMediaItemBase *> needed;
    for (OvMediaItemBase *item : manager->mediaItemsOfType(MT_PrePlan)) {
        auto *prePlan = qobject_cast<OvPrePlanMediaItem *>(item);
        if (!prePlan)
            continue;
        PackSeeker(prePlan->programPack()).descendants(false).byName(QStringLiteral("file")).forEach(
            [&](const OvDataPack &file) {
                const PointRect position = pointRectFromText(file.valueText(QStringLiteral("position")));
                const bool shown = std::any_of(screens.begin(), screens.end(), [&position](const PointRect &screen) {
                    return showsOn(position, screen);
                });
                if (!shown)
                    return;
                const QString resource = file.valueText(QStringLiteral("resourceid"));
                if (file.value(QStringLiteral("type")).toInt() != playListKind) {
                    needed.insert(manager->itemById(resource));
                    return;
                }
                // A play list is played through its entries' media.
                if (auto *list = qobject_cast<OvPlayListMediaItem *>(manager->itemById(resource))) {
                    for (const OvPlayListMediaItem::Entry &entry : list->entries())
                        needed.insert(manager->itemById(entry.resourceid));
                }
            });
    }
    return needed.values();
}
