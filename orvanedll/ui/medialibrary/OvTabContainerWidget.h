#pragma once
// One page of the media library panel: the list view and the thumbnail
// grid of one group, each made the first time it is shown, in a stack of
// their own. The panel talks to the page only; the page hands each request
// to the view in use or to both views.
//
// A view made after the page was given its group, filter, menu handlers or
// tile size receives them as it is made, so switching to the other view
// shows the same group at once. Main thread only.
#include "ui/medialibrary/OvMediaContainerBase.h"

#include <QPointer>
#include <QSize>
#include <QWidget>

class OvMediaListContainer;
class OvMediaPlayContainer;
class QStackedWidget;

class OvTabContainerWidget : public QWidget
{
    Q_OBJECT
public:
    enum ShowMode { NoView = 0, ListView = 1, ThumbView = 2 };
    using ItemFilter = OvMediaContainerBase::ItemFilter;

    explicit OvTabContainerWidget(QWidget *parent = nullptr);
    ~OvTabContainerWidget() override;

    // Shows the view of the mode (1 list, 2 grid), making it on first use;
    // any other mode changes nothing.
    void setShowMode(int mode);
    int showMode() const { return m_showMode; }
    // The grid for 2, the list for any other value; null until made.
    OvMediaContainerBase *container(int mode) const;
    OvMediaContainerBase *currentContainer() const;
    OvMediaNode *currentGroup() const;
    OvMediaGroup *group() const { return m_group; }

    void setGroup(OvMediaGroup *group, ItemFilter filter = {});
    bool isFiltered() const { return bool(m_filter); }
    void setMenuHandlers(OvMediaContainerBase::MenuExecHandler exec,
                         OvMediaContainerBase::MenuCheckedHandler checked);
    QList<OvMediaDisplayWidget *> selectedItemWidgets() const;

    void addFolder(const QString &dir);
    OvMediaGroup *addSubFolder();
    bool insertFolder();
    void addSubGroup(OvMediaGroup *subGroup, bool projectOpen);
    void removeSubGroup(OvMediaGroup *subGroup);

    void addMediaNode(OvMediaNode *node);
    void removeMediaNode(OvMediaNode *node);
    void childAdded(OvMediaNode *node);
    void childRemoved(OvMediaNode *node);
    void updateMediaNode(OvMediaNode *node);
    void selectMediaNodes(const QList<OvMediaNode *> &nodes);

    // The views empty themselves (their tiles and rows handed to the widget
    // reaper) and hear the bus and the group no more: the page is about to
    // be deleted.
    void letGoOfViews();

    void relayoutGrid();
    void setThumbItemSize(int width, int height);
    QSize thumbItemSize() const { return m_tileSize; }
    // Kept for the grids this page makes; the grid has no plain-thumbnail
    // look of its own yet.
    void setSimpleThumbnail(bool on) { m_simpleThumbnail = on; }
    bool simpleThumbnail() const { return m_simpleThumbnail; }
    void setListSelectionMode(int mode);

    // How many views of each kind this page has made.
    int listViewsMade() const { return m_listsMade; }
    int gridsMade() const { return m_gridsMade; }
    QStackedWidget *stack() const { return m_stack; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void retranslateUi();
    OvMediaContainerBase *makeView(int mode);
    void equipView(OvMediaContainerBase *view);
    void giveListRows();
    void watchGroup();
    template <class Operation>
    void forBothViews(Operation operation) const;

    QStackedWidget *m_stack = nullptr;
    int m_showMode = NoView;
    QPointer<OvMediaGroup> m_group;
    ItemFilter m_filter;
    bool m_groupGiven = false;
    bool m_rowsPending = false;
    QMetaObject::Connection m_groupWatch;
    OvMediaContainerBase::MenuExecHandler m_menuExec;
    OvMediaContainerBase::MenuCheckedHandler m_menuChecked;
    QSize m_tileSize;
    bool m_simpleThumbnail = false;
    OvMediaPlayContainer *m_grid = nullptr;
    OvMediaListContainer *m_list = nullptr;
    int m_listsMade = 0;
    int m_gridsMade = 0;
};
