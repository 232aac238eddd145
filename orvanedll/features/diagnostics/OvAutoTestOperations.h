#pragma once
// The random test operations: each makes sure a project runs and the
// outputs are not black, draws its targets and values, logs what it is about
// to do and hands the change to the target's facade. They report only
// through the host's log and never check the outcome.
#include <QFileInfoList>
#include <QString>
#include <QStringList>

#include <vector>

#include "features/diagnostics/OvAutoTestMediaListing.h"
#include "features/diagnostics/OvAutoTestPicks.h"

class OvAutoTestHost;
class OvAutoTestTarget;
struct OvAutoTestMedia;
struct OvAutoTestGroup;
struct OvAutoTestEffectType;

class OvAutoTestOperations
{
public:
    using Operation = void (OvAutoTestOperations::*)();
    struct Entry
    {
        const char *checkBox;   // the object name of the operation's check box
        Operation run;
    };
    // The 51 operations in registration order (a check box's position is its
    // index here).
    static const std::vector<Entry> &registrationOrder();

    // Every matching file below and in the folder (sub-folders' contents
    // first), or with wantFolders every folder below it, each followed by
    // its own sub-folders; sorted by name, folders first, no links.
    static QFileInfoList listMediaFiles(const QString &folder, bool wantFolders, const QStringList &nameFilters);
    // The path "新建工程" creates: the folder as written (no separator added)
    // followed by the tester's prefix, the date and the time.
    static QString newProjectPath(const QString &folder);

    explicit OvAutoTestOperations(OvAutoTestHost &host);

    // The limits of the media library inside the test project.
    static constexpr int mediaLimit = 1000;
    static constexpr int folderLimit = 50;
    static constexpr int outputLimit = 50;
    static constexpr int removalCap = 30;

private:
    // The rules of the kept picks besides the media kinds' (mask * 2 + 1 at
    // most, all non-negative).
    static constexpr int visiblePrePlansRule = -1;
    static constexpr int visibleMediaGroupsRule = 0;
    static constexpr int prePlanGroupsRule = 1;

public:

    // --- media library
    void mediasAdd();
    void mediasDelete();
    void mediaRename();
    void folderAdd();
    void folderImport();
    void folderRename();
    void folderDelete();
    void mediaMove();
    void playlistAdd();
    void playlistDelete();
    void mediaReplace();
    void officeReload();
    void httpAdd();
    void httpDelete();
    // --- projects
    void createProject();
    void saveProject();
    void closeProject();
    void openProject();
    void deleteProject();
    // --- program files
    void addRandomProgramFile();
    void removeProgramFileAt(int index);
    void programFileAddDelete();
    void programFileReplace();
    void programFileSeek();
    void programFileVolume();
    void programFileOpacity();
    void programFilePlayMode();
    void programFileTimeCut();
    void programFileClip();
    void programFileEndMode();
    void officeStartPage();
    void savePreplan();
    // --- canvas and programs
    void workMode();
    void pushOut();
    void blackOut();
    void syncUpdate();
    void switchPreplan();
    void programFileEffects();
    void renderRect();
    // --- pre-plans
    void preplanGroupAdd();
    void preplanGroupDel();
    void preplanGroupSort();
    void deletePreplans();
    void preplanUpdate();
    void preplansFromMedia();
    void preplanSort();
    void preplanEndMode();
    // --- outputs and screens
    void addMonitor();
    void addScreen();
    void delMonitor();
    void delScreen();
    void updateScreenLayout();
    void monitorModify();

private:
    OvAutoTestTarget &target() const;
    // A list the target handed out, walked without a copy: a range-for over
    // the non-const list would copy the whole list the target still shares.
    template <typename List>
    static const List readOnly(List list)
    {
        return list;
    }
    void log(const QString &text) const;
    void log(const QString &head, const QString &tail) const;
    static int draw(int n);
    // The project check and the blackout step; false: stop here.
    bool commonChecks() const;
    int clockNumber() const;
    int outputNameNumber() const;
    static int thousandNumber();
    static QString desktopFolder();
    QString mediaGroup() const;
    void limitMedia(const QList<OvAutoTestMedia> &items, int limit) const;
    void limitFolders(const QList<OvAutoTestGroup> &groups, int limit) const;
    const OvAutoTestPicks<OvAutoTestMedia> &mediaOfTypes(int typeMask, bool visibleOnly) const;
    // The direct media of the media groups (types 1 and 2), and of the tools
    // group while the option is ticked.
    OvAutoTestPicks<OvAutoTestMedia> placeableMedia() const;
    // The visible groups below the pre-plan library, the main-KV group left out.
    const OvAutoTestPicks<OvAutoTestGroup> &prePlanGroups() const;
    // The visible groups below the media group, at any depth.
    const OvAutoTestPicks<OvAutoTestGroup> &visibleGroups() const;
    // The visible media items below the pre-plan library, at any depth.
    const OvAutoTestPicks<OvAutoTestMedia> &visiblePrePlans() const;
    // Adds effects of types the file lacks until it holds five.
    void fillEffects(const QString &fileGuid, const QList<OvAutoTestEffectType> &table) const;
    void removeHalf(const QStringList &guids) const;
    void addTwo(bool screens);
    void modifyEach(const QString &line, bool screens) const;
    QStringList testProjects() const;

    OvAutoTestHost &host;
    mutable OvAutoTestMediaListing listing;
    mutable OvAutoTestPickCache<OvAutoTestMedia> mediaPicks;
    mutable OvAutoTestPickCache<OvAutoTestGroup> groupPicks;
};
