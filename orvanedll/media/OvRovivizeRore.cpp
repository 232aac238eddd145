#include "media/OvRovivizeRore.h"

#include <QPainter>

namespace RovivizeRore {

std::atomic<int> OvRovivizeRore::s_live{0};

OvRovivizeRore::OvRovivizeRore()
    : m_image(m_params.size, QImage::Format_ARGB32_Premultiplied)
{
    m_image.fill(Qt::transparent);
    ++s_live;
}

OvRovivizeRore::~OvRovivizeRore()
{
    --s_live;
}

void OvRovivizeRore::setAnimationIndex(int index)
{
    QMutexLocker lock(&m_mutex);
    m_animationIndex = index;
    m_step = 0;
}

void OvRovivizeRore::start()
{
    QMutexLocker lock(&m_mutex);
    m_started = true;
    m_step = 0;
}

OvRovivizeRoreParam OvRovivizeRore::params() const
{
    QMutexLocker lock(&m_mutex);
    return m_params;
}

void OvRovivizeRore::setParams(const OvRovivizeRoreParam &params)
{
    QMutexLocker lock(&m_mutex);
    m_params = params;
    if (m_image.size() != params.size)
        m_image = QImage(params.size, QImage::Format_ARGB32_Premultiplied);
    m_step = 0;
}

bool OvRovivizeRore::update()
{
    QMutexLocker lock(&m_mutex);
    if (!m_started || m_image.isNull())
        return false;
    const int steps = qMax(1, m_params.fadeSteps);
    m_step = qMin(m_step + 1, steps);
    QColor colour = m_params.textColor;
    colour.setAlphaF(colour.alphaF() * m_step / steps);
    // A new picture each step: the one handed out earlier stays intact.
    QImage next(m_image.size(), QImage::Format_ARGB32_Premultiplied);
    next.fill(m_params.backColor);
    QPainter painter(&next);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(m_params.font);
    painter.setPen(colour);
    painter.drawText(next.rect(), Qt::AlignCenter, m_params.text);
    painter.end();
    m_image = next;
    return true;
}

QImage OvRovivizeRore::image() const
{
    QMutexLocker lock(&m_mutex);
    return m_image;
}

} // namespace RovivizeRore
