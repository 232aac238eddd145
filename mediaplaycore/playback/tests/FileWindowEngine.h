#pragma once
// The whole player core with no stand-ins, for the tests of files shown on a
// window: the engine on the test thread at 60 output frames a second over
// a window of the software Direct3D device, its clock driven by the test.
// A test ends once every object it made is gone, files included (they close
// and go on their own threads), before the next test listens.
#include "../../engine/tests/SoftwareWindowEngine.h"
#include "FileTestSupport.h"

#include "playback/PlaybackRegistration.h"

class FileWindowEngine : public SoftwareWindowEngine {
protected:
    void startFileEngine(int width, int height)
    {
        RegisterPlaybackParts();
        m_liveAtStart = CBaseObject::LiveObjectCount();
        startEngine(width, height);
        engine->SetOutputFrameRate(60);
        engine->SetAdaptFileFPS(0);
        engine->SetVerticalSync(0);
        timing->setNowMs(1700000000000);
    }
    void TearDown() override
    {
        SoftwareWindowEngine::TearDown();
        EXPECT_TRUE(FileTest::waitUntil([&] { return CBaseObject::LiveObjectCount() <= m_liveAtStart; }));
    }

    IOrvaneRenderTarget* window = nullptr;
    IOrvaneProgram* program = nullptr;

private:
    int32_t m_liveAtStart = 0;
};
