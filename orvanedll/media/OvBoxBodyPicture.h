#pragma once
// The cabinet pattern as the player core's memory-picture thread pulls it:
// the record is replaced on the main thread and copied under a mutex before
// each drawing, and the picture is drawn once per record change and handed
// out again until the next change. A request for the size alone after no
// change gets a null picture (nothing new to take).
#include "media/st_BoxBodyMediaStru.h"

#include <QImage>
#include <QMutex>

class OvBoxBodyPicture
{
public:
    explicit OvBoxBodyPicture(const st_BoxBodyMediaStru &record = st_BoxBodyMediaStru());

    // Main thread: the next request draws the new pattern.
    void apply(const st_BoxBodyMediaStru &record);
    st_BoxBodyMediaStru record() const;

    // Memory-picture thread.
    QImage currentImage(bool wantPixels);
    // How often the pattern has been drawn.
    int drawCount() const;

private:
    mutable QMutex m_mutex;
    st_BoxBodyMediaStru m_record;
    quint64 m_revision = 1;
    quint64 m_drawnRevision = 0;
    QImage m_picture;
    int m_drawCount = 0;
};
