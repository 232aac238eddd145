#include "engine/CEffectInstance.h"
#include "engine/CRenderFrame.h"
#include "engine/CRenderItem.h"
#include "engine/CRenderTarget.h"
#include "engine/CRenderTargetCapture.h"
#include "support/OvRecordingVideoRender.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

namespace {
MEMORY_IMAGE_INFO picture(std::vector<uint8_t>& pixels, int32_t w, int32_t h, int32_t bpp)
{
    pixels.assign(static_cast<size_t>(w) * h * bpp, 0x55);
    return MEMORY_IMAGE_INFO{0, static_cast<int32_t>(pixels.size()), pixels.data(), w, h};
}

template <class T>
struct Releaser {
    T* p;
    ~Releaser() { p->Release(); }
};
} // namespace

TEST(CRenderItem, SettersApplyTogetherAtTheNextUpdate)
{
    auto* item = new CRenderItem(nullptr);
    Releaser<CRenderItem> r{item};
    EXPECT_EQ(item->SetVisible(0), S_OK);
    EXPECT_EQ(item->SetMatteColor(0xFF00FF00u), S_OK);
    EXPECT_EQ(item->Committed().visible, 1) << "pending until the render thread applies it";
    EXPECT_TRUE(item->Update());
    EXPECT_EQ(item->Committed().visible, 0);
    EXPECT_EQ(item->Committed().matteColor, 0xFF00FF00u);
    EXPECT_TRUE(item->ChangedForMedia());
    EXPECT_FALSE(item->Update()) << "nothing new";
    EXPECT_EQ(item->SetVisible(0), S_OK);
    EXPECT_FALSE(item->Update()) << "the same value again reports no change";
    EXPECT_EQ(item->SetRatioEnabled(1, 0), S_OK);
    item->Update();
    EXPECT_EQ(item->Committed().aspectMode, 1);
    EXPECT_EQ(item->SetVideoProperty(nullptr), E_POINTER);
    EXPECT_EQ(item->GetRect(nullptr, nullptr, nullptr, nullptr), S_OK);
}

TEST(CRenderItem, EffectListRules)
{
    auto* item = new CRenderItem(nullptr);
    Releaser<CRenderItem> r{item};
    auto* a = new CEffectInstance(L"A", nullptr);
    auto* b = new CEffectInstance(L"B", nullptr);
    auto* c = new CEffectInstance(L"C", nullptr);
    EXPECT_EQ(item->AddEffect(a), S_OK);
    EXPECT_EQ(item->AddEffect(a), S_OK);
    EXPECT_EQ(a->RefCount(), 2) << "listed once, one reference";
    item->AddEffect(b);
    item->Update();
    ASSERT_EQ(item->CommittedEffects().size(), 2u);
    EXPECT_EQ(item->CommittedEffects()[0].enabled, 0) << "a new effect starts off";

    struct Case {
        IOrvaneEffectInstance* effect;
        int32_t index;
        std::vector<IOrvaneEffectInstance*> order;
    };
    const Case cases[] = {
        {b, 0, {b, a}},
        {b, 99, {a, b}},
        {c, -3, {c, a, b}},
        {c, 2, {a, b, c}},  // taken out first: 2 is then past the end
    };
    for (const Case& k : cases) {
        EXPECT_EQ(item->SetEffectIndex(k.effect, k.index), S_OK);
        item->Update();
        std::vector<IOrvaneEffectInstance*> order;
        for (const auto& e : item->CommittedEffects())
            order.push_back(e.effect);
        EXPECT_EQ(order, k.order) << "index " << k.index;
    }
    EXPECT_EQ(item->CommittedEffects()[2].enabled, 1) << "an unlisted effect comes in enabled";
    EXPECT_EQ(item->SetEffectIndex(nullptr, 0), E_FAIL);
    EXPECT_EQ(item->RemoveEffect(nullptr), E_FAIL);
    EXPECT_EQ(item->SetEffectEnabled(nullptr, 1), E_FAIL);
    EXPECT_EQ(item->RemoveEffect(c), S_OK);
    item->Update();
    EXPECT_EQ(c->RefCount(), 1);
    for (auto* e : {a, b, c})
        e->Release();
}

TEST(CRenderItem, MaskOfANewSizeRecreatesItsTexture)
{
    auto renderer = std::make_shared<OvRecordingVideoRender>();
    auto* item = new CRenderItem(renderer);
    std::vector<uint8_t> pixels;
    MEMORY_IMAGE_INFO mask = picture(pixels, 4, 4, 4);
    ASSERT_EQ(item->SetMaskImageData(&mask), S_OK);
    item->Update();
    const RenderObjectId first = item->MaskTexture();
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(renderer->count("UpdateTexture(1)"), 1);
    item->SetMaskImageData(&mask);
    item->Update();
    EXPECT_EQ(item->MaskTexture(), first) << "same size only uploads";
    EXPECT_EQ(renderer->count("CreateTexture"), 1);
    std::vector<uint8_t> bigger;
    MEMORY_IMAGE_INFO larger = picture(bigger, 8, 4, 4);
    item->SetMaskImageData(&larger);
    item->Update();
    EXPECT_EQ(renderer->count("ReleaseTexture(1)"), 1);
    EXPECT_EQ(item->MaskTexture(), 2u);
    MEMORY_IMAGE_INFO none{0, 0, nullptr, 8, 4};
    item->SetMaskImageData(&none);
    item->Update();
    EXPECT_EQ(item->MaskTexture(), 0u) << "a record without pixels removes the mask";
    EXPECT_FALSE(renderer->hasTexture(2));
    item->Release();
}

TEST(CRenderItem, PictureSizesAreChecked)
{
    auto* item = new CRenderItem(nullptr);
    Releaser<CRenderItem> r{item};
    std::vector<uint8_t> pixels(64, 0);
    const int32_t huge = std::numeric_limits<int32_t>::max();
    const MEMORY_IMAGE_INFO bad[] = {
        {0, 0, pixels.data(), 0, 4},
        {0, 0, pixels.data(), 4, -1},
        {0, 0, pixels.data(), huge, huge},
        {0, 0, pixels.data(), 20000, 2},
        {0, 63, pixels.data(), 4, 4},  // says fewer bytes than 4 x 4 x 4
        {0, -5, pixels.data(), 1, 1},
    };
    for (const MEMORY_IMAGE_INFO& info : bad) {
        EXPECT_EQ(item->SetMaskImageData(&info), E_INVALIDARG) << info.width << "x" << info.height;
        EXPECT_EQ(item->SetDeforMapImage(&info), E_INVALIDARG) << info.width << "x" << info.height;
    }
    EXPECT_FALSE(item->Update()) << "refused pictures change nothing";
    EXPECT_EQ(item->SetMaskImageData(nullptr), S_OK);
}

TEST(CRenderItem, DeformationMeshOnlyFromAFullSizeMap)
{
    auto* item = new CRenderItem(nullptr);
    Releaser<CRenderItem> r{item};
    item->SetDeforMergeEnable(1);
    std::vector<uint8_t> small;
    MEMORY_IMAGE_INFO partial = picture(small, 16, 16, 8);
    item->SetDeforMapImage(&partial);
    item->Update();
    DrawProperties props{};
    item->BuildDrawProperties(&props);
    EXPECT_EQ(props.meshEnabled, 0);
    EXPECT_EQ(props.meshData, nullptr);

    std::vector<uint8_t> full;
    MEMORY_IMAGE_INFO mesh = picture(full, kDeformMeshSize, kDeformMeshSize, 8);
    item->SetDeforMapImage(&mesh);
    item->Update();
    item->BuildDrawProperties(&props);
    EXPECT_EQ(props.meshEnabled, 1);
    ASSERT_NE(props.meshData, nullptr);
    EXPECT_EQ(props.meshWidth, kDeformMeshSize);
    EXPECT_EQ(item->DeformBuffer().size(), full.size());
}

TEST(CRenderItem, SameWarpPathDoesNotRecreateTheWarp)
{
    auto renderer = std::make_shared<OvRecordingVideoRender>();
    auto* item = new CRenderItem(renderer);
    item->SetScalablePath(L"/tmp/a.ol");
    item->Update();
    item->SetScalablePath(L"/tmp/a.ol");
    item->Update();
    EXPECT_EQ(renderer->count("CreateWarp"), 1);
    item->Release();
    EXPECT_EQ(renderer->count("RemoveWarp(1)"), 1);
}

TEST(CRenderTarget, GetSizeAnswersTheCommittedSize)
{
    auto* target = new CRenderTarget();
    Releaser<CRenderTarget> r{target};
    target->SetSize(1920, 1080);
    int32_t w = -1, h = -1;
    target->GetSize(&w, &h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    EXPECT_TRUE(target->Update());
    target->GetSize(&w, &h);
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1080);
    target->BindWindow(0x42);
    EXPECT_EQ(target->BindKind(), TARGET_WINDOW);
}

TEST(CRenderTargetCapture, InputLimitAndShortBuffers)
{
    auto renderer = std::make_shared<OvRecordingVideoRender>();
    auto* capture = new CRenderTargetCapture(renderer);
    auto* input = new CRenderTarget();
    IOrvaneRenderObject* inputs[33];
    PointRect rects[33] = {};
    for (auto& i : inputs)
        i = input;
    EXPECT_EQ(capture->SetCaptureInput(inputs, rects, rects, 2), S_OK);
    EXPECT_EQ(capture->SetCaptureInput(inputs, rects, rects, 33), E_FAIL);
    EXPECT_EQ(capture->SetCaptureInput(nullptr, rects, rects, 1), E_FAIL);
    capture->Update();
    EXPECT_EQ(capture->CommittedCopy().inputCount, 2) << "the refused call kept the inputs";

    capture->SetCaptureFPS(25);
    capture->Update();
    capture->SetLastCaptureTime(1000);
    EXPECT_FALSE(capture->IsCaptureDue(1039));
    EXPECT_TRUE(capture->IsCaptureDue(1040));

    RenderObjectId t1 = 0, t2 = 0;
    renderer->CreateTexture(4, 2, 1, 1, &t1);
    renderer->CreateTexture(4, 2, 1, 1, &t2);
    capture->PushFrame(t1, 10);
    capture->PushFrame(t2, 20);
    std::vector<uint8_t> buffer(4 * 2 * 4);
    int32_t size = static_cast<int32_t>(buffer.size()) - 1;
    int64_t pts = 0;
    int32_t w = 0, h = 0;
    EXPECT_FALSE(capture->ReadFrame(buffer.data(), &size, &pts, &w, &h));
    EXPECT_EQ(pts, 10);
    size = static_cast<int32_t>(buffer.size());
    EXPECT_TRUE(capture->ReadFrame(buffer.data(), &size, &pts, &w, &h));
    EXPECT_EQ(pts, 20);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(capture->TakeRecycledTexture(), t1);
    EXPECT_FALSE(capture->ReadFrame(buffer.data(), &size, &pts, &w, &h)) << "queue empty";
    capture->Release();
    EXPECT_EQ(input->Release(), 0u) << "both records released their references";
}

// A renderer that keeps no read-back memory: the frame reaches the sender
// through the scratch buffer, packed, and its texture goes back for reuse.
TEST(CRenderTargetCapture, SendFrameCopiesThroughTheScratchBufferWhereTheRendererKeepsNoMemory)
{
    auto renderer = std::make_shared<OvRecordingVideoRender>();
    auto* capture = new CRenderTargetCapture(renderer);
    RenderObjectId texture = 0;
    renderer->CreateTexture(6, 3, 1, 1, &texture);
    std::vector<uint8_t> scratch;
    int sends = 0;
    const CRenderTargetCapture::FrameSink sink = [&](const uint8_t* pixels, int32_t w, int32_t h, int32_t stride) {
        ++sends;
        EXPECT_EQ(pixels, scratch.data());
        EXPECT_EQ(w, 6);
        EXPECT_EQ(h, 3);
        EXPECT_EQ(stride, 24);
        EXPECT_EQ(pixels[size_t(h) * stride - 1], 0x7F);
    };
    int64_t pts = 0;
    EXPECT_FALSE(capture->SendFrame(sink, &scratch, &pts)) << "nothing queued";
    capture->PushFrame(texture, 33);
    EXPECT_TRUE(capture->SendFrame(sink, &scratch, &pts));
    EXPECT_EQ(pts, 33);
    EXPECT_EQ(sends, 1);
    EXPECT_EQ(scratch.size(), 6u * 3u * 4u);
    EXPECT_EQ(capture->TakeRecycledTexture(), texture);
    capture->Release();
}

TEST(CEffectInstance, ParametersAreOrderedByNameAndOverwritten)
{
    auto* effect = new CEffectInstance(L"Wave", nullptr);
    Releaser<CEffectInstance> r{effect};
    effect->SetParam(L"b", EFFECT_PARAM_FLOAT, L"0.5");
    effect->SetParam(L"a", EFFECT_PARAM_INT, L"3");
    effect->SetParam(L"b", EFFECT_PARAM_BOOL, L"true");
    EXPECT_TRUE(effect->Update());
    const auto& params = effect->Committed().params;
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(params.begin()->first, L"a");
    EXPECT_EQ(params.at(L"b").type, EFFECT_PARAM_BOOL);
    EXPECT_EQ(params.at(L"b").value, L"true");
    effect->ClearChanged();
    effect->SetParam(L"a", EFFECT_PARAM_INT, L"3");
    EXPECT_FALSE(effect->Update()) << "an equal set leaves changed as it was";
    EXPECT_EQ(effect->SetParam(nullptr, 0, L"1"), E_POINTER);
}

TEST(CEffectInstance, CoverPictureOnlyThroughItsTypedSetter)
{
    auto renderer = std::make_shared<OvRecordingVideoRender>();
    auto* effect = new CEffectInstance(L"Wave", renderer);
    std::vector<uint8_t> pixels;
    MEMORY_IMAGE_INFO cover = picture(pixels, 4, 4, 4);
    const std::wstring address = std::to_wstring(reinterpret_cast<uintptr_t>(&cover));
    EXPECT_EQ(effect->SetParam(L"coverImage", EFFECT_PARAM_TEXTURE, address.c_str()), E_INVALIDARG);
    effect->Update();
    EXPECT_EQ(effect->CoverTexture(), 0u);
    EXPECT_TRUE(effect->Committed().params.empty());

    EXPECT_EQ(effect->SetCoverImage(&cover), S_OK);
    effect->Update();
    EXPECT_EQ(effect->CoverTexture(), 1u);
    effect->SetCoverImage(&cover);
    effect->Update();
    EXPECT_EQ(renderer->count("CreateTexture"), 1) << "same size: upload only";
    EXPECT_EQ(renderer->count("UpdateTexture(1)"), 2);

    auto* copy = new CEffectInstance(L"Other", renderer);
    EXPECT_EQ(copy->CopyFrom(nullptr), E_FAIL);
    EXPECT_EQ(copy->CopyFrom(effect), S_OK);
    copy->Update();
    EXPECT_EQ(copy->Committed().name, L"Wave");
    EXPECT_NE(copy->CoverTexture(), 0u);
    copy->Release();
    effect->Release();
    EXPECT_EQ(renderer->textureCount(), 0u);
}

TEST(CRenderFrame, TextElements)
{
    auto* frame = new CRenderFrame();
    Releaser<CRenderFrame> r{frame};
    frame->AddElement(L"one", 16, 0, 0, 10, 10, 1, 0, 0);
    frame->AddElement(L"two", 16, 0, 0, 10, 10, 1, 0, 0);
    frame->AddElement(L"one", 20, 0, 0, 10, 10, 1, 2, 5);
    auto elements = frame->Elements();
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[1].text, L"one") << "re-adding moves the element to the end";
    EXPECT_EQ(elements[1].fontSize, 20);
    EXPECT_EQ(frame->SetElementVisible(L"missing", 0), S_FALSE);
    EXPECT_EQ(frame->SetElementVisible(L"ONE", 0), S_FALSE) << "case-sensitive";
    EXPECT_EQ(frame->SetElementText(L"two", L"one"), S_OK);
    EXPECT_EQ(frame->SetElementFontSize(L"one", 30), S_OK);
    EXPECT_EQ(frame->Elements()[0].fontSize, 30) << "the first of two equal texts";
    EXPECT_EQ(frame->RemoveElement(L"one"), S_OK);
    EXPECT_EQ(frame->Elements().size(), 1u);
    for (HRESULT hr : {frame->SetElementVisible(nullptr, 1), frame->RemoveElement(nullptr),
                       frame->SetElementText(nullptr, L"x"), frame->AddElement(nullptr, 1, 0, 0, 0, 0, 0, 0, 0)})
        EXPECT_EQ(hr, E_POINTER);
    EXPECT_EQ(frame->State().name, L"Frame");
}

// The composition reads the elements as one shared snapshot: it stays as it
// was when taken, and every kind of change makes the next one new.
TEST(CRenderFrame, SharedElementsStayAsTakenAndFollowEveryChange)
{
    auto* frame = new CRenderFrame();
    Releaser<CRenderFrame> r{frame};
    frame->AddElement(L"name", 16, 1, 2, 10, 10, 1, 0, 0);
    const auto first = frame->SharedElements();
    EXPECT_EQ(frame->SharedElements(), first) << "unchanged: the same snapshot";
    struct Change {
        const char* name;
        std::function<HRESULT()> apply;
    };
    const std::vector<Change> changes = {
        {"font", [&] { return frame->SetElementFontSize(L"name", 20); }},
        {"visible", [&] { return frame->SetElementVisible(L"name", 0); }},
        {"colours", [&] { return frame->SetElementColors(L"name", 3, 4); }},
        {"size", [&] { return frame->SetElementSize(L"name", 30, 12); }},
        {"alignment", [&] { return frame->SetElementAlignment(L"name", 3, 3); }},
        {"text", [&] { return frame->SetElementText(L"name", L"renamed"); }},
        {"added", [&] { return frame->AddElement(L"second", 16, 0, 0, 5, 5, 1, 0, 0); }},
        {"removed", [&] { return frame->RemoveElement(L"renamed"); }},
    };
    auto before = first;
    for (const Change& change : changes) {
        ASSERT_EQ(change.apply(), S_OK) << change.name;
        const auto now = frame->SharedElements();
        EXPECT_NE(now, before) << change.name;
        const std::vector<FRAME_TEXT_ELEMENT> owned = frame->Elements();
        ASSERT_EQ(now->size(), owned.size()) << change.name;
        for (size_t i = 0; i < owned.size(); ++i) {
            EXPECT_EQ((*now)[i].text, owned[i].text) << change.name;
            EXPECT_EQ((*now)[i].fontSize, owned[i].fontSize) << change.name;
            EXPECT_EQ((*now)[i].visible, owned[i].visible) << change.name;
            EXPECT_EQ((*now)[i].textColor, owned[i].textColor) << change.name;
            EXPECT_EQ((*now)[i].boxWidth, owned[i].boxWidth) << change.name;
            EXPECT_EQ((*now)[i].hAlign, owned[i].hAlign) << change.name;
        }
        before = now;
    }
    EXPECT_EQ(frame->SetElementVisible(L"missing", 1), S_FALSE);
    EXPECT_EQ(frame->SharedElements(), before) << "a change of nothing keeps the snapshot";
    ASSERT_EQ(first->size(), 1u);
    EXPECT_EQ((*first)[0].text, L"name") << "a snapshot taken stays as it was";
    EXPECT_EQ((*first)[0].fontSize, 16);
    FRAME_PROPERTY property{0xff112233u, 3, FRAME_MODEL_OUTLINE, 0.0f, 0, 7, 0};
    ASSERT_EQ(frame->SetFrameInfo(&property), S_OK);
    EXPECT_EQ(frame->Property().borderColor, 0xff112233u);
    EXPECT_EQ(frame->Property().order, frame->State().property.order);
}

TEST(CRenderFrame, SameFpsSourceTakesNoLockAndNewOneWaitsForTheBadges)
{
    auto* frame = new CRenderFrame();
    auto* a = new CRenderTarget();
    auto* b = new CRenderTarget();
    frame->SetFPSSource(a);
    frame->Update();
    EXPECT_EQ(frame->FpsSource(), a);
    EXPECT_EQ(frame->SetFPSSource(a), S_OK);
    EXPECT_FALSE(frame->IsChanged()) << "the same object again does not mark a change";
    frame->SetFPSSource(b);
    EXPECT_EQ(frame->FpsSource(), a) << "pending until the badges are drawn";
    EXPECT_EQ(a->RefCount(), 2);
    frame->Update();
    EXPECT_EQ(frame->FpsSource(), b);
    EXPECT_EQ(a->RefCount(), 1);
    frame->Release();
    EXPECT_EQ(a->Release(), 0u);
    EXPECT_EQ(b->Release(), 0u);
}
