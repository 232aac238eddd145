#pragma once
// The player core's scrolling-text effect on the render items that show a
// subtitle: one effect per render item, made and attached (enabled) on first
// use and given the subtitle's parameters whenever they change. The core then
// moves the text by its speed on every frame and places a text that does not
// scroll by its alignment. Each render item is held until its effect is
// taken off again, so its address stays the one it was attached under.
// Each effect is a render effect of the subtitle's own table row (type 32,
// core effect "ScrollText"), made on the player the player loader gives.
#include "media/OvScrollTextParams.h"

#include <functional>
#include <memory>
#include <vector>

struct IOrvaneRenderItem;
class OvRenderEffectObj;

class OvScrollTextEffect
{
public:
    static constexpr const char *effectName = "ScrollText";

    OvScrollTextEffect();
    ~OvScrollTextEffect();
    OvScrollTextEffect(const OvScrollTextEffect &) = delete;
    OvScrollTextEffect &operator=(const OvScrollTextEffect &) = delete;

    // False when the player makes no effect or the item takes none.
    bool apply(IOrvaneRenderItem *item, const OvScrollTextParams &params);
    void detach(IOrvaneRenderItem *item);
    void detachAll();
    // Takes the effect off every render item the predicate does not keep.
    void detachUnless(const std::function<bool(IOrvaneRenderItem *)> &keep);
    int attachedCount() const { return int(m_attached.size()); }

    // The output size and the named values, each as the effect takes it
    // (the background colour as the decimal of its 32-bit ARGB word).
    static bool setParams(OvRenderEffectObj &effect, const OvScrollTextParams &params);

private:
    struct Attached
    {
        IOrvaneRenderItem *item;
        std::shared_ptr<OvRenderEffectObj> effect;
    };
    static void release(const Attached &attached);

    std::vector<Attached> m_attached;
};
