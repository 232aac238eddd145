#pragma once
// The body in which the operator composes one time-code sequence: its name
// and, in play order, pre-plans of the project's pre-plan libraries, each
// with an optional time of day at which incoming time code opens it. Times
// can be filled in row order from a tab-separated UTF-8 time list
// (OvTimeCodeTimeList); the import tells how many times it took and how many
// lines it skipped. The record exchanged is st_TimeCodeSequenceStru; rows
// point at the live pre-plans, and a row whose pre-plan went meanwhile is
// left out of the result.
#include "dialogs/OvDialogContentBase.h"

class OvPrePlanMediaItem;
class OvMediaGroup;
class OvTimeCodeTimeEditWidegt;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
namespace OvUILIB { class OvToolButton; }

class OvTimeCodeListSetDlg : public OvDialogContentBase
{
    Q_OBJECT
public:
    // The previous name is the stored name of the sequence being edited
    // (empty for a new one); only the duplicate-name check reads it.
    explicit OvTimeCodeListSetDlg(const QString &previousName = QString(), QWidget *parent = nullptr);

    QLineEdit *nameEdit() const { return m_name; }
    QLabel *tipLabel() const { return m_tip; }
    QLabel *importLabel() const { return m_importTold; }
    QTreeWidget *mediaTree() const { return m_mediaTree; }
    QTreeWidget *playTree() const { return m_playTree; }
    OvTimeCodeTimeEditWidegt *timeWidgetOf(int row) const;
    OvPrePlanMediaItem *prePlanOf(int row) const;

    // record: an st_TimeCodeSequenceStru *.
    void setParam(void *param) override;
    void getParam(void *result) override;
    bool onOk() override;

    // Gives the file's times to the rows in order; false when it cannot be
    // read.
    bool importTimes(const QString &file);

public Q_SLOTS:
    void setPreviousName(const QString &name) { m_previousName = name; }
    void onMoveToRight();
    void onMediaTreeItemDoubleClicked(QTreeWidgetItem *item, int column);
    void onMoveToLeft();
    void onMoveUp();
    void onMoveDown();
    void onNameEdit(const QString &text);
    void onPlayTreeItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous);
    void onTimeItemDoubleClicked(QTreeWidgetItem *item, int column);
    void onImportClicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildLayout();
    void fillMediaTree();
    void addGroupChildren(OvMediaGroup *group, QTreeWidgetItem *under);
    void addRow(OvPrePlanMediaItem *prePlan, qint64 timeMs, int at = -1);
    void attachTimeWidget(QTreeWidgetItem *row, qint64 timeMs);
    void moveCurrent(int by);
    void refuse(const QString &text);

    QString m_previousName;
    QLineEdit *m_name = nullptr;
    QLabel *m_tip = nullptr;
    QLabel *m_importTold = nullptr;
    QTreeWidget *m_mediaTree = nullptr;
    QTreeWidget *m_playTree = nullptr;
    OvUILIB::OvToolButton *m_import = nullptr;
};
