#pragma once
// The argument pack of the command that gives program file items new areas
// and angles (type 510): "_key0" the file GUIDs, "_key1" each area as the
// text "x1,y1,x2,y2,x3,y3,x4,y4" (corners in the order top-left, top-right,
// bottom-left, bottom-right, six significant digits), "_key2" the angles.
// Each list is a child pack with one grandchild per entry holding the value
// under "_key0".
#include "stage/OvRenderEditChangeItem.h"

#include <QList>

class OvDataPack;

namespace OvRenderRectChangeArgs {

// The most entries a pack may carry.
constexpr int maxEntries = 100000;

OvDataPack pack(const QList<OvRenderEditChangeItem> &items);
// The entries back. Lists of different lengths, too many entries, an area
// that is not eight finite numbers or an angle that is not a number give
// `*ok` false and no entries.
QList<OvRenderEditChangeItem> unpack(const OvDataPack &pack, bool *ok);

QString areaText(const PointRect &area);
bool parseArea(const QString &text, PointRect *area);

} // namespace OvRenderRectChangeArgs
