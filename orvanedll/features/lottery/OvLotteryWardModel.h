#pragma once
// The prizes of the editor's setting: name, places ("3名"), places drawn and
// the cell of the delete button. Names and places are edited in place; an
// empty name or one another prize has is refused with a message. New
// prizes get the first free name: 一等奖, 二等奖 … (or "Prize 1", "Prize 2"
// … in English).
#include "media/st_LotterySetting.h"

#include "features/lottery/OvLotteryListModel.h"

#include <QVector>

class OvUniqueName;

class OvLotteryWardModel : public OvLotteryListModel
{
    Q_OBJECT
public:
    // Names are cut to this many characters.
    static constexpr int mostNameLength = 20;

    // `prizes` is the editor's list; it outlives the model.
    OvLotteryWardModel(QVector<st_LotterySetting::Prize> *prizes, QObject *parent);

    void addPrize();
    void removePrize(int row);
    // The first free name of a new prize.
    QString newPrizeName() const;
    // The name cut to mostNameLength characters, never inside a character
    // made of two UTF-16 units.
    static QString cutName(const QString &name);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

protected:
    int rows() const override { return m_prizes->size(); }

private:
    bool takeName(int row, const QString &value);
    bool validRow(int row) const { return row >= 0 && row < m_prizes->size(); }

    QVector<st_LotterySetting::Prize> *m_prizes;
    OvUniqueName *m_names;
};
