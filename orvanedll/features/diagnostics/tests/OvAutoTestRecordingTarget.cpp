#include "OvAutoTestRecordingTarget.h"

#include <algorithm>

QStringList OvAutoTestRecordingTarget::callNames() const
{
    QStringList names;
    for (const Call &call : calls)
        names << call.name;
    return names;
}

QVector<OvAutoTestRecordingTarget::Call> OvAutoTestRecordingTarget::callsNamed(const QString &name) const
{
    QVector<Call> found;
    for (const Call &call : calls) {
        if (call.name == name)
            found << call;
    }
    return found;
}

QList<OvAutoTestMedia> OvAutoTestRecordingTarget::mediaBelow(const QString &groupGuid, bool) const
{
    return mediaByGroup.value(groupGuid);
}

QList<OvAutoTestGroup> OvAutoTestRecordingTarget::groupsBelow(const QString &groupGuid, bool recursive) const
{
    if (recursive && allGroupsByGroup.contains(groupGuid))
        return allGroupsByGroup.value(groupGuid);
    return subGroupsByGroup.value(groupGuid);
}

QString OvAutoTestRecordingTarget::groupName(const QString &groupGuid) const
{
    return groupGuid;
}

bool OvAutoTestRecordingTarget::isAlive(const QString &guid) const
{
    return !guid.isEmpty();
}

void OvAutoTestRecordingTarget::record(const QString &name, const QStringList &args)
{
    calls.push_back(Call{name, args});
}

void OvAutoTestRecordingTarget::setBlackOutput(bool on)
{
    record(QStringLiteral("setBlackOutput"), {QString::number(on)});
}

void OvAutoTestRecordingTarget::postAddFile(const QString &groupGuid, const QString &path, const QString &mediaGuid)
{
    record(QStringLiteral("postAddFile"), {groupGuid, path, mediaGuid});
}

void OvAutoTestRecordingTarget::removeMedia(const QString &mediaGuid)
{
    record(QStringLiteral("removeMedia"), {mediaGuid});
}

void OvAutoTestRecordingTarget::renameMedia(const QString &mediaGuid, const QString &name)
{
    record(QStringLiteral("renameMedia"), {mediaGuid, name});
}

void OvAutoTestRecordingTarget::addMediaGroup(const QString &groupGuid, const QString &name, int groupType,
                                              const QString &parentGuid)
{
    record(QStringLiteral("addMediaGroup"), {groupGuid, name, QString::number(groupType), parentGuid});
}

void OvAutoTestRecordingTarget::deleteMediaGroup(const QString &groupGuid)
{
    record(QStringLiteral("deleteMediaGroup"), {groupGuid});
}

void OvAutoTestRecordingTarget::renameMediaGroup(const QString &groupGuid, const QString &name)
{
    record(QStringLiteral("renameMediaGroup"), {groupGuid, name});
}

void OvAutoTestRecordingTarget::importFolder(const QString &path, const QString &groupGuid)
{
    record(QStringLiteral("importFolder"), {path, groupGuid});
}

void OvAutoTestRecordingTarget::moveMediaNodes(const QStringList &nodes, const QString &targetGroup, int index)
{
    record(QStringLiteral("moveMediaNodes"), QStringList{targetGroup, QString::number(index)} + nodes);
}

void OvAutoTestRecordingTarget::postAddPlaylist(const QString &guid, const QString &name,
                                                const QList<OvAutoTestPlaylistEntry> &entries)
{
    QStringList args{guid, name};
    for (const OvAutoTestPlaylistEntry &entry : entries)
        args << entry.resourceId;
    record(QStringLiteral("postAddPlaylist"), args);
}

void OvAutoTestRecordingTarget::replaceMedia(const QString &mediaGuid, const QString &path)
{
    record(QStringLiteral("replaceMedia"), {mediaGuid, path});
}

void OvAutoTestRecordingTarget::reloadOfficeMedia(const QString &mediaGuid)
{
    record(QStringLiteral("reloadOfficeMedia"), {mediaGuid});
}

void OvAutoTestRecordingTarget::postAddNetLiveStream(const QString &guid, const QString &groupGuid,
                                                     const QString &address)
{
    record(QStringLiteral("postAddNetLiveStream"), {guid, groupGuid, address});
}

void OvAutoTestRecordingTarget::createProject(const QString &path)
{
    record(QStringLiteral("createProject"), {path});
}

void OvAutoTestRecordingTarget::saveProject()
{
    record(QStringLiteral("saveProject"), {});
}

void OvAutoTestRecordingTarget::closeProject()
{
    record(QStringLiteral("closeProject"), {});
}

void OvAutoTestRecordingTarget::openProject(const QString &path)
{
    record(QStringLiteral("openProject"), {path});
}

void OvAutoTestRecordingTarget::deleteRecentProject(int index)
{
    record(QStringLiteral("deleteRecentProject"), {QString::number(index)});
}

void OvAutoTestRecordingTarget::addMonitor(const st_MonitorInfoStru &info)
{
    records << info;
    record(QStringLiteral("addMonitor"), {info.guid, info.name});
}

void OvAutoTestRecordingTarget::addScreen(const st_MonitorInfoStru &info)
{
    records << info;
    record(QStringLiteral("addScreen"), {info.guid, info.name});
}

void OvAutoTestRecordingTarget::removeMonitor(const QString &guid)
{
    record(QStringLiteral("removeMonitor"), {guid});
}

void OvAutoTestRecordingTarget::modifyMonitor(const QString &guid, const st_MonitorInfoStru &info)
{
    records << info;
    record(QStringLiteral("modifyMonitor"), {guid});
}

void OvAutoTestRecordingTarget::updateScreenLayers(const QStringList &screenGuids)
{
    record(QStringLiteral("updateScreenLayers"), screenGuids);
}

QList<OvAutoTestMedia> OvAutoTestRecordingTarget::mediaOfType(int typeMask) const
{
    QList<OvAutoTestMedia> found;
    for (const QList<OvAutoTestMedia> &items : mediaByGroup) {
        for (const OvAutoTestMedia &item : items) {
            if (item.type & typeMask)
                found << item;
        }
    }
    return found;
}

void OvAutoTestRecordingTarget::setWorkMode(int mode)
{
    record(QStringLiteral("setWorkMode"), {QString::number(mode)});
}

void OvAutoTestRecordingTarget::preeditOutput()
{
    record(QStringLiteral("preeditOutput"), {});
}

void OvAutoTestRecordingTarget::syncProjectToPeers()
{
    record(QStringLiteral("syncProjectToPeers"), {});
}

void OvAutoTestRecordingTarget::openPreplan(const QString &prePlanGuid, const QString &stageGuid)
{
    record(QStringLiteral("openPreplan"), {prePlanGuid, stageGuid});
}

void OvAutoTestRecordingTarget::updatePreplanFromStage(const QString &prePlanGuid, const QString &stageGuid)
{
    record(QStringLiteral("updatePreplanFromStage"), {prePlanGuid, stageGuid});
}

void OvAutoTestRecordingTarget::addMediaToProgram(const QString &mediaGuid, const PointRect &rect)
{
    record(QStringLiteral("addMediaToProgram"),
           {mediaGuid, QString::number(rect.pt[0].x), QString::number(rect.pt[0].y)});
}

void OvAutoTestRecordingTarget::removeProgramFile(const QString &fileGuid)
{
    record(QStringLiteral("removeProgramFile"), {fileGuid});
}

void OvAutoTestRecordingTarget::replaceFiles(const QStringList &fileGuids, const QString &mediaGuid)
{
    record(QStringLiteral("replaceFiles"), QStringList{mediaGuid} + fileGuids);
}

void OvAutoTestRecordingTarget::seekProgramFile(const QString &fileGuid, qint64 positionMs)
{
    record(QStringLiteral("seekProgramFile"), {fileGuid, QString::number(positionMs)});
}

void OvAutoTestRecordingTarget::setProgramFileVolume(const QString &fileGuid, int volume)
{
    record(QStringLiteral("setProgramFileVolume"), {fileGuid, QString::number(volume)});
}

void OvAutoTestRecordingTarget::setProgramFileOpacity(const QString &fileGuid, float alpha)
{
    record(QStringLiteral("setProgramFileOpacity"), {fileGuid, QString::number(double(alpha), 'f', 2)});
}

void OvAutoTestRecordingTarget::setProgramFilePlayMode(const QString &fileGuid, int playMode, qint64 playtimeMs)
{
    record(QStringLiteral("setProgramFilePlayMode"), {fileGuid, QString::number(playMode), QString::number(playtimeMs)});
}

void OvAutoTestRecordingTarget::setProgramFileTimeCut(const QString &fileGuid, qint64 startMs, qint64 endMs,
                                                      qint64 playtimeMs)
{
    record(QStringLiteral("setProgramFileTimeCut"),
           {fileGuid, QString::number(startMs), QString::number(endMs), QString::number(playtimeMs)});
}

void OvAutoTestRecordingTarget::setProgramFileClip(const QString &fileGuid, const OvAutoTestClip &clip)
{
    record(QStringLiteral("setProgramFileClip"),
           {fileGuid, QString::number(clip.mode), QString::number(double(clip.up)), QString::number(double(clip.down)),
            QString::number(double(clip.left)), QString::number(double(clip.right)), QString::number(clip.stretch)});
}

void OvAutoTestRecordingTarget::setProgramFileEndMode(const QString &fileGuid, const OvAutoTestEndMode &mode)
{
    record(QStringLiteral("setProgramFileEndMode"),
           {fileGuid, QString::number(mode.endMode), QString::number(mode.playMode), QString::number(mode.playCount),
            QString::number(mode.playtimeMs), mode.nextPlayResourceId});
}

void OvAutoTestRecordingTarget::savePreplanFromStage(const QString &stageGuid, const QString &name,
                                                     const QString &groupGuid, int kind)
{
    record(QStringLiteral("savePreplanFromStage"), {stageGuid, name, groupGuid, QString::number(kind)});
}

void OvAutoTestRecordingTarget::batchProducePreplans(const QStringList &mediaGuids, const QString &fileGuid)
{
    record(QStringLiteral("batchProducePreplans"), QStringList{fileGuid} + mediaGuids);
}

void OvAutoTestRecordingTarget::setPreplanFileEndMode(const QString &prePlanGuid, const QString &fileGuid, int action)
{
    record(QStringLiteral("setPreplanFileEndMode"), {prePlanGuid, fileGuid, QString::number(action)});
}

void OvAutoTestRecordingTarget::setProgramFileOfficePage(const QString &fileGuid, int page)
{
    record(QStringLiteral("setProgramFileOfficePage"), {fileGuid, QString::number(page)});
}

void OvAutoTestRecordingTarget::changeRenderRect(const QString &fileGuid, const PointRect &position, float angle)
{
    QStringList args{fileGuid, QString::number(double(angle))};
    for (const DPOINT &corner : position.pt)
        args << QString::number(corner.x) << QString::number(corner.y);
    record(QStringLiteral("changeRenderRect"), args);
}

void OvAutoTestRecordingTarget::addEffect(const QString &fileGuid, int type)
{
    record(QStringLiteral("addEffect"), {fileGuid, QString::number(type)});
    effectsByFile[fileGuid] << OvAutoTestEffect{type, false};
}

void OvAutoTestRecordingTarget::enableEffect(const QString &fileGuid, int type, bool enable)
{
    record(QStringLiteral("enableEffect"), {fileGuid, QString::number(type), QString::number(enable)});
    for (OvAutoTestEffect &effect : effectsByFile[fileGuid]) {
        if (effect.type == type)
            effect.enabled = enable;
    }
}

void OvAutoTestRecordingTarget::removeEffect(const QString &fileGuid, int type)
{
    record(QStringLiteral("removeEffect"), {fileGuid, QString::number(type)});
    QList<OvAutoTestEffect> &effects = effectsByFile[fileGuid];
    effects.erase(std::remove_if(effects.begin(), effects.end(),
                                 [type](const OvAutoTestEffect &effect) { return effect.type == type; }),
                  effects.end());
}
