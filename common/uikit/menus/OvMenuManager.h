#pragma once
// Builds every title-bar and context menu of the program. Each builder
// returns a new OvDynamicMenu that the owner shows once and deletes; the
// owner's four entry functions decide what is shown and done.
#include "menus/OvDynamicMenu.h"
#include "singleton/Instance.h"

#include <QObject>
#include <memory>

class OvConfiger;
class OvMenuServices;

class OvMenuManager : public QObject, public Instance<OvMenuManager>
{
    Q_OBJECT
public:
    // Title-bar menu kinds.
    enum CaptionKind {
        ProjectMenu = 0, EditMenu = 1, ViewMenu = 2, MultiStationMenu = 3, MediaMenu = 4,
        WindowMenu = 5, TimeLineMenu = 6, ProgramMenu = 7, SettingsMenu = 8, HelpMenu = 9,
        ToolsMenu = 10, DebugMenu = 11,
    };

    OvMenuManager();
    ~OvMenuManager() override;

    bool deleteAtRelease = true;

    void setServices(std::shared_ptr<OvMenuServices> services);
    OvMenuServices &services() const;
    // The settings store the menus read; the process-wide one by default.
    void setConfiger(OvConfiger *configer) { settings = configer; }
    OvConfiger *configer() const;

    // Title bar: null for the edit menu and unknown kinds.
    OvDynamicMenu *buildCaptionMenu(int kind, OvMenuFlagFunction enabled, OvMenuFlagFunction visible,
                                    OvMenuFlagFunction marked, OvMenuExecFunction fallback);
    OvDynamicMenu *buildCaptionMenu(int kind, const OvMenuEntryFunctions &functions);
    // What a title-bar button does: builds, shows below the button, deletes.
    void showCaptionMenu(int kind, const OvMenuEntryFunctions &functions, QWidget *button);

    // Context menus.
    OvDynamicMenu *createStageEditMenu(OvMenuFlagFunction enabled, OvMenuFlagFunction visible,
                                       OvMenuFlagFunction marked, OvMenuExecFunction fallback);
    OvDynamicMenu *createStageItemMenu(OvMenuFlagFunction enabled, OvMenuFlagFunction visible,
                                       OvMenuFlagFunction marked, OvMenuExecFunction fallback);
    // Null when the main-KV group holds no pre-plan.
    OvDynamicMenu *createPrePlanShortcutMenu(OvMenuFlagFunction enabled, OvMenuFlagFunction visible,
                                             OvMenuFlagFunction marked, OvMenuExecFunction fallback);
    OvDynamicMenu *createMediaSourceLibMenu(OvMenuFlagFunction enabled, OvMenuFlagFunction visible,
                                            OvMenuFlagFunction marked, OvMenuExecFunction fallback);
    OvDynamicMenu *createMediaGroupMenu(OvMenuFlagFunction enabled, OvMenuFlagFunction visible,
                                        OvMenuExecFunction fallback);
    OvDynamicMenu *createMediaItemMenu(OvMenuFlagFunction enabled, OvMenuFlagFunction visible,
                                       OvMenuExecFunction fallback, OvMenuFlagFunction marked);
    OvDynamicMenu *createPrePlanSetMenu(OvMenuFlagFunction enabled, OvMenuFlagFunction visible,
                                        OvMenuFlagFunction marked, OvMenuExecFunction fallback);
    OvDynamicMenu *createPrePlanEndMenu(OvMenuFlagFunction enabled, OvMenuFlagFunction visible,
                                        OvMenuFlagFunction marked, OvMenuExecFunction fallback);
    OvDynamicMenu *createMonitorEditMenu(OvMenuFlagFunction enabled, OvMenuFlagFunction visible,
                                         OvMenuFlagFunction marked, OvMenuExecFunction fallback);

    // Time-line menu actions.
    void toggleTimeLineFollow();
    void insertTimeLineInstruction(const QString &itemText);

    bool event(QEvent *event) override;

private:
    OvDynamicMenu *buildProjectMenu(const OvMenuEntryFunctions &f);
    OvDynamicMenu *buildViewMenu(const OvMenuEntryFunctions &f);
    OvDynamicMenu *buildMultiStationMenu(const OvMenuEntryFunctions &f);
    OvDynamicMenu *buildMediaMenu(const OvMenuEntryFunctions &f);
    OvDynamicMenu *buildWindowMenu(const OvMenuEntryFunctions &f);
    OvDynamicMenu *buildTimeLineMenu(const OvMenuEntryFunctions &f);
    OvDynamicMenu *buildSettingsMenu(const OvMenuEntryFunctions &f);
    OvDynamicMenu *buildSimpleMenu(int rootId, const OvMenuEntryFunctions &f,
                                   std::initializer_list<std::pair<int, const char *>> entries);
    void addMainKvPair(OvDynamicMenu *menu, int parentId);
    void addMediaAddEntries(OvDynamicMenu *menu, int parentId);
    void addThumbnailEntries(OvDynamicMenu *menu);
    void addNamedPrePlans(OvDynamicMenu *menu, int parentId);

    std::shared_ptr<OvMenuServices> installedServices;
    OvConfiger *settings = nullptr;
};
