// The textures of canvases drawn onto a real texture, on the real Direct3D
// renderer (software device) presenting into an image window: each canvas,
// with what is drawn onto it and its way onto the real texture, holds
// textures of the renderer while it shows, and gives every one back when it
// and its rectangles are removed; a canvas made after takes the same
// number again, so canvases made and removed one after another hold no more
// than one of them does.
#include "SoftwareWindowEngine.h"

#include "engine/OvPointRectMath.h"

namespace {

constexpr int kTexturesWidth = 320;
constexpr int kTexturesHeight = 180;

class EndToEndCanvasTextures : public SoftwareWindowEngine {
protected:
    void SetUp() override
    {
        startEngine(kTexturesWidth, kTexturesHeight);
        window = bindImageWindow(0xff000000u);
        ASSERT_NE(window, nullptr);
        engine->SetVerticalSync(0);
        ASSERT_EQ(engine->CreateRenderTarget(&real), S_OK);
        held.push_back(real);
        real->BindRealTexture();
        real->SetSize(kTexturesWidth, kTexturesHeight);
        IOrvaneRenderItem* shown = nullptr;
        ASSERT_EQ(engine->CreateRenderItem(&shown), S_OK);
        held.push_back(shown);
        shown->SetSource(real, &full, window, &full);
        renderFrames();
    }
    void renderFrames()
    {
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(engine->RenderFrame());
    }

    // A canvas with a filled frame on it, drawn onto the real texture half
    // transparent (so through a work texture of its own), as a fade does.
    struct ShownCanvas {
        IOrvaneRenderTarget* canvas = nullptr;
        IOrvaneFrame* frame = nullptr;
        IOrvaneRenderItem* onCanvas = nullptr;
        IOrvaneRenderItem* ontoReal = nullptr;
    };
    ShownCanvas showCanvas()
    {
        ShownCanvas made;
        EXPECT_EQ(engine->CreateRenderTarget(&made.canvas), S_OK);
        made.canvas->BindCanvas();
        made.canvas->SetSize(kTexturesWidth, kTexturesHeight);
        EXPECT_EQ(engine->CreateFrame(&made.frame), S_OK);
        const FRAME_PROPERTY filled{0xff40a040u, 1, FRAME_MODEL_FILLED, 0.0f, 0, 0, 0};
        made.frame->SetFrameInfo(&filled);
        const PointRect inner = OvPointRectMath::Rectangle(20, 20, 200, 120);
        EXPECT_EQ(engine->CreateRenderItem(&made.onCanvas), S_OK);
        made.onCanvas->SetSource(made.frame, &inner, made.canvas, &inner);
        EXPECT_EQ(engine->CreateRenderItem(&made.ontoReal), S_OK);
        made.ontoReal->SetSource(made.canvas, &full, real, &full);
        VIDEO_PROPERTY half{};
        half.alpha = 0.5f;
        made.ontoReal->SetVideoProperty(&half);
        return made;
    }
    // As the host removes a canvas: its rectangles, then its target.
    void removeCanvas(ShownCanvas& shown)
    {
        for (IOrvaneRenderItem* item : {shown.ontoReal, shown.onCanvas}) {
            EXPECT_EQ(engine->RemoveRenderItem(item), S_OK);
            item->Release();
        }
        // Frames go with their holders' last reference.
        shown.frame->Release();
        EXPECT_EQ(engine->RemoveRenderTarget(shown.canvas), S_OK);
        shown.canvas->Release();
        shown = {};
    }

    const PointRect full = OvPointRectMath::Rectangle(0, 0, kTexturesWidth, kTexturesHeight);
    IOrvaneRenderTarget* window = nullptr;
    IOrvaneRenderTarget* real = nullptr;
};

} // namespace

TEST_F(EndToEndCanvasTextures, EachCanvasGivesItsTexturesBackWhenItGoes)
{
    const size_t without = renderer->textureCount();
    size_t withOne = 0;
    for (int round = 0; round < 4; ++round) {
        ShownCanvas shown = showCanvas();
        renderFrames();
        const size_t showing = renderer->textureCount();
        EXPECT_GT(showing, without) << "round " << round << ": the canvas is drawn through textures of its own";
        if (round == 0)
            withOne = showing;
        EXPECT_EQ(showing, withOne) << "round " << round << ": a canvas takes as many as the first did";
        removeCanvas(shown);
        renderFrames();
        EXPECT_EQ(renderer->textureCount(), without) << "round " << round << ": every one given back";
    }
}

// Several canvases at once, removed in another order than made.
TEST_F(EndToEndCanvasTextures, CanvasesRemovedInAnyOrderLeaveNoTextureBehind)
{
    const size_t without = renderer->textureCount();
    std::vector<ShownCanvas> shown;
    for (int i = 0; i < 3; ++i)
        shown.push_back(showCanvas());
    renderFrames();
    const size_t withThree = renderer->textureCount();
    EXPECT_GE(withThree, without + 3);
    removeCanvas(shown[1]);
    renderFrames();
    const size_t withTwo = renderer->textureCount();
    EXPECT_LT(withTwo, withThree);
    removeCanvas(shown[0]);
    removeCanvas(shown[2]);
    renderFrames();
    EXPECT_EQ(renderer->textureCount(), without);
}
