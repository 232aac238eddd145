#include "stage/OvFadeInOutEffector.h"

#include "stage/OvRenderRectBase.h"

#include "media/OvProgramFileItemBase.h"

#include "interfaces/IOrvaneRenderItem.h"
#include "invoker/InvokerHelper.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>

bool OvFadeInOutEffector::step(qint64 elapsed, SWITCH_EFFECT_STATE *out)
{
    if (!out)
        return false;
    if (elapsed < 0) {
        out->videoProperty.alpha = currentAlpha();
        out->volume = currentVolume();
        return true;
    }
    Span span;
    if (!firstSpan(span))
        return false;
    const bool volumeOn = isVolumeEnabled(), alphaOn = isAlphaEnabled();
    levelsAt(span, elapsed, alphaOn, volumeOn, out);
    if (volumeOn)
        setCurrentVolume(out->volume);
    if (alphaOn)
        setCurrentAlpha(out->videoProperty.alpha);
    return true;
}

void OvFadeInOutEffector::levelsAt(const Span &span, qint64 elapsed, bool alphaOn, bool volumeOn,
                                   SWITCH_EFFECT_STATE *out)
{
    const qint64 length = span.to - span.from;
    // No length (or keyframes out of order): the end levels at once.
    const float p = length <= 0 ? 1.0f : std::min(float(elapsed) / float(length), 1.0f);
    if (volumeOn) {
        const int from = span.volumeFrom;
        const int to = span.volumeTo;
        const int v = int(float(from) + 2.0f * p * float(to - from));
        out->volume = to > from ? std::min(v, to) : std::max(v, to);
    }
    if (alphaOn) {
        const float from = span.alphaFrom;
        const float to = span.alphaTo;
        const float a = from + p * (to - from);
        out->videoProperty.alpha = to > from ? std::min(a, to) : std::max(a, to);
    }
}

void OvFadeInOutEffector::reset()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        // The render item may be locked by the very call that asked.
        InvokerHelper::postAction(InvokerHelper::instance(), [weak = weak_from_this()] {
            if (const auto self = weak.lock())
                static_cast<OvFadeInOutEffector *>(self.get())->resetHere();
        });
        return;
    }
    resetHere();
}

void OvFadeInOutEffector::resetHere()
{
    EffectKeyframe start, end;
    OvRenderRectBase *owned = rect();
    auto *media = owned ? dynamic_cast<OvProgramFileItemBase *>(owned->info().owner) : nullptr;
    if (keyframeCount() == 2 && firstTwo(start, end) && media && owned->renderItem()) {
        VIDEO_PROPERTY property{};
        if (media->getVideoProperty(property))
            owned->renderItem()->SetVideoProperty(&property);
        if (isAlphaEnabled())
            setCurrentAlpha(end.state.videoProperty.alpha);
        if (isVolumeEnabled())
            setCurrentVolume(end.state.volume);
    }
    OvRenderEffectorBase::reset();
}
