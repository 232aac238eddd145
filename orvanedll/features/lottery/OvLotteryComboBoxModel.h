#pragma once
// The prizes of the bound draw as the panel's prize box lists them: each
// row the prize name with the places left, the name alone and the number
// left. The model keeps its own copy of the prizes, which the panel renews
// whenever the draw reports changed prizes or records, so it never points
// into a draw that may change or go away.
#include "media/st_LotterySetting.h"

#include "features/lottery/OvLotteryListModel.h"

#include <QVector>

class OvLotteryComboBoxModel : public OvLotteryListModel
{
    Q_OBJECT
public:
    enum Role { NameRole = Qt::UserRole + 1, RemainingRole = Qt::UserRole + 2 };

    explicit OvLotteryComboBoxModel(QObject *parent = nullptr);

    // A new list of prizes (the rows are rebuilt).
    void setPrizes(const QVector<st_LotterySetting::Prize> &prizes);
    // The same prizes with new counts: the rows stay, only their texts
    // change, so the box keeps its current row. Another list is rebuilt.
    void updatePrizes(const QVector<st_LotterySetting::Prize> &prizes);
    const QVector<st_LotterySetting::Prize> &prizes() const { return m_prizes; }
    // The row of the prize of that name (exact), -1 when there is none.
    int rowOf(const QString &name) const;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

protected:
    int rows() const override { return m_prizes.size(); }

private:
    QVector<st_LotterySetting::Prize> m_prizes;
};
