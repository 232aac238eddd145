#include "features/lottery/OvLotteryComboBoxModel.h"

OvLotteryComboBoxModel::OvLotteryComboBoxModel(QObject *parent) : OvLotteryListModel(1, parent) {}

void OvLotteryComboBoxModel::setPrizes(const QVector<st_LotterySetting::Prize> &prizes)
{
    beginResetModel();
    m_prizes = prizes;
    endResetModel();
}

void OvLotteryComboBoxModel::updatePrizes(const QVector<st_LotterySetting::Prize> &prizes)
{
    bool sameNames = prizes.size() == m_prizes.size();
    for (int i = 0; sameNames && i < prizes.size(); ++i)
        sameNames = prizes.at(i).name == m_prizes.at(i).name;
    if (!sameNames) {
        setPrizes(prizes);
        return;
    }
    m_prizes = prizes;
    if (!m_prizes.isEmpty())
        emit dataChanged(index(0, 0), index(m_prizes.size() - 1, 0));
}

int OvLotteryComboBoxModel::rowOf(const QString &name) const
{
    for (int row = 0; row < m_prizes.size(); ++row)
        if (m_prizes.at(row).name == name)
            return row;
    return -1;
}

QVariant OvLotteryComboBoxModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_prizes.size())
        return QVariant();
    const st_LotterySetting::Prize &prize = m_prizes.at(index.row());
    const int remaining = prize.total - prize.drawn;
    switch (role) {
    case Qt::DisplayRole:
        return prize.name + tr("[剩余%1名]").arg(remaining);
    case NameRole:
        return prize.name;
    case RemainingRole:
        return remaining;
    default:
        return QVariant();
    }
}
