#include "timeline/OvTimeLineDropFile.h"

#include "timeline/OvTimeLineLayer.h"

#include "media/OvMediaItemBase.h"
#include "media/st_MediaInfoStru.h"

OvTimeLineDropFile::OvTimeLineDropFile(const QMimeData *data, QObject *parent)
    : QObject(parent), m_media(OvTimeLineLayer::draggedMedia(data))
{
}

QString OvTimeLineDropFile::name() const { return m_media ? m_media->name() : QString(); }

qint64 OvTimeLineDropFile::duration() const { return m_media ? m_media->record()->duration : 0; }

QIcon OvTimeLineDropFile::thumbnail() const { return m_media ? QIcon(m_media->thumbnail()) : m_icon; }

OvMediaItemBase *OvTimeLineDropFile::media() const
{
    return m_media;
}
