#include "stage/OvRenderRectChangeArgs.h"

#include "command/OvCommandArgs.h"
#include "datapack/OvDataPack.h"

#include <QStringList>

#include <cmath>

namespace OvRenderRectChangeArgs {

namespace {

constexpr int guidList = 0;
constexpr int areaList = 1;
constexpr int angleList = 2;

void setAngleList(OvDataPack &pack, const QList<OvRenderEditChangeItem> &items)
{
    OvDataPack list;
    for (const OvRenderEditChangeItem &item : items) {
        OvDataPack entry;
        entry.setValue(OvDataPack::positionalKey(0), item.angle);
        list.appendChild(entry);
    }
    pack.setValue(OvDataPack::positionalKey(angleList), uint(pack.childCount()));
    pack.appendChild(list);
}

bool angles(const OvDataPack &pack, QList<float> *values)
{
    bool isIndex = false;
    const int child = pack.value(OvDataPack::positionalKey(angleList)).toInt(&isIndex);
    if (!isIndex || child < 0 || child >= pack.childCount())
        return false;
    const OvDataPack list = pack.childAt(child);
    if (list.childCount() > maxEntries)
        return false;
    for (const OvDataPack &entry : list.children()) {
        const QVariant value = entry.value(OvDataPack::positionalKey(0));
        bool number = false;
        const float angle = value.toFloat(&number);
        if (!number || !std::isfinite(angle) || value.userType() == QMetaType::QString)
            return false;
        values->append(angle);
    }
    return true;
}

} // namespace

QString areaText(const PointRect &area)
{
    QStringList numbers;
    for (const DPOINT &corner : area.pt)
        numbers << QString::number(corner.x, 'g', 6) << QString::number(corner.y, 'g', 6);
    return numbers.join(QLatin1Char(','));
}

bool parseArea(const QString &text, PointRect *area)
{
    const QStringList numbers = text.split(QLatin1Char(','));
    if (numbers.size() != 8)
        return false;
    PointRect parsed{};
    for (int i = 0; i < 8; ++i) {
        bool ok = false;
        const double value = numbers.at(i).trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(value))
            return false;
        (i % 2 ? parsed.pt[i / 2].y : parsed.pt[i / 2].x) = value;
    }
    *area = parsed;
    return true;
}

OvDataPack pack(const QList<OvRenderEditChangeItem> &items)
{
    QStringList guids;
    QStringList areas;
    for (const OvRenderEditChangeItem &item : items) {
        guids << item.fileGuid;
        areas << areaText(item.area);
    }
    OvDataPack args;
    OvCommandArgs::setTextList(args, guidList, guids);
    OvCommandArgs::setTextList(args, areaList, areas);
    setAngleList(args, items);
    return args;
}

QList<OvRenderEditChangeItem> unpack(const OvDataPack &pack, bool *ok)
{
    bool guidsOk = false;
    bool areasOk = false;
    const QStringList guids = OvCommandArgs::textList(pack, guidList, maxEntries, &guidsOk);
    const QStringList areas = OvCommandArgs::textList(pack, areaList, maxEntries, &areasOk);
    QList<float> angleValues;
    *ok = guidsOk && areasOk && angles(pack, &angleValues) && guids.size() == areas.size()
          && guids.size() == angleValues.size();
    QList<OvRenderEditChangeItem> items;
    for (int i = 0; *ok && i < guids.size(); ++i) {
        OvRenderEditChangeItem item;
        item.fileGuid = guids.at(i);
        item.angle = angleValues.at(i);
        *ok = parseArea(areas.at(i), &item.area);
        items.append(item);
    }
    if (!*ok)
        items.clear();
    return items;
}

} // namespace OvRenderRectChangeArgs
