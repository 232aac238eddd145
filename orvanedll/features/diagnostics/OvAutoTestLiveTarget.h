#pragma once
// The random test operations' target in the running program: it reads the
// media, project and output managers and changes the program only through
// the user-operation facade, one change per event-loop turn (the three
// effect commands, which the operations read back at once, run at once).
#include "features/diagnostics/OvAutoTestTarget.h"
#include "features/diagnostics/OvAutoTestTurnQueue.h"

#include <functional>

struct st_ProgramFileInfoStru;

class OvAutoTestLiveTarget : public OvAutoTestTarget
{
public:
    // The setting that names the page "添加网站" adds.
    static QString testPageKey() { return QStringLiteral("AutoTestPageAddress"); }
    static QString defaultTestPage() { return QStringLiteral("http://127.0.0.1:8080/autotest.html"); }

    bool isProjectOpen() const override;
    QString openProjectPath() const override;
    bool blackOutput() const override;
    QString groupOfType(int groupType) const override;
    QList<OvAutoTestMedia> mediaBelow(const QString &groupGuid, bool recursive) const override;
    QList<OvAutoTestGroup> groupsBelow(const QString &groupGuid, bool recursive) const override;
    QString groupName(const QString &groupGuid) const override;
    bool isAlive(const QString &guid) const override;
    QStringList supportedFileFilters() const override;
    QStringList fileSuffixesOfType(int mediaType) const override;
    QStringList recentProjects() const override;
    QString projectFolder() const override;
    QString testPageAddress() const override;
    QList<OvAutoTestOutput> monitors() const override;
    QList<OvAutoTestMedia> mediaOfType(int typeMask) const override;
    bool realMode() const override;
    int localRole() const override;
    int programFileCount() const override;
    OvAutoTestProgramFile programFileAt(int index) const override;
    QList<OvAutoTestProgramFile> currentProgramFiles() const override;
    QString currentStageGuid() const override;
    QList<OvAutoTestOutput> screens() const override;
    QList<OvAutoTestNode> childrenOf(const QString &groupGuid) const override;
    OvAutoTestGroup activeGroup() const override;
    bool switchIdle() const override;
    QString nextPrePlanName(bool mainKv) const override;
    bool typeHasTrait0(int mediaType) const override;
    int prePlanTargetCount() const override;
    QStringList prePlanFileGuids(const QString &prePlanGuid) const override;
    bool hasRenderRect(const QString &fileGuid) const override;
    QList<OvAutoTestEffect> effectsOf(const QString &fileGuid) const override;
    QList<OvAutoTestEffectType> effectTable() const override;

    void setBlackOutput(bool black) override;
    void postAddFile(const QString &groupGuid, const QString &path, const QString &mediaGuid) override;
    void removeMedia(const QString &mediaGuid) override;
    void renameMedia(const QString &mediaGuid, const QString &name) override;
    void addMediaGroup(const QString &groupGuid, const QString &name, int groupType,
                       const QString &parentGuid) override;
    void deleteMediaGroup(const QString &groupGuid) override;
    void renameMediaGroup(const QString &groupGuid, const QString &name) override;
    void importFolder(const QString &folder, const QString &groupGuid) override;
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

    bool changesPending() const override { return m_changes.busy(); }

private:
    void changeRecord(const QString &fileGuid, qint64 flags, std::function<void(st_ProgramFileInfoStru &)> edit);

    OvAutoTestTurnQueue m_changes;
};
