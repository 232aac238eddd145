#pragma once
// The rows of one time-code sequence's page. The panel builds the rows and
// replaces them whole; none of the operations signals: the caller resets
// the model afterwards and the views repaint.
#include "control/external/TimecodePrePlanListItem__.h"

#include <QAbstractListModel>
#include <QList>

class OvTimecodePrePlanOrderListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit OvTimecodePrePlanOrderListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    // A copy of the row for the display role, else nothing.
    QVariant data(const QModelIndex &index, int role) const override;

    void setItems(const QList<TimecodePrePlanListItem__> &items);
    const QList<TimecodePrePlanListItem__> &items() const { return m_items; }
    // Marks only that row; an index out of range changes nothing.
    void setModelPlayingIndex(int index);
    void clearPlaying();
    // The first marked row, or an empty row.
    TimecodePrePlanListItem__ playingItem() const;
    // Marks the first row with the same name and time text.
    void markPlaying(const TimecodePrePlanListItem__ &item);

    // Begin and end of a model reset, for callers that changed the rows.
    void reset();

private:
    QList<TimecodePrePlanListItem__> m_items;
};
