#include "control/external/OvExternalControlDatas.h"

#include "control/external/OvExternalControlActions.h"

namespace {
using Actions = OvExternalControlActions;
constexpr int noSubGroup = -1;
}

OvExternalControlDatas::OvExternalControlDatas()
{
    fillNames();
    fillRecords();
    fillGeneralCommands();
    fillEffectCommands();
    fillPreplanCommands();
}

void OvExternalControlDatas::fillNames()
{
    m_categoryNames = {{General, tr("通用")}, {EffectParameters, tr("效果参数")}, {PreplanCalls, tr("预案调用")}};
    m_effectGroupNames = {{0, tr("闪屏")}, {1, tr("自动缩放")}, {2, tr("自动抖动")}};
    m_commandNames = {
        {ECI_GlobalPlayPause, tr("全局播放/暂停")},
        {ECI_GlobalStop, tr("全局停止")},
        {ECI_Volume, tr("实时模式音量")},
        {ECI_Mute, tr("实时模式静音与恢复")},
        {ECI_CanvasFileTraverse, tr("当前模式画布文件遍历")},
        {ECI_CanvasFilePlayPause, tr("当前模式画布选中文件播放/暂停")},
        {ECI_PreeditToOutput, tr("预编辑到输出")},
        {ECI_SwitchCanvasMode, tr("切换画布模式")},
        {ECI_CallRed, tr("调用红键")},
        {ECI_CallGreen, tr("调用绿键")},
        {ECI_CallYellow, tr("调用黄键")},
        {ECI_Update, tr("更新")},
        {ECI_GlobalLock, tr("全局锁定/取消")},
        {ECI_BlackOutput, tr("黑屏/取消")},
        {ECI_StrobeSwitch, tr("开关")},
        {ECI_StrobeFrequency, tr("频率")},
        {ECI_AutoScaleSwitch, tr("开关")},
        {ECI_AutoScaleFrequency, tr("频率")},
        {ECI_AutoMoveSwitch, tr("开关")},
        {ECI_AutoMoveFrequency, tr("频率")},
        {ECI_PreviousGroup, tr("上一组")},
        {ECI_NextGroup, tr("下一组")},
        {ECI_PreviousPreplan, tr("上一个预案")},
        {ECI_NextPreplan, tr("下一个预案")},
    };
}

void OvExternalControlDatas::fillRecords()
{
    for (int id = ECI_GlobalPlayPause; id <= ECI_BlackOutput; ++id)
        m_records.append({General, noSubGroup, id});
    // Each sub-group lists its switch before its frequency.
    m_records.append({EffectParameters, 0, ECI_StrobeSwitch});
    m_records.append({EffectParameters, 0, ECI_StrobeFrequency});
    m_records.append({EffectParameters, 1, ECI_AutoScaleSwitch});
    m_records.append({EffectParameters, 1, ECI_AutoScaleFrequency});
    m_records.append({EffectParameters, 2, ECI_AutoMoveSwitch});
    m_records.append({EffectParameters, 2, ECI_AutoMoveFrequency});
    for (int id = ECI_PreviousGroup; id <= ECI_NextPreplan; ++id)
        m_records.append({PreplanCalls, noSubGroup, id});
}

void OvExternalControlDatas::add(int id, const Setter &setter, const Getter &getter)
{
    m_setters.insert(id, setter);
    m_getters.insert(id, getter);
}

void OvExternalControlDatas::fillGeneralCommands()
{
    const Getter none = [](ExternalControlID) { return -1; };
    add(ECI_GlobalPlayPause, [](ExternalControlID, int v) { Actions::playPauseStages(v != 0); },
        [](ExternalControlID) { return Actions::stagePlaying(); });
    add(ECI_GlobalStop, [](ExternalControlID, int) { Actions::stopStages(); }, none);
    add(ECI_Volume, [](ExternalControlID, int v) { Actions::setVolume(v); },
        [](ExternalControlID) { return Actions::settingInt("Volume"); });
    add(ECI_Mute, [](ExternalControlID, int v) { Actions::setMute(v != 0); },
        [](ExternalControlID) { return Actions::settingInt("Mute"); });
    add(ECI_CanvasFileTraverse, [](ExternalControlID, int) { Actions::selectNextFile(); }, none);
    add(ECI_CanvasFilePlayPause, [](ExternalControlID, int v) { Actions::playPauseSelectedFile(v != 0); },
        [](ExternalControlID) { return Actions::selectedFilePlaying(); });
    add(ECI_PreeditToOutput, [](ExternalControlID, int) { Actions::preeditToOutput(); }, none);
    add(ECI_SwitchCanvasMode, [](ExternalControlID, int) { Actions::switchWorkMode(); }, none);
    add(ECI_CallRed, [](ExternalControlID, int) { Actions::openColourKey(QStringLiteral("Alt+1")); }, none);
    add(ECI_CallGreen, [](ExternalControlID, int) { Actions::openColourKey(QStringLiteral("Alt+2")); }, none);
    add(ECI_CallYellow, [](ExternalControlID, int) { Actions::openColourKey(QStringLiteral("Alt+3")); }, none);
    add(ECI_Update, [](ExternalControlID, int) { Actions::runUpdate(); }, none);
    add(ECI_GlobalLock, [](ExternalControlID, int v) { Actions::setLock(v != 0); },
        [](ExternalControlID) { return Actions::settingBool("RT_Locked"); });
    add(ECI_BlackOutput, [](ExternalControlID, int v) { Actions::setBlackOutput(v != 0); },
        [](ExternalControlID) { return Actions::settingBool("RT_BlackOutput"); });
}

void OvExternalControlDatas::fillEffectCommands()
{
    for (int id : {ECI_StrobeSwitch, ECI_AutoScaleSwitch, ECI_AutoMoveSwitch}) {
        const int type = effectTypeOf(id);
        add(id, [type](ExternalControlID, int v) { Actions::enableEffects(type, v != 0); },
            [type](ExternalControlID) { return Actions::effectEnabled(type); });
    }
    for (int id : {ECI_StrobeFrequency, ECI_AutoScaleFrequency, ECI_AutoMoveFrequency}) {
        const int type = effectTypeOf(id);
        add(id, [type](ExternalControlID, int v) { Actions::setEffectFrequency(type, v); },
            [type](ExternalControlID) { return Actions::effectFrequency(type); });
    }
}

void OvExternalControlDatas::fillPreplanCommands()
{
    const Getter none = [](ExternalControlID) { return -1; };
    add(ECI_PreviousGroup, [](ExternalControlID, int) { Actions::stepGroup(-1); }, none);
    add(ECI_NextGroup, [](ExternalControlID, int) { Actions::stepGroup(1); }, none);
    add(ECI_PreviousPreplan, [](ExternalControlID, int) { Actions::openSiblingPreplan(-1); }, none);
    add(ECI_NextPreplan, [](ExternalControlID, int) { Actions::openSiblingPreplan(1); }, none);
    for (int n = 0; n < ExternalControl::preplanCallCount; ++n) {
        const int id = ECI_PreplanCallFirst + n;
        m_records.append({PreplanCalls, noSubGroup, id});
        m_commandNames.insert(id, QString::number(n + 1));
        add(id, [n](ExternalControlID, int) { Actions::openGroupChild(n); }, none);
    }
}

int OvExternalControlDatas::effectTypeOf(int id)
{
    switch (id) {
    case ECI_StrobeSwitch:
    case ECI_StrobeFrequency: return StrobeType;
    case ECI_AutoScaleSwitch:
    case ECI_AutoScaleFrequency: return AutoScaleType;
    case ECI_AutoMoveSwitch:
    case ECI_AutoMoveFrequency: return AutoMoveType;
    default: return -1;
    }
}

QList<int> OvExternalControlDatas::categories() const
{
    QList<int> found;
    for (const Record &record : m_records)
        if (!found.contains(record.category))
            found.append(record.category);
    return found;
}

QList<int> OvExternalControlDatas::effectGroups(int category) const
{
    QList<int> found;
    for (const Record &record : m_records)
        if (record.category == category && !found.contains(record.subGroup))
            found.append(record.subGroup);
    return found;
}

QList<int> OvExternalControlDatas::commandIds(int category, int subGroup) const
{
    QList<int> found;
    for (const Record &record : m_records)
        if (record.category == category && record.subGroup == subGroup && !found.contains(record.id))
            found.append(record.id);
    return found;
}

int OvExternalControlDatas::categoryOf(int id) const
{
    for (const Record &record : m_records)
        if (record.id == id)
            return record.category;
    return -1;
}

OvExternalControlDatas::Getter OvExternalControlDatas::getter(int id) const
{
    if (!m_setters.contains(id))
        return {};
    return m_getters.value(id);
}
