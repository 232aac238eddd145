#pragma once
// The participants of the editor's setting: number, name (the picture file
// name up to its first ".") and the picture's path, or "照片缺失" when the
// folder no longer holds the file.
#include "features/lottery/OvLotteryListModel.h"

#include <QStringList>

class OvLotteryPersonModel : public OvLotteryListModel
{
    Q_OBJECT
public:
    explicit OvLotteryPersonModel(QObject *parent = nullptr);

    void setPersons(const QString &folder, const QStringList &fileNames);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    int rows() const override { return m_fileNames.size(); }

private:
    QString m_folder;
    QStringList m_fileNames;
};
