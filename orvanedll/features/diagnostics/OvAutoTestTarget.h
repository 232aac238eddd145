#pragma once
// What the random test operations see of the running program and how they
// change it: reads of the media library, the project, the outputs and
// screens, and the user-operation facade's calls they make. The product's
// target reads the managers and calls OvUserCallerImpl; a recording target
// serves the tests and the bench.
#include "shell/st_MonitorInfoStru.h"

#include <QList>
#include <QString>
#include <QStringList>

struct OvAutoTestMedia
{
    QString guid;
    QString name;
    QString path;
    int type = 0;
    bool visible = true;
    bool inUse = false;     // holds player-core objects or has users
    int initState = 0;      // 4: failed
    int width = 1920;
    int height = 1080;
    qint64 duration = 0;    // milliseconds
    bool inReservedGroup = false;   // its group is the main-KV group
};

// A program file as the operations see it: with its media item's kind and
// duration.
struct OvAutoTestProgramFile
{
    QString guid;
    QString name;
    QString mediaGuid;
    int mediaType = 0;
    qint64 duration = 0;    // the media item's, milliseconds; 0 without one
    int width = 0;          // the record's source size
    int height = 0;
    int endMode = 0;        // 0 stop, 1 freeze, 2 next pre-plan, 3 named pre-plan, 4 loop
    int playMode = 0;       // 0 no limit, 1 playtime, 2 playCount times
    PointRect position{};   // the record's corners on the canvas
    float angle = 0;        // the record's angle, degrees
    int officePages = -1;   // an office file's page count; -1 for the others
    QString mediaPath;      // the media item's file
};

// One effect on a file's render rectangle.
struct OvAutoTestEffect
{
    int type = 0;
    bool enabled = false;
};

// One entry of the effect type table.
struct OvAutoTestEffectType
{
    int type = 0;
    QString name;   // the player core's name of the effect
};

// A direct child of a media group: a group or a media item.
struct OvAutoTestNode
{
    QString guid;
    QString name;
    bool isGroup = false;
    bool reserved = false;   // the main-KV group
};

struct OvAutoTestEndMode
{
    int endMode = 0;
    int playMode = 0;
    int playCount = 1;
    qint64 playtimeMs = 0;
    QString nextPlayResourceId;   // empty: as it was
};

struct OvAutoTestClip
{
    int mode = 0;           // 0 shares of the picture, 1 pixels
    float up = 0;
    float down = 0;
    float left = 0;
    float right = 0;
    bool stretch = false;
};

struct OvAutoTestGroup
{
    QString guid;
    QString name;
    bool visible = true;
    bool hasChildGroup = false;
    bool reserved = false;   // the main-KV group of the pre-plan library
};

struct OvAutoTestOutput
{
    QString guid;
    st_MonitorInfoStru info;
};

struct OvAutoTestPlaylistEntry
{
    QString resourceId;
};

class OvAutoTestTarget
{
public:
    virtual ~OvAutoTestTarget() = default;

    // --- reads
    // Changes asked earlier that have not all run yet: the next tick waits
    // for them.
    virtual bool changesPending() const { return false; }
    virtual bool isProjectOpen() const = 0;
    virtual QString openProjectPath() const = 0;
    virtual bool blackOutput() const = 0;
    // The GUID of the media group of the group type, empty when none.
    virtual QString groupOfType(int groupType) const = 0;
    virtual QList<OvAutoTestMedia> mediaBelow(const QString &groupGuid, bool recursive) const = 0;
    virtual QList<OvAutoTestGroup> groupsBelow(const QString &groupGuid, bool recursive) const = 0;
    virtual QString groupName(const QString &groupGuid) const = 0;
    virtual bool isAlive(const QString &guid) const = 0;
    virtual QStringList supportedFileFilters() const = 0;
    virtual QStringList fileSuffixesOfType(int mediaType) const = 0;
    virtual QStringList recentProjects() const = 0;
    // The folder for new projects ("ProjectPath"), empty when not set.
    virtual QString projectFolder() const = 0;
    // The page "添加网站" adds: a setting, a loopback test page by default.
    virtual QString testPageAddress() const = 0;
    virtual QList<OvAutoTestOutput> monitors() const = 0;
    virtual QList<OvAutoTestOutput> screens() const = 0;
    // Every registered media item of the kinds in the mask.
    virtual QList<OvAutoTestMedia> mediaOfType(int typeMask) const = 0;
    // The configuration's "RealMode".
    virtual bool realMode() const = 0;
    // The local station's role bits (1 control end, 2 master, 4 controlled
    // end, 8 slave, 16 thin client).
    virtual int localRole() const = 0;
    // The files of all programs, and the n-th of them (an empty GUID past the
    // end).
    virtual int programFileCount() const = 0;
    virtual OvAutoTestProgramFile programFileAt(int index) const = 0;
    // The files of the current stage's current program, layer by layer.
    virtual QList<OvAutoTestProgramFile> currentProgramFiles() const = 0;
    // The current stage's GUID, empty when there is none.
    virtual QString currentStageGuid() const = 0;
    // The direct children of a group in their order.
    virtual QList<OvAutoTestNode> childrenOf(const QString &groupGuid) const = 0;
    // The library's active group; an empty GUID when none.
    virtual OvAutoTestGroup activeGroup() const = 0;
    // No output switch is under way.
    virtual bool switchIdle() const = 0;
    // The next free name of a pre-plan, or of a main KV.
    virtual QString nextPrePlanName(bool mainKv) const = 0;
    // Media kinds a placed file can be swapped for (pre-plans made from media).
    virtual bool typeHasTrait0(int mediaType) const = 0;
    // The pre-plans a file's end mode can switch to (the library's list).
    virtual int prePlanTargetCount() const = 0;
    // The GUIDs of a pre-plan's files, in its first program's order.
    virtual QStringList prePlanFileGuids(const QString &prePlanGuid) const = 0;
    // The file has a render rectangle; its effects, in their order.
    virtual bool hasRenderRect(const QString &fileGuid) const = 0;
    virtual QList<OvAutoTestEffect> effectsOf(const QString &fileGuid) const = 0;
    virtual QList<OvAutoTestEffectType> effectTable() const = 0;

    // --- changes, through the user-operation facade
    virtual void setBlackOutput(bool black) = 0;
    virtual void postAddFile(const QString &groupGuid, const QString &path, const QString &mediaGuid) = 0;
    virtual void removeMedia(const QString &mediaGuid) = 0;
    virtual void renameMedia(const QString &mediaGuid, const QString &name) = 0;
    virtual void addMediaGroup(const QString &groupGuid, const QString &name, int groupType,
                               const QString &parentGuid) = 0;
    virtual void deleteMediaGroup(const QString &groupGuid) = 0;
    virtual void renameMediaGroup(const QString &groupGuid, const QString &name) = 0;
    virtual void importFolder(const QString &folder, const QString &groupGuid) = 0;
    virtual void moveMediaNodes(const QStringList &nodes, const QString &targetGroup, int index) = 0;
    virtual void postAddPlaylist(const QString &guid, const QString &name,
                                 const QList<OvAutoTestPlaylistEntry> &entries) = 0;
    virtual void replaceMedia(const QString &mediaGuid, const QString &path) = 0;
    virtual void reloadOfficeMedia(const QString &mediaGuid) = 0;
    virtual void postAddNetLiveStream(const QString &guid, const QString &groupGuid, const QString &address) = 0;
    virtual void createProject(const QString &path) = 0;
    virtual void saveProject() = 0;
    virtual void closeProject() = 0;
    virtual void openProject(const QString &path) = 0;
    virtual void deleteRecentProject(int index) = 0;
    virtual void addMonitor(const st_MonitorInfoStru &record) = 0;
    virtual void addScreen(const st_MonitorInfoStru &record) = 0;
    virtual void removeMonitor(const QString &guid) = 0;
    virtual void modifyMonitor(const QString &guid, const st_MonitorInfoStru &record) = 0;
    virtual void updateScreenLayers(const QStringList &screenGuids) = 0;
    // Places the media item on the current layer of the program on the
    // canvas (nothing without one).
    virtual void addMediaToProgram(const QString &mediaGuid, const PointRect &rect) = 0;
    virtual void removeProgramFile(const QString &fileGuid) = 0;
    virtual void replaceFiles(const QStringList &fileGuids, const QString &mediaGuid) = 0;
    virtual void seekProgramFile(const QString &fileGuid, qint64 positionMs) = 0;
    virtual void setProgramFileVolume(const QString &fileGuid, int volume) = 0;
    // The file's own record with the opacity, or the play mode (and play
    // time), changed, as a base setting of that mask.
    virtual void setProgramFileOpacity(const QString &fileGuid, float alpha) = 0;
    virtual void setProgramFilePlayMode(const QString &fileGuid, int playMode, qint64 playtimeMs) = 0;
    // The time cut on with these times, run at once.
    virtual void setProgramFileTimeCut(const QString &fileGuid, qint64 startMs, qint64 endMs, qint64 playtimeMs) = 0;
    virtual void setProgramFileClip(const QString &fileGuid, const OvAutoTestClip &clip) = 0;
    virtual void setProgramFileEndMode(const QString &fileGuid, const OvAutoTestEndMode &mode) = 0;
    virtual void setWorkMode(int mode) = 0;
    virtual void preeditOutput() = 0;
    virtual void syncProjectToPeers() = 0;
    virtual void openPreplan(const QString &prePlanGuid, const QString &stageGuid) = 0;
    virtual void updatePreplanFromStage(const QString &prePlanGuid, const QString &stageGuid) = 0;
    // A pre-plan of what the stage shows, in the group: kind 0 a pre-plan,
    // 2 a main KV.
    virtual void savePreplanFromStage(const QString &stageGuid, const QString &name, const QString &groupGuid,
                                      int kind) = 0;
    virtual void batchProducePreplans(const QStringList &mediaGuids, const QString &fileGuid) = 0;
    // The end-mode menu's action on one file of a pre-plan, as the pre-plan's
    // new file records.
    virtual void setPreplanFileEndMode(const QString &prePlanGuid, const QString &fileGuid, int action) = 0;
    virtual void setProgramFileOfficePage(const QString &fileGuid, int page) = 0;
    virtual void changeRenderRect(const QString &fileGuid, const PointRect &position, float angle) = 0;
    // The effect commands run at once: the next read sees their change.
    virtual void addEffect(const QString &fileGuid, int type) = 0;
    virtual void enableEffect(const QString &fileGuid, int type, bool enable) = 0;
    virtual void removeEffect(const QString &fileGuid, int type) = 0;
};
