#pragma once
// What the media library's two views (the list and tree container, the
// thumbnail grid) share: the group they show, the selected and the shown
// display widgets, the panel's menu handlers, which drags they take, and the
// import of files dropped from the desktop into the shown group.
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class OvMediaDisplayWidget;
class OvMediaGroup;
class OvMediaItemBase;
class OvMediaNode;

class OvMediaContainerBase : public QWidget
{
    Q_OBJECT
public:
    using ItemFilter = std::function<bool(OvMediaItemBase *)>;
    using MenuExecHandler = std::function<void(int commandId)>;
    using MenuCheckedHandler = std::function<bool(int commandId)>;

    // Group types of the media library tree that decide what a view offers.
    enum GroupType { ToolsGroup = 16, EffectsGroup = 64, W6Group = 128 };
    static constexpr int preplanKind = 0x20000;
    // Bus message: media items were added (the list of items); the panel
    // turns to them.
    enum Message { MediaItemsAdded = 1612 };
    // Types that are not ordinary media libraries (play lists, sub-programs,
    // pre-plans, tools, effects): no add entries and no desktop files.
    static constexpr int specialGroupTypes = 0x5E;

    explicit OvMediaContainerBase(QWidget *parent = nullptr);
    ~OvMediaContainerBase() override;

    virtual OvMediaGroup *group() const;
    // The display widgets of the selected entries, first selected first.
    virtual QList<OvMediaDisplayWidget *> selectedNodes() const;
    // What the panel forwards from the library's messages and asks of the
    // view on display; each view answers in its own way, and an operation a
    // view has no use for does nothing.
    virtual bool addMediaNode(OvMediaNode *node) { (void)node; return false; }
    virtual bool dropMediaNode(OvMediaItemBase *item) { (void)item; return false; }
    virtual bool placeNode(OvMediaNode *node) { (void)node; return false; }
    virtual bool takeNode(OvMediaNode *node) { (void)node; return false; }
    virtual bool refreshNode(OvMediaNode *node) { (void)node; return false; }
    virtual void selectMedia(const QList<OvMediaItemBase *> &items) { (void)items; }
    virtual void setCurrentNode(OvMediaNode *node) { (void)node; }
    virtual void selectNodes(const QList<OvMediaNode *> &nodes) { (void)nodes; }
    virtual void clear() {}
    virtual bool setGroup(OvMediaGroup *group, ItemFilter filter)
    {
        setShownGroup(group, std::move(filter));
        return group != nullptr;
    }
    virtual bool dropGroupNode(OvMediaGroup *folder) { (void)folder; return false; }
    virtual void moveNodeTo(OvMediaNode *node, int position) { (void)node; (void)position; }
    virtual OvMediaGroup *addFolder() { return nullptr; }
    virtual int insertFolder() { return 0; }
    // The folder's files and sub-folders go into the target group, in the
    // list and in the tile view alike.
    void importFolder(const QString &path);
    virtual OvMediaGroup *targetGroup() const { return group(); }
    virtual void closeMenu() {}
    virtual bool menuVisibled(int commandId) const;

    void setMenuExecHandler(MenuExecHandler handler) { m_menuExec = std::move(handler); }
    void setMenuCheckedHandler(MenuCheckedHandler handler) { m_menuChecked = std::move(handler); }
    const MenuExecHandler &menuExecHandler() const { return m_menuExec; }
    const MenuCheckedHandler &menuCheckedHandler() const { return m_menuChecked; }
    OvMediaDisplayWidget *firstSelectedRow() const;
    QList<OvMediaDisplayWidget *> shownEntries() const;

    // Whether a drag of these formats may drop here; the tests of dragEnter.
    bool acceptsDrag(const QStringList &formats, bool hasUrls) const;
    // The local paths a desktop drop imports: folders walked within the
    // bounds, other local files as they are, everything else skipped.
    static QStringList importPaths(const QList<QUrl> &urls, bool *cut = nullptr);
    // Adds the files to the shown group in one add-file command (which
    // announces the new items, bus 1612); the items made.
    QList<OvMediaItemBase *> importFiles(const QStringList &paths);

protected:
    // Whether the node is still in the library (a deleted one is no longer
    // registered, though a view may still hold its pointer).
    static bool isAlive(const OvMediaNode *node);
    void setShownGroup(OvMediaGroup *group, ItemFilter filter);
    const ItemFilter &filter() const { return m_filter; }
    QList<OvMediaDisplayWidget *> &selection() { return m_selection; }
    QList<OvMediaDisplayWidget *> &shown() { return m_shown; }

    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QPointer<OvMediaGroup> m_group;
    ItemFilter m_filter;
    QList<OvMediaDisplayWidget *> m_selection;
    QList<OvMediaDisplayWidget *> m_shown;
    MenuExecHandler m_menuExec;
    MenuCheckedHandler m_menuChecked;
};
