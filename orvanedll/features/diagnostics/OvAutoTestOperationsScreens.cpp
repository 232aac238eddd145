// The random test operations of the outputs and logical screens.
#include "features/diagnostics/OvAutoTestOperations.h"

#include "features/diagnostics/OvAutoTestTarget.h"
#include "safeobject/OvGuid.h"
#include "stage/OvPointRectGeometry.h"

namespace {
QStringList guidsOf(const QList<OvAutoTestOutput> &outputs)
{
    QStringList guids;
    for (const OvAutoTestOutput &output : outputs)
        guids << output.guid;
    return guids;
}
}

// The first ⌈N / 2⌉ of the list, at most the cap.
void OvAutoTestOperations::removeHalf(const QStringList &guids) const
{
    QStringList left = guids;
    int removed = 0;
    do {
        target().removeMonitor(left.takeFirst());
        ++removed;
    } while (removed < left.size() && removed < removalCap);
}

void OvAutoTestOperations::addTwo(bool screens)
{
    st_MonitorInfoStru record;
    const QString base = screens ? QStringLiteral("屏幕") : QStringLiteral("显示口");
    for (int i = 0; i < 2; ++i) {
        record.name = base + QString::number(outputNameNumber());
        const int y = draw(2160);
        const int x = draw(3840);
        const PointRect rect = OvPointRectGeometry::makeRotatedPointRect(DPOINT{double(x), double(y)}, 0, record.width, record.height);
        record.position = rect;
        record.posInSrceenMangeDlg = rect;
        record.bClosed = false;
        record.guid = createGuid();
        if (screens)
            target().addScreen(record);
        else
            target().addMonitor(record);
    }
}

void OvAutoTestOperations::addMonitor()
{
    log(QStringLiteral("添加显示口..."));
    if (!commonChecks())
        return;
    const QList<OvAutoTestOutput> outputs = target().monitors();
    if (outputs.size() > outputLimit) {
        log(QStringLiteral("添加显示口...显示口个数超过50,先删除一部分"));
        removeHalf(guidsOf(outputs));
        return;
    }
    log(QStringLiteral("添加2个显示口..."));
    addTwo(false);
}

void OvAutoTestOperations::addScreen()
{
    log(QStringLiteral("添加屏幕..."));
    if (!commonChecks())
        return;
    const QList<OvAutoTestOutput> screens = target().screens();
    if (screens.size() >= outputLimit) {
        log(QStringLiteral("屏幕数量超过50个...先删除一些"));
        removeHalf(guidsOf(screens));
        return;
    }
    log(QStringLiteral("添加2个屏幕..."));
    addTwo(true);
}

void OvAutoTestOperations::delMonitor()
{
    const QList<OvAutoTestOutput> outputs = target().monitors();
    const int count = outputs.size() < 6 ? outputs.size() : 5;
    log(QStringLiteral("删除显示口...删除个数"), QString::number(count));
    if (!commonChecks())
        return;
    for (int i = 0; i < count; ++i)
        target().removeMonitor(outputs.at(i).guid);
}

void OvAutoTestOperations::delScreen()
{
    if (!commonChecks())
        return;
    const QList<OvAutoTestOutput> screens = target().screens();
    const int count = screens.size() < 6 ? screens.size() : 5;
    log(QStringLiteral("删除屏幕...删除个数"), QString::number(count));
    for (int i = 0; i < count; ++i)
        target().removeMonitor(screens.at(i).guid);
}

void OvAutoTestOperations::updateScreenLayout()
{
    if (!commonChecks())
        return;
    QStringList ids = guidsOf(target().screens());
    log(QStringLiteral("调节屏幕层级关系..."), QString::number(ids.size()));
    if (ids.size() < 2)
        return;
    for (int i = 0; i < 5; ++i)
        ids.swapItemsAt(0, draw(ids.size()));
    target().updateScreenLayers(ids);
}

void OvAutoTestOperations::modifyEach(const QString &line, bool screens) const
{
    const QList<OvAutoTestOutput> items = screens ? target().screens() : target().monitors();
    if (items.isEmpty())
        return;
    log(line);
    for (int i = 0; i < 5 && i < items.size(); ++i) {
        const OvAutoTestOutput &item = items.at(draw(items.size()));
        st_MonitorInfoStru record = item.info;
        record.width = float(draw(7680) + 1);
        record.height = float(draw(4320) + 1);
        record.angle = float(draw(360));
        const int x = draw(7680);
        const int y = draw(4320);
        record.position = OvPointRectGeometry::makeRotatedPointRect(DPOINT{double(x), double(y)}, record.angle, record.width, record.height);
        target().modifyMonitor(item.guid, record);
    }
}

void OvAutoTestOperations::monitorModify()
{
    log(QStringLiteral("修改屏幕&显示口属性..."));
    if (!commonChecks())
        return;
    modifyEach(QStringLiteral("修改屏幕属性..."), true);
    modifyEach(QStringLiteral("修改显示口属性..."), false);
}
