#include "features/clickplay/OvDemandData.h"

#include <QJsonArray>
#include <QVariant>

#include <algorithm>

namespace {

int intOf(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toVariant().toInt();
}

QString textOf(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toVariant().toString();
}

} // namespace

QJsonObject OvDemandData::toJson() const
{
    QJsonArray cells;
    for (const OvDemandFiles &cell : layoutCellData)
        cells.append(cell.toJson());
    QJsonObject object;
    object.insert(QStringLiteral("mgrPwd"), mgrPwd);
    object.insert(QStringLiteral("bgImg"), bgImg);
    object.insert(QStringLiteral("marginTop"), marginTop);
    object.insert(QStringLiteral("marginBottom"), marginBottom);
    object.insert(QStringLiteral("marginLeft"), marginLeft);
    object.insert(QStringLiteral("marginRight"), marginRight);
    object.insert(QStringLiteral("stayTime"), stayTime);
    object.insert(QStringLiteral("layoutRow"), layoutRow);
    object.insert(QStringLiteral("layoutCol"), layoutCol);
    object.insert(QStringLiteral("layoutCellData"), cells);
    return object;
}

void OvDemandData::fromJson(const QJsonObject &object)
{
    mgrPwd = textOf(object, "mgrPwd");
    bgImg = textOf(object, "bgImg");
    marginTop = intOf(object, "marginTop");
    marginBottom = intOf(object, "marginBottom");
    marginLeft = intOf(object, "marginLeft");
    marginRight = intOf(object, "marginRight");
    stayTime = intOf(object, "stayTime");
    layoutRow = intOf(object, "layoutRow");
    layoutCol = intOf(object, "layoutCol");
    layoutCellData.clear();
    const QJsonArray cells = object.value(QStringLiteral("layoutCellData")).toArray();
    for (const QJsonValue &element : cells) {
        OvDemandFiles cell;
        cell.fromJson(element.toObject());
        layoutCellData.insert(cell.key(), cell);
    }
    clampGrid();
}

void OvDemandData::clampGrid()
{
    layoutRow = std::clamp(layoutRow, minGrid, maxGrid);
    layoutCol = std::clamp(layoutCol, minGrid, maxGrid);
}

OvDemandFiles OvDemandData::cell(int row, int col) const
{
    const auto found = layoutCellData.constFind(OvDemandFiles::key(row, col));
    if (found != layoutCellData.cend())
        return found.value();
    OvDemandFiles empty;
    empty.row = row;
    empty.col = col;
    return empty;
}
