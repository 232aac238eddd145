#pragma once
// A target that holds a media library, outputs and projects as plain lists
// and records every facade call instead of running it; the tests and the
// bench drive the operations against it.
#include "features/diagnostics/OvAutoTestTarget.h"

#include <QHash>
#include <QVector>

class OvAutoTestRecordingTarget : public OvAutoTestTarget
{
public:
    struct Call
    {
        QString name;
        QStringList args;
    };

    // --- the scripted state
    bool projectOpen = true;
    bool pending = false;
    QString projectPath = QStringLiteral("/tmp/自动化工程-test/main.ovp");
    bool black = false;
    QHash<int, QString> groupsByType{{1, QStringLiteral("{media-group}")}};
    QHash<QString, QList<OvAutoTestMedia>> mediaByGroup;      // recursive contents
    QHash<QString, QList<OvAutoTestGroup>> subGroupsByGroup;  // direct sub-groups
    QHash<QString, QList<OvAutoTestGroup>> allGroupsByGroup;  // recursive; direct ones when unset
    QStringList filters{QStringLiteral("*.mp4"), QStringLiteral("*.png")};
    QHash<int, QStringList> suffixes;
    QStringList recent;
    QString folder;
    QString pageAddress = QStringLiteral("http://127.0.0.1:8080/autotest.html");
    QList<OvAutoTestOutput> outputs;
    QList<OvAutoTestOutput> screenList;
    bool real = false;
    QList<OvAutoTestProgramFile> programFiles;   // on the current program too
    int role = 2;
    QString stage = QStringLiteral("{stage}");
    QHash<QString, QList<OvAutoTestNode>> childrenByGroup;
    OvAutoTestGroup active;
    bool idle = true;
    int trait0Mask = 0x1 | 0x4;
    int prePlanTargets = 0;
    QHash<QString, QStringList> prePlanFiles;
    // The effects of each file's rectangle, changed by the effect calls as
    // the commands that run at once change them.
    QHash<QString, QList<OvAutoTestEffect>> effectsByFile;
    QStringList filesWithoutRect;
    QList<OvAutoTestEffectType> effectTypes;

    QVector<Call> calls;
    // The records handed to addMonitor, addScreen and modifyMonitor.
    QList<st_MonitorInfoStru> records;

    QStringList callNames() const;
    QVector<Call> callsNamed(const QString &name) const;

    bool changesPending() const override { return pending; }
    bool isProjectOpen() const override { return projectOpen; }
    QString openProjectPath() const override { return projectOpen ? projectPath : QString(); }
    bool blackOutput() const override { return black; }
    QString groupOfType(int groupType) const override { return groupsByType.value(groupType); }
    QList<OvAutoTestMedia> mediaBelow(const QString &groupGuid, bool recursive) const override;
    QList<OvAutoTestGroup> groupsBelow(const QString &groupGuid, bool recursive) const override;
    QString groupName(const QString &groupGuid) const override;
    bool isAlive(const QString &guid) const override;
    QStringList supportedFileFilters() const override { return filters; }
    QStringList fileSuffixesOfType(int mediaType) const override { return suffixes.value(mediaType); }
    QStringList recentProjects() const override { return recent; }
    QString projectFolder() const override { return folder; }
    QString testPageAddress() const override { return pageAddress; }
    QList<OvAutoTestOutput> monitors() const override { return outputs; }
    QList<OvAutoTestMedia> mediaOfType(int typeMask) const override;
    bool realMode() const override { return real; }
    int localRole() const override { return role; }
    int programFileCount() const override { return programFiles.size(); }
    OvAutoTestProgramFile programFileAt(int index) const override { return programFiles.value(index); }
    QList<OvAutoTestProgramFile> currentProgramFiles() const override { return programFiles; }
    QString currentStageGuid() const override { return stage; }
    QList<OvAutoTestOutput> screens() const override { return screenList; }
    QList<OvAutoTestNode> childrenOf(const QString &groupGuid) const override { return childrenByGroup.value(groupGuid); }
    OvAutoTestGroup activeGroup() const override { return active; }
    bool switchIdle() const override { return idle; }
    QString nextPrePlanName(bool mainKv) const override
    {
        return mainKv ? QStringLiteral("主KV1") : QStringLiteral("预案1");
    }
    bool typeHasTrait0(int mediaType) const override { return (mediaType & trait0Mask) != 0; }
    int prePlanTargetCount() const override { return prePlanTargets; }
    QStringList prePlanFileGuids(const QString &prePlanGuid) const override { return prePlanFiles.value(prePlanGuid); }
    bool hasRenderRect(const QString &fileGuid) const override { return !filesWithoutRect.contains(fileGuid); }
    QList<OvAutoTestEffect> effectsOf(const QString &fileGuid) const override { return effectsByFile.value(fileGuid); }
    QList<OvAutoTestEffectType> effectTable() const override { return effectTypes; }

    void setBlackOutput(bool on) override;
    void postAddFile(const QString &groupGuid, const QString &path, const QString &mediaGuid) override;
    void removeMedia(const QString &mediaGuid) override;
    void renameMedia(const QString &mediaGuid, const QString &name) override;
    void addMediaGroup(const QString &groupGuid, const QString &name, int groupType,
                       const QString &parentGuid) override;
    void deleteMediaGroup(const QString &groupGuid) override;
    void renameMediaGroup(const QString &groupGuid, const QString &name) override;
    void importFolder(const QString &path, const QString &groupGuid) override;
    void moveMediaNodes(const QStringList &nodes, const QString &targetGroup, int index) override;
    void postAddPlaylist(const QString &guid, const QString &name,
                         const QList<OvAutoTestPlaylistEntry> &entries) override;
    void replaceMedia(const QString &mediaGuid, const QString &path) override;
    void reloadOfficeMedia(const QString &mediaGuid) override;
    void postAddNetLiveStream(const QString &guid, const QString &groupGuid, const QString &address) override;
    void createProject(const QString &path) override;
    void saveProject() override;
    void closeProject() override;
    void openProject(const QString &path) override;
    void deleteRecentProject(int index) override;
    void addMonitor(const st_MonitorInfoStru &record) override;
    void addScreen(const st_MonitorInfoStru &record) override;
    void removeMonitor(const QString &guid) override;
    void modifyMonitor(const QString &guid, const st_MonitorInfoStru &record) override;
    void updateScreenLayers(const QStringList &screenGuids) override;
    void addMediaToProgram(const QString &mediaGuid, const PointRect &rect) override;
    void removeProgramFile(const QString &fileGuid) override;
    void replaceFiles(const QStringList &fileGuids, const QString &mediaGuid) override;
    void seekProgramFile(const QString &fileGuid, qint64 positionMs) override;
    void setProgramFileVolume(const QString &fileGuid, int volume) override;
    void setProgramFileOpacity(const QString &fileGuid, float alpha) override;
    void setProgramFilePlayMode(const QString &fileGuid, int playMode, qint64 playtimeMs) override;
    void setProgramFileTimeCut(const QString &fileGuid, qint64 startMs, qint64 endMs, qint64 playtimeMs) override;
    void setProgramFileClip(const QString &fileGuid, const OvAutoTestClip &clip) override;
    void setProgramFileEndMode(const QString &fileGuid, const OvAutoTestEndMode &mode) override;
    void setWorkMode(int mode) override;
    void preeditOutput() override;
    void syncProjectToPeers() override;
    void openPreplan(const QString &prePlanGuid, const QString &stageGuid) override;
    void updatePreplanFromStage(const QString &prePlanGuid, const QString &stageGuid) override;
    void savePreplanFromStage(const QString &stageGuid, const QString &name, const QString &groupGuid,
                              int kind) override;
    void batchProducePreplans(const QStringList &mediaGuids, const QString &fileGuid) override;
    void setPreplanFileEndMode(const QString &prePlanGuid, const QString &fileGuid, int action) override;
    void setProgramFileOfficePage(const QString &fileGuid, int page) override;
    void changeRenderRect(const QString &fileGuid, const PointRect &position, float angle) override;
    void addEffect(const QString &fileGuid, int type) override;
    void enableEffect(const QString &fileGuid, int type, bool enable) override;
    void removeEffect(const QString &fileGuid, int type) override;

private:
    void record(const QString &name, const QStringList &args);
};
