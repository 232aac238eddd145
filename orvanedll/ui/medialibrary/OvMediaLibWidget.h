#pragma once
// The media library panel: one page per top-level media group it accepts,
// each showing its group as a thumbnail grid or a list, reached through the
// group list on the left (catalog mode 0) or a tab bar on top (mode 1).
// Around the pages: the add and delete pair, the media-type filters, the
// view-mode buttons, the thumbnail-size slider that every panel of the
// process follows, the list and grid switch, the pre-plan buttons, the
// picture-optimisation buttons and the transcoding assistant's button.
//
// It follows the library through the message bus (groups made and removed,
// items shown, dropped, moved and refreshed), answers menu commands by id,
// and changes the library only through commands: every add operation shows
// its chooser or dialog and posts one content command carrying a fresh GUID
// for each item to be made; the items appear when the library announces
// them. Main thread only.
//
// The add dialogs' bodies come from the media creation dialogs through the
// shell's extensions, by class name; a body this build lacks ends its entry
// in the unavailable notice. The bodies agree on these records
// (OvDialogContentBase's getParam, after OK):
//  - "OvAddCaptureMediaDlg": QStringList * with name, video source ("kind***
//    device***detail"), audio source, open parameters, format summary; for
//    an item it edits, setParam(QVariantList *) {1, name, format summary,
//    device ids [kind, video id, audio id]}.
//  - "OvAddHttpMediaDlg": QString * with the address.
//  - "OvNDISenderDlg": st_NDIConnectDataStru * (empty texts, sizes 0 given).
//  - "OvAddSpoutWidget": st_SpoutSourceParam *.
//  - "OvScreenCapatureWidget": setParam(st_ScreenShotMediaStru *) fills it
//    (property "mode" 0 and "itemId" "NULL" for a new item, "dialog" the
//    frame), getParam(st_ScreenShotMediaStru *).
//  - "OvSubtitle": setParam(nullptr) starts a record, getParam(
//    st_SubtitleMediaStru *).
//  - "OvPlayListSettingDlg": setParam(nullptr), getParam(st_PlayListParam *).
#include "ui/medialibrary/OvMediaContainerBase.h"

#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class OvDialogContentBase;
class OvFileChooser;
class OvFrameDialog;
class OvMediaGroup;
class OvMediaItemBase;
class OvMediaLibWidgetUi;
class OvMediaNode;
class OvTabContainerWidget;

class OvMediaLibWidget : public QWidget
{
    Q_OBJECT
public:
    enum CatalogMode { GroupListMode = 0, TabBarMode = 1 };
    enum ThumbStep { SmallThumbs = 0, MediumThumbs = 1, LargeThumbs = 2 };
    enum ButtonId { AddButton = 11, DeleteButton = 12 };
    enum SizeCommand { LargeCommand = 4130, MediumCommand = 4131, SmallCommand = 4132 };
    enum Message {
        ProjectOpened = 1158,
        ProjectClosing = 1159,
        MediaItemAdded = 1601,
        MediaItemLeaving = 1602,
        GroupCreated = 1606,
        GroupDeleting = 1607,
        MenuCommand = 1006,
        LocateItems = 1612,
        RelayoutGrid = 1608,
        NodeRemoved = 1609,
        NodeAdded = 1610,
        AutoOptimizeChanged = 1627,
        PrePlanChanged = 1628,
        ScreenRegionChosen = 1631
    };
    // Every media type: the "全部" filter.
    static constexpr quint32 allMediaTypes = 0x80000000u;
    static constexpr int preplanGroupType = 8;
    // The group type of a tab the user made, and the media kinds a folder of
    // files is added as.
    static constexpr int userGroupType = 32;
    static constexpr quint64 folderMediaKinds = 0xE047;
    static inline const QString thumbSizeKey = QStringLiteral("MediaThumbSize");

    // How long a replacement waits for this station and for the peers to be
    // idle before it gives up.
    static inline int replaceLocalWaitMs = 5000;
    static inline int replacePeerWaitMs = 2000;
    // The peer groups a replacement asks: backup, slave and display stations.
    static constexpr int replacePeerGroups = 4 | 8 | 16;

    // Bounds of a folder walk: how deep below the folder it goes and how
    // many entries it lists at most.
    static inline int walkDepthLimit = 32;
    static inline int walkEntryLimit = 10000;
    // Where the transcoding assistant is looked for; empty: the program's
    // own folder.
    static inline QString assistantFolder;

    explicit OvMediaLibWidget(QWidget *parent = nullptr);
    ~OvMediaLibWidget() override;

    // The entries of the folder tree matching the name filters (ignoring
    // case), depth first: a folder's own matches by name, then each
    // sub-folder's. Hidden entries and folders reached through a symbolic
    // link are left out; the walk stops at the bounds (`cut` tells).
    static QList<QFileInfo> getFileList(const QString &dir, const QStringList &nameFilters, bool *cut = nullptr);
    // Appends the absolute paths of getFileList's entries to `out`.
    static void resolverDir(const QString &dir, const QStringList &nameFilters, QList<QString> &out,
                            bool *cut = nullptr);

    // The button-group callbacks: run the panel's slot of the same role
    // with the index; `panel` is the panel that registered them.
    static void CtrlGroupCallback(int index, void *panel);
    static void FilterGroupCallback(int index, void *panel);

    // The size of a thumbnail step (0 small, 1 medium, 2 large); a step
    // outside 0..2 is taken as the nearest one.
    static QSize thumbSizeOf(int step);
    // "MediaThumbSize" as a step, held within 0..2.
    static int storedThumbStep();

    // The choosers' filters, from the library's suffix lists.
    static QString localMediaFilter();
    static QString officeFilter();
    static QString replacementFilter(int mediaType);
    // Whether the address is a URL of one of the stream schemes with a host.
    static bool isStreamAddress(const QString &address);
    // "标签n" for the first n from `first` below 100 that no top-level group
    // has as its name; empty when all are taken.
    static QString freeTabName(int first);
    // The media type bits a menu command needs in `acceptMediaTypes`; 0 for
    // a command that needs none.
    static quint64 commandNeeds(int id);

    virtual bool menuVisibled(int id);
    virtual bool menuExec(int id);
    virtual bool menuChecked(int id);

    // Pages.
    OvTabContainerWidget *addTabContainer(OvMediaGroup *group);
    OvTabContainerWidget *getTabContainerWidget(OvMediaGroup *group) const;
    OvTabContainerWidget *getTabContainer(OvMediaGroup *group) const { return getTabContainerWidget(group); }
    OvMediaContainerBase *getMediaContainerBase(OvMediaGroup *group, int showMode) const;
    void removeTabContainer(OvMediaGroup *group);
    void setCurrentTabContainer(OvMediaGroup *group);
    QList<OvTabContainerWidget *> tabContainers() const { return m_tabContainers.values(); }

    // Modes and visibility.
    void setCatalogMode(CatalogMode mode);
    CatalogMode catalogMode() const { return m_catalogMode; }
    void setCatalogNaviVisible(bool visible);
    void setModeEnabled(bool visible);
    void setSubModel(bool on);
    bool subModel() const { return m_subModel; }
    void setListThumbCanChanged(bool visible);
    void setThumbViewSliderVisible(bool visible);
    int groupViewMode(int groupType) const;
    void setGroupViewMode(int groupType, int showMode);
    void switchViewMode(OvMediaGroup *group, int showMode);
    int getShowMode(OvMediaGroup *group) const;
    quint64 acceptGroupTypes() const { return m_acceptedGroupTypes; }
    void setAcceptGroupType(quint64 mask) { m_acceptedGroupTypes = mask; }
    quint64 acceptMediaTypes() const { return m_acceptedMediaTypes; }
    void setAcceptMediaTypes(quint64 mask) { m_acceptedMediaTypes = mask; }

    // Thumbnails.
    QSize getThumbItemSize() const;
    void setThumbItemSize(int width, int height);
    QSize thumbItemSize() const { return m_thumbItemSize; }
    void setThumbSize(int groupType, const QSize &size) { m_thumbSizes.insert(groupType, size); }
    void setThumbnailSimpleMode(quint64 groupTypes, bool on);

    // Sizes for the host's layout; the argument is not used.
    int getPreferredWidth(int unused = 0) const;
    int getPreferredHeight(int unused = 0) const;
    int getAdapterHeight(const int &unused) const { return getPreferredHeight(unused); }

    // Operations the host may call that have nothing to do in this panel.
    void clearContainer() {}
    void updateSubGroupListView(OvMediaGroup *) {}
    void switchW6Mode(bool) {}
    bool menufun_addSubGroup() { return false; }

    // Adding media, tabs and folders, and replacing a file.
    bool menufun_addFileMedia();
    bool menufun_addOfficeMedia();
    bool menufun_addPDF();
    bool menufun_addFolder();
    bool menufun_addCaptureMedia();
    bool menufun_addNDIFile();
    bool menufun_addSpoutFile();
    bool menufun_addHttpFile();
    bool menufun_addBrowser();
    bool menufun_addScreenShoot(int screenIndex, const QString &name, const QString &region, bool fullScreen);
    bool menufun_addSubtitleMedia();
    bool menufun_addPlayList();
    bool menufun_addSOFrames();
    bool menufun_addGroup();
    bool menufun_deleteGroup();
    bool menufun_renameGroup();
    bool menufun_addSubTreeNode();
    bool menufun_insertTreeNode();
    bool menufun_replaceMedia();
    // The add menu now open, if any (its commands run in its panel only).
    static OvMediaLibWidget *menuPanel();
    bool menufun_addProgramMedia() { return true; }
    bool menufun_setGroupColor() { return true; }

    quint32 mediaFilter() const { return m_mediaFilter; }
    OvMediaGroup *currentGroup() const;
    OvTabContainerWidget *currentTabContainer() const;
    OvMediaLibWidgetUi *form() const { return ui; }

public slots:
    void initShortcut();
    void ctrlBtnClickFun(int buttonId);
    void filterBtnClickFun(int buttonId);
    void onSwitchTab(int index);
    void onSwitchTab(OvMediaGroup *group);
    void onSwitchSubTab(int) {}
    void onSwitchViewMode();
    void onSliderValueChanged(int);
    void onLayoutSizeAdd();
    void onLayoutSizeSub();
    void onAddGroupClicked();
    void onAddMediaClickedSlot();
    void onAddSubGroupClicked() {}
    void onGroupOrderChanged(int, int) {}
    void onPicOptStateClicked();
    void onPicOptOKClicked();
    void onPicOptCancelClicked();
    void onAssistantClicked();
    void updateKVPic();

protected:
    void customEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initButtons();
    void initFilterButtons();
    void initAddAndDelete();
    void initBottomBar();
    void orderTabFocus();
    void connectForm();
    void subscribeMessages();
    void addTabForMediaGroup(OvMediaGroup *group);
    void removeTabForDeletedGroup(OvMediaGroup *group);
    void retirePage(QWidget *page);
    void adoptExistingGroups();
    OvMediaContainerBase *currentContainer() const;
    QString currentGroupName() const;
    bool isPlayListGroup() const;
    OvTabContainerWidget *pageOfNode(OvMediaNode *node) const;
    OvMediaGroup *owningGroup(OvMediaNode *node) const;
    void applyGroupType(int type);
    void refreshFilterChecks();
    OvMediaContainerBase::ItemFilter currentFilter() const;
    void applyThumbStep(int step);
    void updateMediaThumbSizeSlider(int step);
    void updateSizeButtons();
    void refreshKvButton();
    bool askOptimiseSize(QSize &size);
    void refreshAssistantButton();
    void connectTabChanges();
    void disconnectTabChanges();
    void onNodeMessage(int id, OvMediaNode *node);
    void onScreenRegion(QEvent *event);
    void runMenuCommandMessage(int id);
    bool isMenuCommandTarget() const;
    void registerPanel();
    void showAddMenu(const QPoint &at);
    // Adding.
    OvMediaGroup *targetGroup() const;
    enum DialogEnd { BodyMissing, Cancelled, Accepted };
    using DialogSetUp = std::function<void(OvFrameDialog &, OvDialogContentBase *)>;
    DialogEnd runAddDialog(const QString &className, const QString &title, void *result,
                           const DialogSetUp &setUp = {});
    bool addChosenFiles(const QStringList &paths);
    bool isDuplicateDevice(const QStringList &texts);
    bool waitForIdleStations();
    void locateItems(const QList<OvMediaItemBase *> &items);
    bool isMainKvActive() const;

    OvMediaLibWidgetUi *ui = nullptr;
    quint32 m_mediaFilter = allMediaTypes;
    CatalogMode m_catalogMode = GroupListMode;
    bool m_subModel = false;
    quint64 m_acceptedGroupTypes = 0xFFFFFFFFu;
    quint64 m_acceptedMediaTypes = 0xFFFFFFFFu;
    QPointer<OvMediaGroup> m_currentGroup;
    QPointer<OvTabContainerWidget> m_currentTabContainer;
    QMap<bool, quint64> m_simpleThumbnailTypes;
    QSize m_thumbItemSize;
    QMap<int, QSize> m_thumbSizes;
    QMap<int, int> m_groupViewModes;
    QHash<OvMediaGroup *, OvTabContainerWidget *> m_tabContainers;
    QList<QMetaObject::Connection> m_tabChanges;
    // Made once: see OvFileChooser.
    std::unique_ptr<OvFileChooser> m_chooser;
};

