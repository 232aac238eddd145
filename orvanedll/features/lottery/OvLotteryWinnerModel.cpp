#include "features/lottery/OvLotteryWinnerModel.h"

#include "media/st_LotterySetting.h"

#include <QStringList>

OvLotteryWinnerModel::OvLotteryWinnerModel(QObject *parent) : OvLotteryListModel(3, parent) {}

void OvLotteryWinnerModel::setRecords(const QVector<st_LotteryRecord> &records)
{
    beginResetModel();
    m_records.clear();
    for (const st_LotteryRecord &record : records)
        if (!record.givenUp)
            m_records.append(record);
    endResetModel();
}

QVariant OvLotteryWinnerModel::data(const QModelIndex &index, int role) const
{
    const int count = m_records.size();
    if (!index.isValid() || index.row() < 0 || index.row() >= count)
        return QVariant();
    // The newest record heads the table.
    const st_LotteryRecord &record = m_records.at(count - 1 - index.row());
    if (role == Qt::UserRole)
        return record.person;
    if (role != Qt::DisplayRole)
        return QVariant();
    if (index.column() == 0)
        return record.prize;
    if (index.column() == 1)
        return st_LotterySetting::personName(record.person);
    return QVariant();
}

QVariant OvLotteryWinnerModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    static const QStringList titles{tr("中奖奖项"), tr("姓名"), QString()};
    return titles.value(section);
}
