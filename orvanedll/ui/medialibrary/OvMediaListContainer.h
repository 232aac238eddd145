#pragma once
// The list view of the media library panel: one tree of rows for the group
// on display, mirroring the library's tree with folders that unfold in
// place. It serves media rows (five columns) and pre-plan rows (three),
// shows each group type's columns and keeps each group's scroll place,
// moves rows by drag (above, into or below a row) through the move
// command, imports files dropped from the desktop through the facade's
// folder import, renames through commands, opens pre-plans on a double
// click and raises the row and blank-area menus.
//
// The container owns its rows; a row may be out of the tree (filtered out,
// or taken out while its node moves) and still be kept. Rows are found by
// their node through an index, not by a walk. Main thread only.
#include "ui/medialibrary/OvMediaContainerBase.h"

#include <QHash>
#include <QMetaObject>
#include <QMutex>
#include <QPointer>

#include <memory>

class OvDynamicMenu;
class OvMediaListItemWidget;
class OvMediaTreeWidget;
class QLabel;
class QTreeWidgetItem;

class OvMediaListContainer : public OvMediaContainerBase
{
    Q_OBJECT
public:
    enum RowKind { MediaRows = 1, PrePlanRows = 2 };
    enum Message {
        ShowProperties = 1001,
        OpenSettings = 1003,
        ProjectClosing = 1159,
        CurrentItemChanged = 1275,
        ReplaceCanvasMedia = 1282
    };
    enum MenuCommand { PropertiesCommand = 1385, SettingsCommand = 1386 };
    enum DropMark { TopMark, BottomMark, LeftMark, RightMark };
    static constexpr int firstNameWidth = 250;
    static constexpr int scrollRestoreMs = 5;
    static constexpr int selectionRestoreMs = 10;
    static constexpr int liveThumbnailPeriod = 1000;

    explicit OvMediaListContainer(QWidget *parent = nullptr);
    ~OvMediaListContainer() override;

    QList<OvMediaDisplayWidget *> selectedNodes() const override;
    bool addMediaNode(OvMediaNode *node) override;
    bool dropMediaNode(OvMediaItemBase *item) override;
    bool placeNode(OvMediaNode *node) override;
    bool takeNode(OvMediaNode *node) override;
    bool refreshNode(OvMediaNode *node) override;
    void selectMedia(const QList<OvMediaItemBase *> &items) override;
    void setCurrentNode(OvMediaNode *node) override;
    void selectNodes(const QList<OvMediaNode *> &nodes) override;
    void clear() override;
    bool setGroup(OvMediaGroup *group, ItemFilter filter) override;
    bool dropGroupNode(OvMediaGroup *folder) override;
    OvMediaGroup *addFolder() override;
    int insertFolder() override;
    OvMediaGroup *targetGroup() const override;
    void closeMenu() override;

    // A row for a node of a pre-plan tree (the pre-plan group panel's).
    bool insertNodeRow(OvMediaNode *node, bool makeCurrent);
    void setSelectionMode(int mode);
    // The row bound to the node, or null.
    OvMediaListItemWidget *rowOf(const OvMediaNode *node) const;
    int rowCount() const { return m_rows.size(); }
    int rowKind() const { return m_rowKind; }
    QLabel *dropMark(DropMark which) const { return m_marks[which]; }
    // Where a drop at `pos` (container coordinates) lands: the row under
    // it (or null) and 0 nowhere, 1 above, 2 into, 3 below.
    int dropPositionAt(const QPoint &pos, OvMediaListItemWidget **row) const;

public slots:
    void onListItemSelected(QTreeWidgetItem *current, QTreeWidgetItem *previous);
    void onItemSelectionChangedSlot();
    void onListItemDoubleClicked(QTreeWidgetItem *item, int column);
    void onItemTextEdit(QTreeWidgetItem *item, int column, QString &name);
    void onItemExpanded(QTreeWidgetItem *item);
    void onItemCollapsed(QTreeWidgetItem *item);
    void setTreeWidgetType(int kind);
    OvMediaTreeWidget *getMediaTreeWidget() const { return m_tree; }
    void setDragAble(bool able) { m_dragAble = able; }

protected:
    void customEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    using RowPtr = std::shared_ptr<OvMediaListItemWidget>;

    OvMediaListItemWidget *createRow();
    OvMediaListItemWidget *createBoundRow(OvMediaNode *node);
    // Drops the row from the row list: the last reference, so it goes.
    void forgetRow(OvMediaListItemWidget *row);
    void fillRows(OvMediaGroup *group, const ItemFilter &filter, QTreeWidgetItem *parent);
    void clearRows();
    void showColumnsOf(int groupType);
    void restoreScrollValue();
    void watchChildOrder(OvMediaNode *node);
    void reorderChildRows(OvMediaNode *node);
    void selectNeighbourRow(OvMediaListItemWidget *row);
    void insertRowAt(OvMediaListItemWidget *row, QTreeWidgetItem *parent, int index);
    void takeRowOut(OvMediaListItemWidget *row);
    void expandAsUnfolded(OvMediaListItemWidget *row);
    void runRowCommand(const OvMediaNode *node, int command);
    bool isOwnDrag(const QStringList &formats) const;
    QRect rowRectInContainer(QTreeWidgetItem *item) const;
    void placeDropMarks(QTreeWidgetItem *item, const QRect &rect, bool isFolder, const QPoint &pos);
    void hideDropMarks();
    void dropRows(const QPoint &pos);
    void dropFiles(const QPoint &pos, const QList<QUrl> &urls);
    void restoreSelection(const QList<QPointer<OvMediaListItemWidget>> &rows, int scrollValue);
    void showRowMenu(OvMediaListItemWidget *row, const QPoint &globalPos);
    void showBlankMenu(const QPoint &globalPos);
    void renameRefused(OvMediaListItemWidget *row);
    void openPrePlan(OvMediaItemBase *prePlan);
    bool holdsRow(const OvMediaListItemWidget *row) const;

    OvMediaTreeWidget *m_tree = nullptr;
    // The never-shown parent of the rows' widget parts, so that thousands of
    // them are no siblings the tree's painting has to look past.
    QWidget *m_rowHolder = nullptr;
    QLabel *m_marks[4] = {};
    QMutex m_rowMutex;
    // The owner of the rows, and the index from node to row with its way
    // back (a row's node may be gone by the time the row goes).
    QHash<const OvMediaListItemWidget *, RowPtr> m_rows;
    QMultiHash<const OvMediaNode *, OvMediaListItemWidget *> m_rowIndex;
    QHash<const OvMediaListItemWidget *, const OvMediaNode *> m_rowKeys;
    QHash<const OvMediaNode *, QMetaObject::Connection> m_orderWatch;
    QPointer<OvDynamicMenu> m_blankMenu;
    bool m_firstShow = true;
    int m_dragScrollValue = 0;
    int m_rowKind = MediaRows;
    bool m_dragAble = true;
};
