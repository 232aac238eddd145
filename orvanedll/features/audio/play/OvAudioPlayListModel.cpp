#include "features/audio/play/OvAudioPlayListModel.h"

#include "logging/OvLogging.h"

OvAudioPlayListModel::OvAudioPlayListModel(QObject *parent) : QAbstractListModel(parent)
{
    static const int registered = qRegisterMetaType<AudioPlayListItem__>("AudioPlayListItem");
    (void)registered;
}

int OvAudioPlayListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_items.size();
}

int OvAudioPlayListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant OvAudioPlayListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_items.size() || role != Qt::DisplayRole)
        return QVariant();
    return QVariant::fromValue(m_items.at(index.row()));
}

Qt::ItemFlags OvAudioPlayListModel::flags(const QModelIndex &index) const
{
    return QAbstractListModel::flags(index) | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

void OvAudioPlayListModel::setModelList(const QList<AudioPlayListItem__> &items)
{
    m_items = items;
}

void OvAudioPlayListModel::setModelData(int row, const AudioPlayListItem__ &item)
{
    if (row < 0 || row >= m_items.size()) {
        qCDebug(lcOrvane) << "OvAudioPlayListModel::setModelData -> invalid index:" << row;
        return;
    }
    m_items[row] = item;
}

void OvAudioPlayListModel::setModelPlayingIndex(int row)
{
    for (AudioPlayListItem__ &item : m_items)
        item.playing = false;
    if (row < 0 || row >= m_items.size()) {
        qCDebug(lcOrvane) << "OvAudioPlayListModel::setModelPlayingIndex -> invalid index:" << row;
        return;
    }
    m_items[row].playing = true;
}

void OvAudioPlayListModel::resetModel()
{
    beginResetModel();
    endResetModel();
}
