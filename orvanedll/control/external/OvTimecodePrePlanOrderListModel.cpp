#include "control/external/OvTimecodePrePlanOrderListModel.h"

#include "logging/OvLogging.h"

OvTimecodePrePlanOrderListModel::OvTimecodePrePlanOrderListModel(QObject *parent) : QAbstractListModel(parent)
{
    static const int registered = qRegisterMetaType<TimecodePrePlanListItem__>("TimecodePrePlanListItem");
    Q_UNUSED(registered)
}

int OvTimecodePrePlanOrderListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_items.size();
}

int OvTimecodePrePlanOrderListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant OvTimecodePrePlanOrderListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole || index.row() >= m_items.size())
        return {};
    return QVariant::fromValue(m_items.at(index.row()));
}

void OvTimecodePrePlanOrderListModel::setItems(const QList<TimecodePrePlanListItem__> &items)
{
    if (&items == &m_items)
        return;
    m_items = items;
}

void OvTimecodePrePlanOrderListModel::setModelPlayingIndex(int index)
{
    if (index < 0 || index >= m_items.size()) {
        qCDebug(lcOrvane) << "OvTimecodePrePlanOrderListModel::setModelPlayingIndex -> invalid index:" << index;
        return;
    }
    for (int row = 0; row < m_items.size(); ++row)
        m_items[row].playing = row == index;
}

void OvTimecodePrePlanOrderListModel::clearPlaying()
{
    for (TimecodePrePlanListItem__ &item : m_items)
        item.playing = false;
}

TimecodePrePlanListItem__ OvTimecodePrePlanOrderListModel::playingItem() const
{
    for (const TimecodePrePlanListItem__ &item : m_items) {
        if (item.playing)
            return item;
    }
    return {};
}

void OvTimecodePrePlanOrderListModel::markPlaying(const TimecodePrePlanListItem__ &item)
{
    for (TimecodePrePlanListItem__ &row : m_items) {
        if (row.name == item.name && row.timeText == item.timeText) {
            row.playing = true;
            return;
        }
    }
}

void OvTimecodePrePlanOrderListModel::reset()
{
    beginResetModel();
    endResetModel();
}
