#include "sources/MediaOpenDeadline.h"

extern "C" {
#include <libavformat/avio.h>
}

MediaOpenDeadline::MediaOpenDeadline(int limitMs)
    : m_deadline(std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs))
{
}

void MediaOpenDeadline::install(AVIOInterruptCB* callback)
{
    callback->callback = &MediaOpenDeadline::interrupt;
    callback->opaque = this;
}

bool MediaOpenDeadline::expired() const
{
    return std::chrono::steady_clock::now() >= m_deadline;
}

int MediaOpenDeadline::interrupt(void* self)
{
    return static_cast<const MediaOpenDeadline*>(self)->expired() ? 1 : 0;
}
