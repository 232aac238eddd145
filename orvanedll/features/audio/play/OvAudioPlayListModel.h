#pragma once
// The rows the background-audio panel shows: one display record per entry
// of the play list, filled by the panel from the manager's entries. The
// setters send no change signals; the panel resets the model after each.
#include <QAbstractListModel>
#include <QList>
#include <QMetaType>

struct AudioPlayListItem__
{
    QString name;
    QString durationText;
    // Shown only when a digit or a capital letter.
    char shortCut = 0;
    int mode = -1;
    bool playing = false;
    bool played = false;
    bool missing = false;
};
Q_DECLARE_METATYPE(AudioPlayListItem__)

class OvAudioPlayListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit OvAudioPlayListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void setModelList(const QList<AudioPlayListItem__> &items);
    void setModelData(int row, const AudioPlayListItem__ &item);
    // Marks the row as the playing one and no other; -1 marks none.
    void setModelPlayingIndex(int row);
    // The caller's reset after a change.
    void resetModel();

private:
    QList<AudioPlayListItem__> m_items;
};
