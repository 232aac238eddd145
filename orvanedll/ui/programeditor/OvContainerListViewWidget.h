#pragma once
// The page of the program library: a list of folders (each an
// OvProgramListItemWidget with rows of its items), the current folder that
// is the media manager's active group, the keyboard shortcuts, the
// clipboard of cut and copied ids, and the drag and drop ("ovprogramlib")
// by which folders and rows are reordered and moved between folders.
#include "ui/programeditor/OvContainerWidgetBase.h"

#include <QHash>
#include <QMap>
#include <QMutex>
#include <QPoint>
#include <QStringList>

class OvContainerList;
class OvProgramLibItemWidget;
class OvProgramListItemWidget;
class OvProgreamListDispItem;
class QHBoxLayout;
class QLabel;
class QListWidgetItem;

class OvContainerListViewWidget : public OvContainerWidgetBase
{
    Q_OBJECT
public:
    static constexpr int projectOpenedMessage = 1158;
    static constexpr int narrowestFolder = 395;
    enum DropPosition : int { NoDrop = 0, Before = 1, Into = 2, After = 3 };

    explicit OvContainerListViewWidget(QWidget *parent = nullptr);
    ~OvContainerListViewWidget() override;

    void addFolder(OvMediaGroup *folder) override;
    void removeFolder(OvMediaGroup *folder) override;
    void addMediaNode(OvMediaNode *item) override;
    void removeMediaNode(OvMediaNode *item, bool lock) override;
    OvMediaGroup *currentFolder() const override { return m_currentFolder; }

    // Selected folders (their heads were clicked), then the rows of every
    // selected entry, folder by folder in list order.
    QList<OvProgramLibItemWidget *> selectedItemWidgets() const;
    QList<OvProgramListItemWidget *> folderWidgets() const;
    OvProgramListItemWidget *folderWidgetOf(const OvMediaGroup *folder) const;
    // The folder widget of an entry of the folder list (null for none).
    OvProgramListItemWidget *folderWidgetAt(const QListWidgetItem *entry) const;
    OvContainerList *folderList() const { return m_list; }

    void setClipboard(int mode, const QStringList &ids) { m_clipboard.insert(mode, ids); }
    QMap<int, QStringList> clipboard() const { return m_clipboard; }
    void clearClipboard() { m_clipboard.clear(); }

    // Makes the lists, entries and rows of the folders that stand in view
    // (and a few rows above and below it), and puts those folders first in
    // the pointer's search: folders out of view wait with all three.
    void makeShownRows();
    // The same on the next turn of the event loop, once for many calls.
    void makeShownRowsSoon();

    // Runs the command of the page's shortcut (by its name).
    void runShortcut(const QString &name);
    void openSelectedPrePlan();

    // Every pre-plan shown in use on the real or the pre-edit stage (and the
    // pre-plans up its clone chain) tells its rows to show their buttons
    // again, as after a switch of the work mode.
    static void announceInUsePrePlans();

    // The drop state, as the last drag move left it.
    QString dropTargetId() const { return m_dropTargetId; }
    bool dropTargetIsFolder() const { return m_dropTargetIsFolder; }
    int dropPosition() const { return m_dropPosition; }
    QLabel *mark(int index) const { return m_marks[index]; }
    QWidget *overlay() const { return m_overlay; }
    // Where the marks go for a target rectangle (page coordinates): a box
    // around it, or the line before or after it for the point.
    void showInsertMarks(const QRect &rect, bool whole, const QPoint &point);
    static int insertPosition(const QRect &rect, const QPoint &point);

protected:
    void customEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void registerShortcuts();
    void onCurrentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);
    // Every folder's title, and the row names of the folders from that
    // position in the library on.
    void refreshNames(int fromFolder = 0);
    void syncFolders();
    void startDrag();
    bool targetFolderHead(QDragMoveEvent *event, OvProgramListItemWidget *folder, const QRect &head, int kinds);
    bool targetRow(QDragMoveEvent *event, OvProgramListItemWidget *folder, int kinds);
    void setDropTarget(const QString &id, QListWidgetItem *item, bool isFolder);
    void clearDropState();
    void hideMarks();
    void moveDropped(const QStringList &ids);

    QList<OvProgramListItemWidget *> m_folders;
    // Each entry's folder widget, which the list shows over the entry only
    // once the entry first comes into view: the folders out of view are
    // neither shown nor laid out.
    QHash<const QListWidgetItem *, OvProgramListItemWidget *> m_folderOfEntry;
    QHBoxLayout *m_layout = nullptr;
    QPointer<OvMediaGroup> m_currentFolder;
    OvContainerList *m_list = nullptr;
    QPoint m_pressPoint;
    mutable QMutex m_folderLock;
    QLabel *m_marks[4] = {};
    QWidget *m_overlay = nullptr;
    QString m_dropTargetId;
    QListWidgetItem *m_dropTargetItem = nullptr;
    bool m_dropTargetIsFolder = false;
    int m_dropPosition = NoDrop;
    QMap<QString, QListWidgetItem *> m_draggedItems;
    QMap<int, QStringList> m_clipboard;
    bool m_rowsDue = false;
};
