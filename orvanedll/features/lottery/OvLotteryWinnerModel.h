#pragma once
// The winners of the bound draw as the panel's table shows them: a copy of
// the records that were not given up, the last one first; columns prize,
// name (the picture file name up to its first ".") and the give-up cell.
#include "media/st_LotteryRecord.h"

#include "features/lottery/OvLotteryListModel.h"

#include <QVector>

class OvLotteryWinnerModel : public OvLotteryListModel
{
    Q_OBJECT
public:
    explicit OvLotteryWinnerModel(QObject *parent = nullptr);

    // The records in the order the draw lists them; given-up ones are left
    // out here.
    void setRecords(const QVector<st_LotteryRecord> &records);
    const QVector<st_LotteryRecord> &records() const { return m_records; }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    int rows() const override { return m_records.size(); }

private:
    QVector<st_LotteryRecord> m_records;
};
