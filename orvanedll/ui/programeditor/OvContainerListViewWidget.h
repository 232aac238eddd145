#pragma once
// The page of the program library: one list that shows every folder (an
// OvProgramListItemWidget) as its head entry followed by the entries of its
// rows, all painted by one delegate; the current folder that is the media
// manager's active group, the keyboard shortcuts, the clipboard of cut and
// copied ids, and the drag and drop ("ovprogramlib") by which folders and
// rows are reordered and moved between folders.
#include "ui/programeditor/OvContainerWidgetBase.h"

#include <QHash>
#include <QMap>
#include <QMutex>
#include <QPoint>
#include <QStringList>

class OvContainerList;
class OvProgramLibItemWidget;
class OvProgramLibRowDelegate;
class OvProgramListItemWidget;
class OvProgreamListDispItem;
class QHBoxLayout;
class QLabel;
class QItemSelection;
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
    // The folder an entry of the list belongs to, its head's or a row's
    // (null for none).
    OvProgramListItemWidget *folderWidgetAt(const QListWidgetItem *entry) const { return folderOfEntry(entry); }
    OvProgramListItemWidget *folderOfEntry(const QListWidgetItem *entry) const
    {
        return entry ? m_folderOfEntry.value(entry) : nullptr;
    }
    // The folders' entries tell the page whose they are.
    void noteEntry(const QListWidgetItem *entry, OvProgramListItemWidget *folder) { m_folderOfEntry.insert(entry, folder); }
    void forgetEntry(const QListWidgetItem *entry) { m_folderOfEntry.remove(entry); }
    // Entries were hidden or shown (the list tells no one).
    void entriesShownChanged();
    // The one list of heads and rows.
    OvContainerList *folderList() const { return m_list; }
    OvProgramLibRowDelegate *entryPainter() const { return m_painter; }

    void setClipboard(int mode, const QStringList &ids) { m_clipboard.insert(mode, ids); }
    QMap<int, QStringList> clipboard() const { return m_clipboard; }
    void clearClipboard() { m_clipboard.clear(); }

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
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void registerShortcuts();
    void keepListFirstUnderPointer();
    void onCurrentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void onEntryClicked(QListWidgetItem *entry);
    // Folders and rows are never selected together: the newest choice wins.
    void keepSelectionOfOneKind(const QItemSelection &selected);
    // The list row a folder at the library's index goes to.
    int headRowFor(int folderIndex) const;
    // Every folder's title, and the row names of the folders from that
    // position in the library on.
    void refreshNames(int fromFolder = 0);
    void syncFolders();
    void startDrag();
    bool targetFolderHead(QDragMoveEvent *event, OvProgramListItemWidget *folder, const QRect &head, int kinds);
    bool targetRow(QDragMoveEvent *event, OvProgramListItemWidget *folder, QListWidgetItem *entry, int kinds);
    void setDropTarget(const QString &id, QListWidgetItem *item, bool isFolder);
    void clearDropState();
    void hideMarks();
    void moveDropped(const QStringList &ids);

    QList<OvProgramListItemWidget *> m_folders;
    // The folder of every entry of the list, heads and rows.
    QHash<const QListWidgetItem *, OvProgramListItemWidget *> m_folderOfEntry;
    // The never shown parent of the folders' forms.
    QWidget *m_formStore = nullptr;
    OvProgramLibRowDelegate *m_painter = nullptr;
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
    bool m_sortingSelection = false;
    int m_dropPosition = NoDrop;
    QMap<QString, QListWidgetItem *> m_draggedItems;
    QMap<int, QStringList> m_clipboard;
};
