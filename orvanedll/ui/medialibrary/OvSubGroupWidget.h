#pragma once
// The narrow list of sub-groups beside the media library panel's pages: an
// add button, scroll buttons above and below, and entries the operator
// reorders by dragging. The panel keeps it hidden unless its owner asks for
// the sub model; nothing fills it yet. Main thread only.
#include <QWidget>

#include <functional>

class OvMediaGroup;
class OvSubGroupItem;
class QFrame;
class QScrollBar;
class QVBoxLayout;
namespace OvUILIB {
class OvOrderListWidget;
class OvToolButton;
}

class OvSubGroupWidget : public QWidget
{
    Q_OBJECT
public:
    explicit OvSubGroupWidget(QWidget *parent = nullptr);
    ~OvSubGroupWidget() override;

    // Adds an entry for the name at the end; the entry it made.
    OvSubGroupItem *addItem(const QString &name);
    void removeItemNamed(const QString &name);
    void removeRow(int row);
    void setMenuHandler(std::function<bool(int)> handler) { m_menuHandler = std::move(handler); }
    const std::function<bool(int)> &menuHandler() const { return m_menuHandler; }

    OvUILIB::OvOrderListWidget *listWidget() const { return m_list; }
    OvUILIB::OvToolButton *addButton() const { return m_btnAdd; }
    OvUILIB::OvToolButton *upButton() const { return m_btnUp; }
    OvUILIB::OvToolButton *downButton() const { return m_btnDown; }
    OvSubGroupItem *highlighted() const { return m_highlighted; }
    QScrollBar *scrollBar() const { return m_scrollBar; }

signals:
    void currentChanged(int index);
    void addGroupClicked();
    void addItems(OvMediaGroup *pGroup);
    void itemOrderChanged(int from, int to);

public slots:
    void onBtnUpClicked();
    void onBtnDownClicked();
    void onBtnAddClicked();
    void onCurrentItemChanged(int row);
    void onAddItems(OvMediaGroup *group);
    void clearItems();
    void dragEnterSlot(const QString &name);

private:
    void setupUi();
    void retranslateUi();
    OvSubGroupItem *entryAt(int row) const;
    void highlightRow(int row);

    QFrame *m_frame = nullptr;
    OvUILIB::OvToolButton *m_btnAdd = nullptr;
    OvUILIB::OvToolButton *m_btnUp = nullptr;
    OvUILIB::OvOrderListWidget *m_list = nullptr;
    OvUILIB::OvToolButton *m_btnDown = nullptr;
    QScrollBar *m_scrollBar = nullptr;
    OvSubGroupItem *m_highlighted = nullptr;
    std::function<bool(int)> m_menuHandler;
};
