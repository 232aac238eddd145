#pragma once
// The accordion of the time-code panel: one item per time-code sequence, a
// header button above the sequence's page. Exactly one item is current (its
// page shown, taking the free height); at most one is in use (its check box
// checked). The tool box only shows and reports: its menus ask the panel
// for dialogs, its check boxes run the command that sets the sequence in
// use on every station, whose redo calls back here.
//
// The current and the in-use index follow their items when an earlier item
// is removed; removing the item in use, the last item or all of them
// announces that none is in use.
#include "commands/OvTimecodePanelHooks.h"

#include <QList>
#include <QWidget>

class QMenu;
class QVBoxLayout;
class OvTimecodeToolBoxButton;

class OvTimecodeToolBox : public QWidget, public OvTimecodeToolBoxHooks
{
    Q_OBJECT
public:
    explicit OvTimecodeToolBox(QWidget *parent = nullptr);

    // The page becomes the tool box's child, hidden; answers the new item
    // count. The callers make an item current right after.
    int addItem(QWidget *page, const QString &title);
    void removeItem(int index) override;
    void clear();
    void setCurrentIndex(int index) override;
    void setUsefulIndex(int index) override;

    int count() const { return m_buttons.size(); }
    int currentIndex() const { return m_currentIndex; }
    int usefulIndex() const { return m_usefulIndex; }
    OvTimecodeToolBoxButton *itemButton(int index) const;
    QWidget *itemWidget(int index) const;
    QMenu *emptyAreaMenu() const { return m_emptyMenu; }
    QMenu *pageMenu() const { return m_pageMenu; }

signals:
    void addItemAction(int index);
    void deleteItemAction(int index);
    void editItemAction(int index);
    void usefulItemIndexChanged(int index);

public slots:
    void onBtnClicked(int index);
    void onCheckBoxClicked(int index, bool checked);

private:
    QMenu *makeAddMenu(int (OvTimecodeToolBox::*indexOfNew)() const);
    int firstIndex() const { return 0; }
    int afterCurrent() const { return m_currentIndex + 1; }
    void takeItemWidgets(int index);
    void announceUseful(int index);
    void showEmptyAreaMenu(const QPoint &at);

    QVBoxLayout *m_layout = nullptr;
    QList<OvTimecodeToolBoxButton *> m_buttons;
    QList<QWidget *> m_pages;
    int m_currentIndex = -1;
    int m_usefulIndex = -1;
    QMenu *m_emptyMenu = nullptr;
    QMenu *m_pageMenu = nullptr;
};
