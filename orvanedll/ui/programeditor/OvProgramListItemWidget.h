#pragma once
// A folder of the program library's page: a head (open/close button, the
// folder's number and name, a name editor) above an inner list whose
// entries carry the rows of the folder's items. It keeps the rows in step
// with the folder, handles clicks and selection across folders, renames the
// folder and opens the library's two context menus (folder commands on the
// head, item commands on the rows).
#include "ui/programeditor/OvProgramLibItemWidget.h"

#include <QHash>
#include <QMutex>
#include <QStringList>

class OvContainerList;
class OvLineEdit;
class OvMediaItemBase;
class OvMediaNode;
class OvProgramLibRowDelegate;
class OvProgreamListDispItem;
namespace OvUILIB {
class OvToolButton;
}
using OvUILIB::OvToolButton;
class QLabel;
class QListWidget;
class QListWidgetItem;

class OvProgramListItemWidget : public OvProgramLibItemWidget
{
    Q_OBJECT
public:
    static constexpr int headHeight = 32;

    OvProgramListItemWidget(QListWidget *outerList, QListWidgetItem *outerEntry, QWidget *page);
    ~OvProgramListItemWidget() override;

    void setGroup(OvMediaGroup *folder) override;
    void beginRename() override;
    // The rows of the inner list's selected entries.
    QList<OvProgramLibItemWidget *> selectedItemWidgets() const override;

    void addRow(OvMediaNode *item);
    void removeRow(OvMediaNode *item);
    void setExpanded(bool open);
    bool isExpanded() const { return m_open; }
    void refreshTitle();
    void refreshRowNames();
    // Brings the rows in line with the folder's items after a batched change.
    void syncRows();

    // The folder itself is selected (its head was clicked).
    bool isFolderSelected() const { return m_folderSelected; }
    void setFolderSelected(bool selected) { m_folderSelected = selected; }
    QListWidgetItem *outerEntry() const { return m_outerEntry; }
    // Deselects the selected rows but the kept entry's (none for null).
    void deselectRowsExcept(QListWidgetItem *kept);
    // The inner list, with the entries of every item made.
    OvContainerList *innerList() const;
    QFrame *head() const { return m_head; }
    QLabel *nameLabel() const { return m_name; }
    // The head's name editor, made on the first rename.
    OvLineEdit *nameEditor();
    OvToolButton *openButton() const { return m_icon; }
    // Every item's row, in the list's order; rows not made yet are made.
    QList<OvProgreamListDispItem *> rows() const;
    // The rows made so far: a row is made when it comes into view or is
    // asked for, so a large library makes only the rows it shows.
    QList<OvProgreamListDispItem *> madeRows() const { return m_rows; }
    int rowCount() const;
    // The entries made so far (the others wait until the folder is in view).
    int madeEntryCount() const;
    // The entry's row when it was made, else null.
    OvProgreamListDispItem *madeRowOf(QListWidgetItem *entry) const { return m_rowOfEntry.value(entry); }
    // The entry's row, made when it was not yet.
    OvProgreamListDispItem *rowOf(QListWidgetItem *entry) const;
    // Makes the rows of the entries that stand between the two heights,
    // counted from the folder's top.
    void makeRowsBetween(int top, int bottom);
    // The inner list's row (entry number) under a point of its viewport, or
    // -1; cheap enough for every pointer move.
    int entryRowAt(const QPoint &point) const;
    // The place of the inner list's row in its viewport, found as cheaply.
    QRect entryRect(int row) const;
    // The row of the inner list's current entry, or null.
    OvProgreamListDispItem *currentRow() const;

    // The four functions of the two context menus.
    bool menuEnabled(int id) const;
    bool headMenuVisibled(int id) const;
    bool listMenuVisibled(int id) const;
    bool menuChecked(int id) const;
    void headMenuFunc(int id);
    void listMenuFunc(int id);
    // Builds and runs the head's or the rows' menu at the point.
    void runMenu(const QPoint &globalPoint, bool onHead);

public slots:
    void onCurrentRowChanged(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void onRowClicked(QListWidgetItem *entry);
    void commitRename();
    void expandSoon();
    bool headEvent(QEvent *event);
    bool paintHead();
    int selectedRowCount() const;
    QList<OvProgramListItemWidget *> outerFolders() const;

    OvProgreamListDispItem *makeRow(QListWidgetItem *entry) const;
    // The rows' list, made when first wanted.
    OvContainerList *list() const;
    QList<QListWidgetItem *> selectedEntries() const;
    // The hidden parent of the rows' forms.
    QWidget *rowStore() const;
    void countHiddenEntries();
    // Makes the entries of the items still waiting for theirs.
    void makeEntries() const;
    void makeEntry(OvMediaItemBase *item);
    QListWidgetItem *entryOf(const OvMediaNode *item) const;

    mutable QMutex m_rowLock;
    QListWidget *m_outerList = nullptr;
    QListWidgetItem *m_outerEntry = nullptr;
    bool m_open = false;
    bool m_expandDue = false;
    mutable QList<OvProgreamListDispItem *> m_rows;
    mutable QHash<QListWidgetItem *, OvProgreamListDispItem *> m_rowOfEntry;
    mutable OvProgramLibRowDelegate *m_rowPainter = nullptr;
    mutable QWidget *m_rowStore = nullptr;
    int m_hiddenEntries = 0;
    // Ids of the items whose entries are not made yet.
    mutable QStringList m_pendingIds;
    bool m_hover = false;
    bool m_folderSelected = false;
    QFrame *m_head = nullptr;
    OvToolButton *m_icon = nullptr;
    OvLineEdit *m_editor = nullptr;
    QLabel *m_name = nullptr;
    mutable OvContainerList *m_list = nullptr;
};
