#include "menus/OvCaptionMenuFunctions.h"

#include "menus/OvCaptionState.h"
#include "ovconfig/OvConfiger.h"

namespace {
bool isOneOf(int id, std::initializer_list<int> ids)
{
    for (int candidate : ids)
        if (candidate == id)
            return true;
    return false;
}
}

OvCaptionMenuFunctions::OvCaptionMenuFunctions(const OvCaptionState &s, const OvConfiger &c)
    : state(s), settings(c)
{
}

bool OvCaptionMenuFunctions::mediaGroupAllows() const
{
    const int type = state.currentTabGroupType();
    return type >= 0 && (type & (2 | 4 | 8 | 16 | 64)) == 0;
}

bool OvCaptionMenuFunctions::enabled(int id) const
{
    if (isOneOf(id, {260, 261, 262, 263, 264, 269, 2094}))
        return state.isProjectOpen();
    if (isOneOf(id, {1362, 1363, 1364, 1365, 1375, 1376, 1378, 1379, 1396, 1397, 1408, 1438}))
        return mediaGroupAllows();
    if (id == 1384)
        return state.currentTabGroupType() == 4;
    if (id == 1395)
        return state.currentTabGroupType() == 2;
    if (id == 2375 || id == 2376)
        return settings.getConfigBool(QStringLiteral("FrameSynchro"));
    return true;
}

QString OvCaptionMenuFunctions::disabledReason(int id) const
{
    if (enabled(id))
        return QString();
    if (isOneOf(id, {260, 261, 262, 263, 264, 269, 2094}))
        return tr("没有打开的工程。");
    if (id == 2375 || id == 2376)
        return tr("请先打开“多机帧同步”。");
    return tr("当前选中的媒体分组不支持此操作。");
}

bool OvCaptionMenuFunctions::visible(int id) const
{
    if (isOneOf(id, {1111, 1112, 1113, 2307, 2309}))
        return settings.getConfigInt(QStringLiteral("OrvaneDeviceRole")) == 2;
    if (id == 2384) {
        const int role = state.stationRoleValue();
        return role == 1 || role == 2;
    }
    return true;
}

bool OvCaptionMenuFunctions::marked(int id) const
{
    auto flag = [this](const char *key) { return settings.getConfigBool(QString::fromLatin1(key)); };
    auto role = [this] { return settings.getConfigInt(QStringLiteral("OrvaneDeviceRole")); };
    switch (id) {
    case 1029: return flag("SyncCommandEnable");
    case 1030: return flag("enableBLN");
    case 1033: return settings.getConfigInt(QStringLiteral("CanvasPreviewMode")) == 0;
    case 1034: return settings.getConfigInt(QStringLiteral("CanvasPreviewMode")) == 1;
    case 1035: return settings.getConfigInt(QStringLiteral("CanvasPreviewMode")) == 2;
    case 1111: return state.hasStationRelation(4);
    case 1112: return state.hasStationRelation(8);
    case 2310: return state.hasStationRelation(2);
    case 1114: return flag("ShowFPS");
    case 2083: return state.displayTopology() == 2;
    case 2084: return state.displayTopology() != 2;
    case 2334: return role() == 2;
    case 2335: return role() == 1;
    case 2336: return role() == 4;
    case 2337: return role() == 8;
    case 2374: return flag("FrameSynchro");
    case 2375: return flag("PreplanEnhance");
    case 2376: return flag("OvFS");
    default: return false;
    }
}

OvMenuEntryFunctions OvCaptionMenuFunctions::functionsForKind(int kind, const OvMenuExecFunction &mainWindowExec,
                                                              const OvMenuEntryFunctions &workPageFirst,
                                                              const OvMenuEntryFunctions &workPageSecond) const
{
    OvMenuEntryFunctions f;
    f.enabled = [this](int id) { return enabled(id); };
    f.visible = [this](int id) { return visible(id); };
    f.disabledReason = [this](int id) { return disabledReason(id); };
    switch (kind) {
    case 0:
        f.fallback = mainWindowExec;
        return f;
    case 2: case 3: case 8: case 10: case 11:
        f.marked = [this](int id) { return marked(id); };
        return f;
    case 4: case 9:
        return f;
    case 5:
        return workPageFirst;
    case 6:
        return workPageSecond;
    default:
        return f;
    }
}
