#pragma once
// The word-art engine as the word-art item drives it: it renders one text
// into its own picture, one animation step per update (the text fades in,
// then holds). Every call is guarded by the engine's own lock, so the item
// may set parameters on the main thread while the player core's picture
// thread updates.
#include "media/OvRovivizeRoreParam.h"

#include <QImage>
#include <QMutex>

#include <atomic>

namespace RovivizeRore {

class OvRovivizeRore
{
public:
    OvRovivizeRore();
    ~OvRovivizeRore();
    OvRovivizeRore(const OvRovivizeRore &) = delete;
    OvRovivizeRore &operator=(const OvRovivizeRore &) = delete;

    // -1 chooses the switch animation anew each time; the fade is the only
    // one built so far.
    void setAnimationIndex(int index);
    void start();
    OvRovivizeRoreParam params() const;
    void setParams(const OvRovivizeRoreParam &params);
    // One animation step rendered into the picture; false before start.
    bool update();
    QImage image() const;

    // Engines alive in this process.
    static int liveCount() { return s_live.load(); }

private:
    mutable QMutex m_mutex;
    OvRovivizeRoreParam m_params;
    QImage m_image;
    int m_animationIndex = -1;
    int m_step = 0;
    bool m_started = false;
    static std::atomic<int> s_live;
};

} // namespace RovivizeRore
