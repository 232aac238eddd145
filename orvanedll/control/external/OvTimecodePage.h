#pragma once
// One time-code sequence's page in the tool box: the model of its rows,
// and the list view that shows them, made when the page is first set
// visible (also while its window is not, so that a picture of the panel
// shows the page).
// A project holds a page per sequence and shows one of them at a time; a
// list view for each would cost more to build than all the rows.
#include "control/external/TimecodePrePlanListItem__.h"

#include <QList>
#include <QWidget>

class QListView;
class OvTimecodePrePlanOrderListModel;

class OvTimecodePage : public QWidget
{
    Q_OBJECT
public:
    OvTimecodePage(const QList<TimecodePrePlanListItem__> &rows, int rowHeight, QWidget *parent = nullptr);

    OvTimecodePrePlanOrderListModel *model() const { return m_model; }
    // Null until the page is first set visible.
    QListView *view() const { return m_view; }
    // The rows replaced; the page's height follows their count.
    void setRows(const QList<TimecodePrePlanListItem__> &rows);
    void setVisible(bool visible) override;
    // The list view's, as the page shows nothing else; a hidden page
    // takes no room.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void makeView();

    int m_rowHeight;
    OvTimecodePrePlanOrderListModel *m_model = nullptr;
    QListView *m_view = nullptr;
};
