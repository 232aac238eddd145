#pragma once
// A folder of the program library's page. The page shows every folder in
// its one list: the folder's head entry (open/close arrow, the folder's
// number and name) and below it one entry per item, each painted by the
// page's delegate. The folder's form (head, arrow, name) is never shown: it
// holds what the head paints, as a row's form holds what the row paints.
// The folder keeps its entries in step with the folder's items, handles
// clicks and selection across folders, renames the folder (an editor over
// the painted name, made only while renaming) and opens the library's two
// context menus (folder commands on the head, item commands on the rows).
#include "ui/programeditor/OvProgramLibItemWidget.h"

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QPointer>
#include <QStringList>
#include <QVector>

class OvContainerList;
class OvLineEdit;
class OvMediaItemBase;
class OvMediaNode;
class OvProgreamListDispItem;
namespace OvUILIB {
class OvToolButton;
}
using OvUILIB::OvToolButton;
class QLabel;
class QListWidgetItem;
class QPainter;

class OvProgramListItemWidget : public OvProgramLibItemWidget
{
    Q_OBJECT
public:
    static constexpr int headHeight = 32;
    // The open head stands this much above its first row (the folder's
    // ground shows through).
    static constexpr int headGap = 2;

    // The folder's head entry is made here and inserted by the page; the
    // form lives below formParent, never shown.
    OvProgramListItemWidget(OvContainerList *pageList, QWidget *page, QWidget *formParent);
    ~OvProgramListItemWidget() override;

    void setGroup(OvMediaGroup *folder) override;
    void beginRename() override;
    // The selected rows of this folder, in list order.
    QList<OvProgramLibItemWidget *> selectedItemWidgets() const override;

    // Deletes the rows and takes the head and row entries off the page's
    // list at once (the folder itself may go later).
    void releaseEntries();

    void addRow(OvMediaNode *item);
    void removeRow(OvMediaNode *item);
    void setExpanded(bool open);
    bool isExpanded() const { return m_open; }
    void refreshTitle();
    void refreshRowNames();
    // Brings the rows in line with the folder's items after a batched change.
    void syncRows();

    // The folder itself is selected: its head entry is, and none of its
    // rows (a row clicked with the head selected takes the selection).
    bool isFolderSelected() const;
    void setFolderSelected(bool selected);
    // The head's entry in the page's list.
    QListWidgetItem *outerEntry() const { return m_headEntry; }
    // Deselects the selected rows but the kept entry's (none for null).
    void deselectRowsExcept(QListWidgetItem *kept);
    // The page's list, which shows the head and the rows.
    OvContainerList *pageList() const { return m_pageList; }
    // The head's and the whole folder's place in the list's viewport.
    QRect headRect() const;
    QRect folderRect() const;
    // Where the arrow and the name (and its editor) stand in a head painted
    // at headRect.
    static QRect arrowRect(const QRect &headRect);
    static QRect nameRect(const QRect &headRect);
    // The head's never shown form and its parts.
    QFrame *head() const { return m_head; }
    QLabel *nameLabel() const { return m_name; }
    // The head's name editor over the painted name; made by beginRename (or
    // when asked for) and gone again once the rename is committed.
    OvLineEdit *nameEditor();
    OvToolButton *openButton() const { return m_icon; }
    // Every item's row, in the list's order; rows not made yet are made.
    QList<OvProgreamListDispItem *> rows() const;
    // The rows made so far: a row's form is made when its entry is first
    // painted or the row is asked for, so a large library makes only the
    // rows it shows.
    QList<OvProgreamListDispItem *> madeRows() const { return m_rows; }
    int rowCount() const { return m_entries.size(); }
    // The folder's row entries, in order.
    const QVector<QListWidgetItem *> &rowEntries() const { return m_entries; }
    // The entry's row when it was made, else null.
    OvProgreamListDispItem *madeRowOf(QListWidgetItem *entry) const { return m_rowOfEntry.value(entry); }
    // The entry's row, made when it was not yet.
    OvProgreamListDispItem *rowOf(QListWidgetItem *entry) const;
    // The row of the list's current entry when it is one of this folder's.
    OvProgreamListDispItem *currentRow() const;

    // Paints the head into rect: the ground (lit while hovered or
    // selected), the arrow in its state and the number and name.
    void paintHead(QPainter &painter, const QRect &rect, bool hovered, bool arrowHovered) const;
    // The page's list events on the head: a press on the arrow opens or
    // closes the folder and is the arrow's alone; a press elsewhere makes
    // the folder current; a double click opens or closes it.
    bool headPressed(const QPoint &point, bool doubleClick);
    void onRowClicked(QListWidgetItem *entry);

    // The four functions of the two context menus.
    bool menuEnabled(int id) const;
    bool headMenuVisibled(int id) const;
    bool listMenuVisibled(int id) const;
    bool menuChecked(int id) const;
    void headMenuFunc(int id);
    void listMenuFunc(int id);
    // Builds and runs the head's or the rows' menu at the point.
    void runMenu(const QPoint &globalPoint, bool onHead);

private:
    void buildForm();
    void commitRename();
    int selectedRowCount() const;
    QList<OvProgramListItemWidget *> outerFolders() const;
    void toggleOpen();
    // Hides the row entries of a closed folder and of items not visible.
    void applyRowVisibility();
    void refreshHeadEntry();
    void updateHead() const;

    OvProgreamListDispItem *makeRow(QListWidgetItem *entry) const;
    QList<QListWidgetItem *> selectedEntries() const;
    void makeEntry(OvMediaItemBase *item);
    QListWidgetItem *entryOf(const OvMediaNode *item) const;
    void dropEntry(QListWidgetItem *entry);

    mutable QMutex m_rowLock;
    OvContainerList *m_pageList = nullptr;
    QListWidgetItem *m_headEntry = nullptr;
    bool m_open = false;
    QVector<QListWidgetItem *> m_entries;
    // Each item's entry (the item is never followed through it).
    QHash<const OvMediaNode *, QListWidgetItem *> m_entryOfItem;
    mutable QList<OvProgreamListDispItem *> m_rows;
    mutable QHash<QListWidgetItem *, OvProgreamListDispItem *> m_rowOfEntry;
    QFrame *m_head = nullptr;
    OvToolButton *m_icon = nullptr;
    QPointer<OvLineEdit> m_editor;
    QLabel *m_name = nullptr;
    QImage m_closedPicture, m_openPicture;
};
