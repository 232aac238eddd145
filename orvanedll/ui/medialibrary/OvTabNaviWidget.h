#pragma once
// A tab bar over group pages with an add button at its right end: the
// media library panel's navigation in its tab-bar mode, and the program
// library's. Each tab carries a group's name and stands for one page, which
// the bar owns from then on. Groups are found again by their name, which is
// unique among the top-level groups. Main thread only.
#include <QMap>
#include <QPointer>
#include <QVector>
#include <QWidget>

class OvMediaGroup;
class QTabBar;
namespace OvUILIB {
class OvToolButton;
}

class OvTabNaviWidget : public QWidget
{
    Q_OBJECT
public:
    // The add button takes this many pixels at the bar's right end.
    static constexpr int addButtonWidth = 26;

    explicit OvTabNaviWidget(QWidget *parent = nullptr);
    ~OvTabNaviWidget() override;

    void addTab(OvMediaGroup *group, QWidget *page);
    // Removes every tab without a signal; the pages stay with the bar.
    void clear();
    int currentIndex() const;
    int count() const;
    QWidget *page(int index) const;
    QWidget *pageOfGroup(OvMediaGroup *group) const;
    OvMediaGroup *groupAt(int index) const;
    // Removes the group's tab and deletes its page.
    void removeTab(OvMediaGroup *group);
    // Removes the group's tab and hands its page back (null without a tab).
    QWidget *takeTab(OvMediaGroup *group);
    void setAddButtonEnabled(bool on);
    void setCurrentIndex(int index);
    void setCurrentTab(const QString &text);
    QString tabText(int index) const;

    QTabBar *tabBar() const { return m_tabBar; }
    OvUILIB::OvToolButton *addButton() const { return m_addButton; }

signals:
    void currentTabChanged(int index);
    void currentGroupChanged(OvMediaGroup *pGroup);
    void addBtnClicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void onTabChanged(int index);
    int indexOfText(const QString &text) const;

    QTabBar *m_tabBar = nullptr;
    OvUILIB::OvToolButton *m_addButton = nullptr;
    QVector<QPointer<QWidget>> m_pages;
    QMap<QString, QPointer<OvMediaGroup>> m_groupsByName;
};
