#pragma once
// The pre-plan group panel: on the left the groups of the pre-plan root,
// one row each, which the operator adds, renames, deletes and reorders and
// onto which pre-plans are dropped; on the right the media library panel
// that shows the chosen group's pre-plans. Every change of the library runs
// a command; the rows follow the library's messages and the root's
// children, so a change from undo, a peer station or another panel shows
// here too.
//
// Layout G (flag false) is the full group manager; layout Y (flag true)
// shows a header bar and the library only. The panel has its own library
// panel, which takes only pre-plan groups and pre-plans, and tells it which
// group pages to make, show and remove.
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class OvMediaGroup;
class OvMediaItemBase;
class OvMediaLibWidget;
class OvPrePlanMediaItem;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QListWidgetItem;
class QSplitter;
class QVBoxLayout;
namespace OvUILIB {
class OvOrderListWidget;
class OvToolButton;
}

class OvPrePlanGroupWidget : public QWidget
{
    Q_OBJECT
public:
    enum Message {
        ProjectOpened = 1158,
        ProjectClosing = 1159,
        PrePlanOpened = 1701,
        SelectGroupRow = 1704,
        GroupRowChanged = 1705,
        PrePlansMoved = 1706,
        GroupCreated = 1606,
        GroupRemoving = 1607,
        GroupRenamed = 1611,
        LocateItems = 1612,
        NaviSettingChanged = 1712,
    };
    enum MenuCommand { DeleteGroupMenu = 1381, RenameGroupMenu = 1382 };
    enum Placement { Before = 1, Into = 2, After = 3 };
    static constexpr int prePlanGroupType = 8;
    static constexpr int prePlanMediaType = 0x20000;
    static constexpr int nameLength = 60;
    static constexpr int shownNameLength = 30;

    explicit OvPrePlanGroupWidget(QWidget *parent = nullptr, bool layout4Y = false);
    ~OvPrePlanGroupWidget() override;

    // The library panel shown on the right.
    OvMediaLibWidget *prePlanWidget() const { return mediaLib; }
    OvMediaLibWidget *getMediaLibWidget() const { return mediaLib; }

    void addGroup(OvMediaGroup *group);
    void setGroupName(const QString &name, int row);
    QString uniqueName() const;
    int getGroupIndex(const QString &name) const;
    QString getGroupName(int index) const;
    int getCurPrePlanType() const;
    void setGroupViewMode(int mode);
    void movePrePlanToGroup(OvMediaItemBase *item, const QList<OvPrePlanMediaItem *> &prePlans,
                            const QString &groupName);
    void moveGroup(int from, int to);
    bool menuVisibled(int id);
    bool menuExec(int id);
    void movePrePlans(OvMediaGroup *, const QList<OvMediaItemBase *> &, int, int) {}
    void setSelectedItem(const QList<OvMediaItemBase *> &) {}

    OvMediaGroup *currentGroup() const { return m_currentGroup; }
    // The row a pre-plan drag is over (painted lit), -1 when none.
    int dropRow() const { return m_dropRow; }
    // The row of the group that holds the pre-plan opened last (it carries
    // the marker), -1 when none or when that is the main KV group.
    int openedPrePlanRow() const;
    OvUILIB::OvOrderListWidget *groupList() const { return listWidget; }
    bool isLayoutY() const { return m_layout4Y; }
    // The pre-plan root: the first top-level group of type 8.
    static OvMediaGroup *prePlanRoot();
    static QString mainKvName();
    // Whether the text names the main KV group: its translated name or the
    // name the group carries.
    bool isMainKvName(const QString &text) const;
    // The rename commit's name for a typed text: trimmed, unique among the
    // rows (text_1, text_2, ...), never the main KV group's name; empty when
    // nothing is to change.
    QString renamedName(const QString &typed, int row) const;

protected:
    void customEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_addGroup_clicked();
    void on_listWidget_currentRowChanged(int row);
    void itemPosChanged(int from, int to);

private:
    void setupUi();
    void retranslateUi();
    void initControls4G();
    void initControls4Y();
    void installRowDelegate();
    void rebuildList();
    void addGroupPage(OvMediaGroup *group);
    void followRoot(OvMediaGroup *root);
    void onProjectOpened();
    void onGroupRemoving(OvMediaGroup *group);
    bool concernsPanel(const OvMediaGroup *group) const;
    bool hasMainKvGroup() const;
    OvMediaGroup *groupAtRow(int row) const;
    QListWidgetItem *makeRow(const QString &name) const;
    bool dragMoveAccepted(const class QDropEvent *event);
    void dropPrePlans(class QDropEvent *event);
    void paintStrip(QWidget *strip);
    void deleteCurrentGroup();
    void renameCurrentRow();
    void runRename(OvMediaGroup *group, const QString &name);
    void runMove(const QStringList &guids, const QString &target, int placement);

    bool m_layout4Y = false;
    QPointer<OvMediaGroup> m_currentGroup;
    QPointer<OvMediaGroup> m_root;
    QPointer<OvPrePlanMediaItem> m_openedPrePlan;
    int m_dropRow = -1;
    QPixmap m_pattern;

public:
    // The form's objects, by their object names.
    QVBoxLayout *verticalLayout_3 = nullptr;
    QFrame *frame_2 = nullptr;
    QGridLayout *gridLayout = nullptr;
    QLabel *label = nullptr;
    QWidget *widget_2 = nullptr;
    QHBoxLayout *horizontalLayout_5 = nullptr;
    QSplitter *splitter = nullptr;
    QWidget *naviWidget = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QWidget *leftWidget = nullptr;
    QFrame *frame_3 = nullptr;
    QWidget *rightWidget = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QHBoxLayout *horizontalLayout_4 = nullptr;
    OvUILIB::OvToolButton *addGroupButton = nullptr;
    QLabel *label_2 = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    OvUILIB::OvOrderListWidget *listWidget = nullptr;
    OvMediaLibWidget *mediaLib = nullptr;
};
