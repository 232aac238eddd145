#include "features/wordart/OvAnimation.h"

namespace RovivizeRore {

void OvCombinedAnimation::addAnimation(OvAnimationPtr animation, double start, double end)
{
    m_entries.append({start, end, std::move(animation)});
}

int OvCombinedAnimation::layers() const
{
    int bits = 0;
    for (const Entry &entry : m_entries)
        bits |= entry.animation->layers();
    return bits;
}

void OvCombinedAnimation::prepare(const QImage &picture)
{
    for (const Entry &entry : m_entries)
        entry.animation->prepare(picture);
}

template <typename Call>
void OvCombinedAnimation::forEachActive(int layer, double value, Call call)
{
    for (const Entry &entry : m_entries) {
        if (!(entry.animation->layers() & layer) || value < entry.start || value > entry.end)
            continue;
        const double span = entry.end - entry.start;
        const double local = span > 0 ? (value - entry.start) / span : 1.0;
        call(*entry.animation, entry.animation->ease(local));
    }
}

void OvCombinedAnimation::animateWord(QPainter *painter, int index, int count, double progress, OvWordOption &word)
{
    forEachActive(WordLayer, progress,
                  [&](OvAnimation &a, double v) { a.animateWord(painter, index, count, v, word); });
}

void OvCombinedAnimation::animateLine(QPainter *painter, double value, QRectF &rect)
{
    forEachActive(LineLayer, value, [&](OvAnimation &a, double v) { a.animateLine(painter, v, rect); });
}

void OvCombinedAnimation::animateFill(QImage &image, double value)
{
    forEachActive(FillLayer, value, [&](OvAnimation &a, double v) { a.animateFill(image, v); });
}

void OvCombinedAnimation::animateFillWithin(QImage &image, double value, const QRect &content)
{
    forEachActive(FillLayer, value, [&](OvAnimation &a, double v) { a.animateFillWithin(image, v, content); });
}

void OvCombinedAnimation::animateFrame(QPainter *painter, double value, QRectF &rect)
{
    forEachActive(FrameLayer, value, [&](OvAnimation &a, double v) { a.animateFrame(painter, v, rect); });
}

} // namespace RovivizeRore
