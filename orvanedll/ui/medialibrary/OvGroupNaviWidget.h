#pragma once
// The media library panel's vertical tab bar: one tab per top-level media
// group, an add button above and scroll buttons around the list. The panel
// adds and removes tabs; the bar marks the current one, announces it, and
// its list's rows can be dragged into a new order.
#include <QMutex>
#include <QPixmap>
#include <QWidget>

#include <functional>

class OvGroupNaviItem;
class OvListWidget;
class OvMediaGroup;
class QLabel;
class QScrollBar;
namespace OvUILIB { class OvToolButton; }

class OvGroupNaviWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int iconCount = 10;

    explicit OvGroupNaviWidget(QWidget *parent = nullptr);
    ~OvGroupNaviWidget() override;

    void setCommandHandler(std::function<void(int)> handler) { m_command = std::move(handler); }

    OvGroupNaviItem *addTab(OvMediaGroup *group);
    void removeTab(const QString &name);
    QString currentGroupName() const;
    QString tabName(int row) const;
    OvMediaGroup *groupAt(int row) const;
    void selectTabByName(const QString &name);
    // Tabs of peers' groups may share a name with one of this station's:
    // the group's own tab, whatever its name. False when it has none.
    bool selectTabOf(const OvMediaGroup *group);
    void selectTab(int index);
    void clearCurrentTab() { m_current = nullptr; }
    OvGroupNaviItem *currentTab() const { return m_current; }
    void highlightTab(OvGroupNaviItem *tab, bool announce);
    QList<OvGroupNaviItem *> tabs() const;
    OvListWidget *listWidget() const { return m_list; }
    // The icon the next tab gets (index into icon_1 … icon_10).
    static int iconCounter();
    static QString iconPath(int index);

signals:
    void currentChanged(int row);
    void addGroupClicked();

public slots:
    void onBtnUpClicked();
    void onBtnDownClicked();
    void onCurrentItemChanged(int row);
    void onGroupSelected();
    void onAddGroup();
    void onEditName(const QString &name);
    void onSetListWidgetItemIcon(const QString &path);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildForm();
    void markCurrent(OvGroupNaviItem *tab);
    int rowOf(const OvGroupNaviItem *tab) const;

    OvUILIB::OvToolButton *m_addGroup = nullptr;
    OvUILIB::OvToolButton *m_up = nullptr;
    QLabel *m_left = nullptr;
    OvListWidget *m_list = nullptr;
    QLabel *m_right = nullptr;
    OvUILIB::OvToolButton *m_down = nullptr;
    QPixmap m_tile;
    QScrollBar *m_scrollBar = nullptr;
    mutable QMutex m_tabMutex;
    QList<OvGroupNaviItem *> m_tabs;
    OvGroupNaviItem *m_current = nullptr;
    std::function<void(int)> m_command;
};
