#include "features/lottery/OvLotteryWardModel.h"

#include "dialogs/OvTipDlg.h"
#include "ovconfig/OvConfiger.h"
#include "uniquename/OvUniqueName.h"

#include <QBrush>
#include <QSet>

namespace {

OvUniqueName *prizeNames(QVector<st_LotterySetting::Prize> *prizes, QObject *parent)
{
    const auto taken = [prizes] {
        QSet<QString> names;
        for (const st_LotterySetting::Prize &prize : *prizes)
            names.insert(prize.name);
        return names;
    };
    if (OvConfiger::instance()->stringValue(QStringLiteral("Language")) == QLatin1String("en"))
        return new OvUniqueName(QStringLiteral("Prize"), OvUniqueName::TakenNames(taken), QStringLiteral("%1 %2"), parent);
    auto *names = new OvUniqueName(OvLotteryWardModel::tr("等奖"), OvUniqueName::TakenNames(taken),
                                   QStringLiteral("%2%1"), parent);
    names->setChineseNumbers();
    return names;
}

} // namespace

OvLotteryWardModel::OvLotteryWardModel(QVector<st_LotterySetting::Prize> *prizes, QObject *parent)
    : OvLotteryListModel(4, parent), m_prizes(prizes), m_names(prizeNames(prizes, this))
{
}

QString OvLotteryWardModel::newPrizeName() const
{
    return m_names->uniqueName();
}

void OvLotteryWardModel::addPrize()
{
    const int row = m_prizes->size();
    beginInsertRows(QModelIndex(), row, row);
    m_prizes->append({newPrizeName(), 1, 0});
    endInsertRows();
}

void OvLotteryWardModel::removePrize(int row)
{
    if (!validRow(row))
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_prizes->remove(row);
    endRemoveRows();
}

QString OvLotteryWardModel::cutName(const QString &name)
{
    if (name.size() <= mostNameLength)
        return name;
    int length = mostNameLength;
    if (name.at(length - 1).isHighSurrogate())
        --length;
    return name.left(length);
}

QVariant OvLotteryWardModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !validRow(index.row()))
        return QVariant();
    if (role == Qt::ForegroundRole)
        return QBrush(Qt::white);
    const st_LotterySetting::Prize &prize = m_prizes->at(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case 0:
            return prize.name;
        case 1:
            return tr("%n名", nullptr, prize.total);
        case 2:
            return prize.drawn;
        default:
            return QString();
        }
    }
    if (role == Qt::EditRole && index.column() == 0)
        return prize.name;
    if (role == Qt::EditRole && index.column() == 1)
        return prize.total;
    return QVariant();
}

bool OvLotteryWardModel::takeName(int row, const QString &value)
{
    const QString name = cutName(value.trimmed());
    QString refusal;
    if (name.isEmpty())
        refusal = tr("奖项名称不能为空！");
    for (int other = 0; refusal.isEmpty() && other < m_prizes->size(); ++other)
        if (other != row && m_prizes->at(other).name == name)
            refusal = tr("奖项名称不能重复！");
    if (!refusal.isEmpty()) {
        OvTipDlg::information(nullptr, tr("提示"), refusal, OvFrameDialog::Ok);
        return false;
    }
    (*m_prizes)[row].name = name;
    return true;
}

bool OvLotteryWardModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !validRow(index.row()))
        return false;
    if (index.column() == 0)
        return takeName(index.row(), value.toString());
    if (index.column() == 1) {
        (*m_prizes)[index.row()].total = qBound(1, value.toInt(), 1000);
        return true;
    }
    return false;
}

QVariant OvLotteryWardModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    static const QStringList titles{tr("奖项名称"), tr("名额"), tr("已抽取"), tr("操作")};
    return titles.value(section);
}

Qt::ItemFlags OvLotteryWardModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (index.column() <= 1)
        flags |= Qt::ItemIsEditable;
    return flags;
}
