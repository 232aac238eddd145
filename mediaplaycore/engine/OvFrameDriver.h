#pragma once
// Steps the engine's per-frame work on the calling thread, which becomes the
// render thread: for tools and tests that want frames on demand with their
// own clock instead of the real-time render loop.
#include "interfaces/IVideoRender.h"

#include <cstdint>
#include <memory>

class CProgramListRender;

class OvFrameDriver {
public:
    OvFrameDriver(CProgramListRender* engine, std::shared_ptr<IVideoRender> renderer);
    ~OvFrameDriver();

    bool IsAttached() const { return m_attached; }
    // One frame at engine time clockMs; true when anything changed.
    bool Step(int64_t clockMs);
    // Steps with the clock advanced by interval each frame until done()
    // answers true or maxFrames passed; true when done() was reached.
    template <class Done>
    bool StepUntil(Done done, int maxFrames = 1000)
    {
        for (int i = 0; i < maxFrames; ++i) {
            if (done())
                return true;
            Step(m_clock + m_interval);
        }
        return done();
    }
    int64_t Clock() const { return m_clock; }
    void SetInterval(int32_t ms) { m_interval = ms; }

private:
    CProgramListRender* m_engine;
    bool m_attached = false;
    int64_t m_clock = 0;
    int32_t m_interval = 17;
};
