#include "ui/programeditor/OvAddPrePlanCmbBoxModel.h"

OvAddPrePlanCmbBoxModel::OvAddPrePlanCmbBoxModel(const QStringList &texts, QObject *parent)
    : QAbstractListModel(parent), m_texts(texts)
{
}

int OvAddPrePlanCmbBoxModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_texts.size();
}

QVariant OvAddPrePlanCmbBoxModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_texts.size())
        return QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    return m_texts.at(index.row());
}
