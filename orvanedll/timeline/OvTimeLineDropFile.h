#pragma once
// Stands for the library media dragged over a layer row: the preview of a
// drop reads the media's name, length and picture through it.
#include <QIcon>
#include <QObject>
#include <QPointer>

class OvMediaItemBase;
class QMimeData;

class OvTimeLineDropFile : public QObject
{
    Q_OBJECT
public:
    // Null media when the drag names none the library holds.
    explicit OvTimeLineDropFile(const QMimeData *data, QObject *parent = nullptr);

    OvMediaItemBase *media() const;
    QString name() const;
    qint64 duration() const;
    QIcon thumbnail() const;

private:
    QPointer<OvMediaItemBase> m_media;
    QIcon m_icon;
};
