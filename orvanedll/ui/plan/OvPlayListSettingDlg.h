#pragma once
// The body in which the operator composes a play list: its name, two
// list-wide flags and, in play order, videos and pictures of the media
// library, each with its play length (a duration, or for videos a play
// count) and its enter and leave transitions. It reads the library and
// returns an st_PlayListParam; it changes nothing itself. Transition lengths
// together never exceed the whole seconds of the row's duration. An entry
// whose media item is gone shows red as "未知" and is left out of the result.
#include "dialogs/OvDialogContentBase.h"

class OvMediaGroup;
class OvMediaItemBase;
class OvPlayListEditTreeWidget;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTimeEdit;
class QTreeWidget;
class QTreeWidgetItem;
struct st_PlayListParam;

class OvPlayListSettingDlg : public OvDialogContentBase
{
    Q_OBJECT
public:
    static constexpr qint64 defaultDurationMs = 60000;
    static constexpr int effectCount = 16;

    explicit OvPlayListSettingDlg(QWidget *parent = nullptr);

    // param: an OvPlayListMediaItem * or null.
    void setParam(void *param) override;
    // result: an st_PlayListParam *.
    void getParam(void *result) override;

    bool isMatchingSystemTime() const { return m_matchingSystemTime; }

    // The play rows' values, as the editor keeps them.
    struct RowValues
    {
        QString guid;
        bool picture = false;
        int playTimeType = 1;
        int times = 1;
        qint64 durationMs = defaultDurationMs;
        int enterEffect = 1;
        int leaveEffect = 0;
        double enterSeconds = 0.5;
        double leaveSeconds = 0.5;
    };
    RowValues rowValues(int row) const;
    QTreeWidget *mediaTree() const { return m_mediaTree; }
    QTreeWidget *playTree() const;
    QFrame *editorFrame() const { return m_editor; }
    QLineEdit *nameEdit() const { return m_name; }

    // The controls of one editor page (0 videos, 1 pictures).
    struct PageControls
    {
        QTimeEdit *duration = nullptr;
        QComboBox *enter = nullptr;
        QComboBox *leave = nullptr;
        QDoubleSpinBox *enterLength = nullptr;
        QDoubleSpinBox *leaveLength = nullptr;
        QLabel *name = nullptr;
    };
    const PageControls &page(int index) const { return m_pages[index]; }
    QRadioButton *byCountButton() const { return m_byCount; }
    QRadioButton *byDurationButton() const { return m_byDuration; }
    QSpinBox *timesBox() const { return m_times; }
    QCheckBox *samePlayTimeBox() const { return m_samePlayTime; }
    QCheckBox *matchingSystemTimeBox() const { return m_matching; }
    QStackedWidget *pages() const { return m_stack; }

    void fillMediaTree();
    void insertGroupChildren(OvMediaGroup *group, QTreeWidgetItem *under);
    void appendMediaItem(OvMediaItemBase *item);
    void showEntry(QTreeWidgetItem *row);

public Q_SLOTS:
    void onMoveToRight();
    void onMediaTreeItemDoubleClicked(QTreeWidgetItem *item, int column);
    void onMoveToLeft();
    void onMoveUp();
    void onMoveDown();
    void onNameEdit(const QString &text);
    void onPlayTreeItemClicked(QTreeWidgetItem *item, int column);
    void onItemSelectionChanged();
    void onChkMatchingSystemTime(bool on);
    void onUpdateCurrentItemData();
    void onUseSamePlayTime();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildForm();
    QWidget *buildEditorPage(int index);
    void connectEditor();
    void addMediaTreeItem(OvMediaItemBase *item, QTreeWidgetItem *under);
    void appendEntry(const void *entry);
    QTreeWidgetItem *newPlayRow(OvMediaItemBase *item, const QString &guid);
    void setRowValues(QTreeWidgetItem *row, const RowValues &values);
    RowValues valuesOf(const QTreeWidgetItem *row) const;
    void setAmountText(QTreeWidgetItem *row, const RowValues &values);
    void storeEditor(QObject *changed);
    void propagateSamePlayTime(QTreeWidgetItem *from);
    void blockEditor(bool blocked);
    void moveCurrent(int by);

    QLineEdit *m_name = nullptr;
    QLabel *m_tip = nullptr;
    QCheckBox *m_matching = nullptr;
    QTreeWidget *m_mediaTree = nullptr;
    OvPlayListEditTreeWidget *m_playTree = nullptr;
    QFrame *m_editor = nullptr;
    QStackedWidget *m_stack = nullptr;
    QRadioButton *m_byCount = nullptr;
    QRadioButton *m_byDuration = nullptr;
    QSpinBox *m_times = nullptr;
    QCheckBox *m_samePlayTime = nullptr;
    PageControls m_pages[2];
    bool m_matchingSystemTime = false;
};
