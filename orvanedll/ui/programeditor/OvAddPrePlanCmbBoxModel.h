#pragma once
// The suggestions of the save-as-pre-plan dialog's name combo and of its
// completer: an ordered list of texts in one column.
#include <QAbstractListModel>
#include <QStringList>

class OvAddPrePlanCmbBoxModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit OvAddPrePlanCmbBoxModel(const QStringList &texts, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // The text of a valid row for the display and edit roles, else nothing.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QStringList m_texts;
};
