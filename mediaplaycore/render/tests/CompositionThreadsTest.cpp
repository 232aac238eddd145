// How many threads compose a frame follows the frame's work: a light frame
// (one full-HD video layer over its clear) takes one, a heavy one (4K, several layers,
// effects over 4K) every thread. The pixels are the same on one thread, on the threads the
// work asks for and on all of them.
#include "RenderTestSupport.h"

#include "d3d9/D3D9Compositor.h"
#include "d3d9/D3D9ThreadPool.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

using namespace RenderTest;

namespace {

struct FrameKind {
    const char* name;
    int width, height;  // the target's and each layer's
    int layers;         // in a grid over the target
    bool effect;        // brightness and a soft edge on every layer
    int fewest, most;   // threads it takes (at most those started); 0 = all
};

// Gives the pool back the settings it had, whatever a test leaves them at.
struct PoolSettings {
    D3D9ThreadPool& pool = D3D9ThreadPool::instance();
    const int limit = pool.threadCount();
    const bool sized = pool.sizedByWork();
    ~PoolSettings()
    {
        pool.setThreadLimit(limit);
        pool.setSizedByWork(sized);
    }
};

class CompositionThreads : public RendererFixture {
protected:
    // A 4:2:0 video picture of the size, of noise.
    RenderObjectId videoPicture(int width, int height, uint32_t seed)
    {
        FramePtr f = makeFrame(AV_PIX_FMT_YUV420P, width, height);
        std::mt19937 random(seed);
        for (int plane = 0; plane < 3; ++plane)
            for (int i = 0; i < f->linesize[plane] * (plane ? height / 2 : height); ++i)
                f->data[plane][i] = uint8_t(random());
        RenderObjectId id = 0;
        EXPECT_TRUE(renderer->CreateTexture(width, height, 0, 0, &id));
        EXPECT_EQ(renderer->UpdateTexture(f.get(), 0, nullptr, id), 0);
        return id;
    }

    // One frame of the kind composed (read back), and the threads that composed it.
    std::vector<uint32_t> compose(const FrameKind& kind, int* threads)
    {
        std::vector<RenderObjectId> layers;
        for (int i = 0; i < kind.layers; ++i)
            layers.push_back(videoPicture(kind.width, kind.height, uint32_t(i + 1)));
        const RenderObjectId target = makeTarget(kind.width, kind.height, 0xFF203040u);
        DrawProperties properties = defaultProperties();
        if (kind.effect) {
            properties.videoProperty.brightness = 0.1f;
            properties.videoProperty.feather = 0.05f;
        }
        const int columns = int(std::ceil(std::sqrt(double(kind.layers))));
        const double w = double(kind.width) / columns, h = double(kind.height) / columns;
        for (int i = 0; i < kind.layers; ++i) {
            const double x = (i % columns) * w, y = (i / columns) * h;
            EXPECT_TRUE(drawWith(layers[size_t(i)], rectQuad(x, y, x + w, y + h), "main", "auto", &properties));
        }
        std::vector<uint32_t> pixels = readPixels(target);
        *threads = D3D9Compositor::instance().lastThreads();
        renderer->ReleaseTexture(target);
        for (RenderObjectId id : layers)
            renderer->ReleaseTexture(id);
        return pixels;
    }
};

}

TEST_F(CompositionThreads, FollowTheFramesWorkAndLeaveItsPixels)
{
    const PoolSettings restore;
    D3D9ThreadPool& pool = D3D9ThreadPool::instance();
    const int all = pool.startedThreads();
    const FrameKind kinds[] = {
        // The clear under it is never written and weighs nothing.
        {"one full-HD video layer", 1920, 1080, 1, false, 1, 1},
        {"one full-HD video layer with brightness and a soft edge", 1920, 1080, 1, true, 1, 4},
        {"four full-HD video layers in a grid", 1920, 1080, 4, false, 0, 0},
        {"nine full-HD video layers in a grid", 1920, 1080, 9, false, 0, 0},
        {"one 4K video layer", 3840, 2160, 1, false, 0, 0},
        {"four 4K video layers with brightness and a soft edge", 3840, 2160, 4, true, 0, 0},
    };
    auto bound = [all](int n) { return n == 0 ? all : std::min(n, all); };
    for (const FrameKind& kind : kinds) {
        pool.setSizedByWork(true);
        pool.setThreadLimit(all);
        int sized = 0;
        const std::vector<uint32_t> bySize = compose(kind, &sized);
        EXPECT_GE(sized, bound(kind.fewest)) << kind.name;
        EXPECT_LE(sized, bound(kind.most)) << kind.name;
        pool.setSizedByWork(false);
        int every = 0;
        const std::vector<uint32_t> onAll = compose(kind, &every);
        EXPECT_EQ(every, all) << kind.name;
        pool.setThreadLimit(1);
        int one = 0;
        const std::vector<uint32_t> onOne = compose(kind, &one);
        EXPECT_EQ(one, 1) << kind.name;
        expectSamePixels(bySize, onOne, kind.width, std::string(kind.name) + ", sized beside one thread");
        expectSamePixels(onAll, onOne, kind.width, std::string(kind.name) + ", every thread beside one");
    }
}
