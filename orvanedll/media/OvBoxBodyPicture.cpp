#include "media/OvBoxBodyPicture.h"

#include "media/OvBoxBodyPainter.h"

#include <QMutexLocker>

OvBoxBodyPicture::OvBoxBodyPicture(const st_BoxBodyMediaStru &record)
    : m_record(record)
{
}

void OvBoxBodyPicture::apply(const st_BoxBodyMediaStru &record)
{
    QMutexLocker lock(&m_mutex);
    m_record = record;
    ++m_revision;
}

st_BoxBodyMediaStru OvBoxBodyPicture::record() const
{
    QMutexLocker lock(&m_mutex);
    return m_record;
}

QImage OvBoxBodyPicture::currentImage(bool wantPixels)
{
    QMutexLocker lock(&m_mutex);
    if (m_drawnRevision == m_revision)
        return wantPixels ? m_picture : QImage();
    const st_BoxBodyMediaStru snapshot = m_record;
    const quint64 revision = m_revision;
    // Drawing takes long; the main thread may apply a new record meanwhile.
    lock.unlock();
    QImage picture = OvBoxBodyPainter::drawBoxBody(snapshot);
    lock.relock();
    ++m_drawCount;
    m_picture = picture;
    m_drawnRevision = revision;
    return picture;
}

int OvBoxBodyPicture::drawCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_drawCount;
}
