#include "features/lottery/OvLotteryPersonModel.h"

#include "media/st_LotterySetting.h"

#include <QBrush>
#include <QDir>
#include <QFileInfo>

OvLotteryPersonModel::OvLotteryPersonModel(QObject *parent) : OvLotteryListModel(3, parent) {}

void OvLotteryPersonModel::setPersons(const QString &folder, const QStringList &fileNames)
{
    beginResetModel();
    m_folder = folder;
    m_fileNames = fileNames;
    endResetModel();
}

QVariant OvLotteryPersonModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_fileNames.size())
        return QVariant();
    if (role == Qt::ForegroundRole)
        return QBrush(Qt::white);
    if (role != Qt::DisplayRole)
        return QVariant();
    const QString &fileName = m_fileNames.at(index.row());
    switch (index.column()) {
    case 0:
        return index.row() + 1;
    case 1:
        return st_LotterySetting::personName(fileName);
    case 2: {
        const QString path = QDir(m_folder).filePath(fileName);
        return QFileInfo(path).isFile() ? path : tr("照片缺失");
    }
    default:
        return QVariant();
    }
}

QVariant OvLotteryPersonModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    static const QStringList titles{tr("编号"), tr("姓名"), tr("图片")};
    return titles.value(section);
}
