#include "EngineTestSupport.h"

#include "engine/CProgramRender.h"
#include "engine/CRenderDebug.h"
#include "engine/CRenderFrame.h"
#include "engine/CRenderItem.h"
#include "engine/CRenderTarget.h"
#include "engine/OvMediaRenderFactory.h"
#include "support/OvStandInFileRender.h"

#include <algorithm>
#include <functional>
#include <future>
#include <thread>

namespace {
PointRect unitRect()
{
    return PointRect{{{0, 0}, {100, 0}, {0, 100}, {100, 100}}};
}

// A canvas, window 7 and `count` items drawing the one onto the other, all
// released at the end.
struct CanvasOnWindow {
    CanvasOnWindow(CProgramListRender& engine, size_t count) : items(count, nullptr)
    {
        engine.CreateRenderTarget(&canvas);
        engine.CreateRenderTarget(&window);
        canvas->BindCanvas();
        window->BindWindow(7);
        const PointRect rect = unitRect();
        for (auto& item : items) {
            engine.CreateRenderItem(&item);
            item->SetSource(canvas, &rect, window, &rect);
        }
    }
    ~CanvasOnWindow()
    {
        for (auto* item : items)
            item->Release();
        canvas->Release();
        window->Release();
    }
    IOrvaneRenderTarget* canvas = nullptr;
    IOrvaneRenderTarget* window = nullptr;
    std::vector<IOrvaneRenderItem*> items;
};
} // namespace

TEST(EngineRootNotRunning, EveryOperationRefusesWithEFail)
{
    CProgramListRender engine;
    IOrvaneProgram* program = nullptr;
    IOrvaneFile* file = nullptr;
    IOrvanePlaylist* list = nullptr;
    IOrvaneRenderItem* item = nullptr;
    IOrvaneRenderTarget* target = nullptr;
    IOrvaneRenderDebug* debug = nullptr;
    IOrvaneEffectInstance* effect = nullptr;
    IOrvaneOutput* output = nullptr;
    wchar_t* text = nullptr;
    int32_t index = 5;
    auto* fakeProgram = reinterpret_cast<IOrvaneProgram*>(0x10);
    auto* fakeItem = reinterpret_cast<IOrvaneRenderItem*>(0x10);
    const std::pair<const char*, std::function<HRESULT()>> ops[] = {
        {"CreateProgram", [&] { return engine.CreateProgram(&program); }},
        {"RemoveProgram", [&] { return engine.RemoveProgram(fakeProgram); }},
        {"ProgramSetLayer", [&] { return engine.ProgramSetLayer(fakeProgram, 0); }},
        {"ProgramGetLayer", [&] { return engine.ProgramGetLayer(fakeProgram, &index); }},
        {"CreateFile", [&] { return engine.CreateFile(&file); }},
        {"RemoveFile", [&] { return engine.RemoveFile(reinterpret_cast<IOrvaneFile*>(0x10)); }},
        {"CreatePlayList", [&] { return engine.CreatePlayList(&list); }},
        {"RemovePlayList", [&] { return engine.RemovePlayList(reinterpret_cast<IOrvanePlaylist*>(0x10)); }},
        {"CreateRenderItem", [&] { return engine.CreateRenderItem(&item); }},
        {"RemoveRenderItem", [&] { return engine.RemoveRenderItem(fakeItem); }},
        {"CreateRenderTarget", [&] { return engine.CreateRenderTarget(&target); }},
        {"RemoveRenderTarget", [&] { return engine.RemoveRenderTarget(reinterpret_cast<IOrvaneRenderTarget*>(0x10)); }},
        {"RemoveRenderTargetAsync", [&] {
             return engine.RemoveRenderTargetAsync(reinterpret_cast<IOrvaneRenderTarget*>(0x10),
                                                   [] { ADD_FAILURE() << "a refused removal tells nothing"; });
         }},
        {"CreateRenderDebug", [&] { return engine.CreateRenderDebug(&debug); }},
        {"RemoveRenderDebug", [&] { return engine.RemoveRenderDebug(reinterpret_cast<IOrvaneRenderDebug*>(0x10)); }},
        {"CreateEffectInstance", [&] { return engine.CreateEffectInstance(L"Wave", &effect); }},
        {"RemoveEffectInstance", [&] { return engine.RemoveEffectInstance(reinterpret_cast<IOrvaneEffectInstance*>(0x10)); }},
        {"CreateOutput2", [&] { return engine.CreateOutput2(&output); }},
        {"RemoveOutput2", [&] { return engine.RemoveOutput2(reinterpret_cast<IOrvaneOutput*>(0x10)); }},
        {"CreateNdiOutput", [&] { return engine.CreateNdiOutput(&output); }},
        {"RemoveNdiOutput", [&] { return engine.RemoveNdiOutput(reinterpret_cast<IOrvaneOutput*>(0x10)); }},
        {"CreateSpoutOutput", [&] { return engine.CreateSpoutOutput(&output); }},
        {"RemoveSpoutOutput", [&] { return engine.RemoveSpoutOutput(reinterpret_cast<IOrvaneOutput*>(0x10)); }},
        {"CreateOutput", [&] { return engine.CreateOutput(&text, &text); }},
        {"RemoveOutput", [&] { return engine.RemoveOutput(&text); }},
        {"SetProgToCanvasRenderItemLayer", [&] { return engine.SetProgToCanvasRenderItemLayer(fakeItem, 0); }},
        {"GetProgToCanvasRenderItemLayer", [&] { return engine.GetProgToCanvasRenderItemLayer(fakeItem, &index); }},
        {"SetCanvasToWinRenderItemLayer", [&] { return engine.SetCanvasToWinRenderItemLayer(fakeItem, 0); }},
        {"GetCanvasToWinRenderItemLayer", [&] { return engine.GetCanvasToWinRenderItemLayer(fakeItem, &index); }},
        {"SetRenderItemVisible (waiting)", [&] { return engine.SetRenderItemVisible(0, &fakeItem, 1, 1, 0); }},
        {"SetClockRunMode", [&] { return engine.SetClockRunMode(1, "127.0.0.1", 4321); }},
        {"Close", [&] { return engine.Close(); }},
    };
    for (const auto& op : ops)
        EXPECT_EQ(op.second(), E_FAIL) << op.first;
    EXPECT_EQ(engine.PendingTaskCount(), 0u) << "no refused call waits for a render thread that never comes";
    EXPECT_EQ(program, nullptr);
    EXPECT_EQ(item, nullptr);
    EXPECT_EQ(index, 5);

    IOrvaneFrame* frame = nullptr;
    EXPECT_EQ(engine.CreateFrame(&frame), S_OK) << "frames need no running engine";
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(engine.RemoveFrame(frame), E_NOTIMPL);
    EXPECT_EQ(frame->Release(), 0u);
    EXPECT_EQ(engine.CreateFrame(nullptr), E_FAIL);
}

TEST(EngineRootNotRunning, PostedVisibilityChangeStaysQueued)
{
    CProgramListRender engine;
    auto* item = new CRenderItem(nullptr);
    IOrvaneRenderItem* items[] = {item};
    EXPECT_EQ(engine.SetRenderItemVisible(1, items, 1, 0, 0), S_OK);
    EXPECT_EQ(engine.PendingTaskCount(), 1u);
    EXPECT_EQ(item->RefCount(), 2) << "the queued task holds a reference";
    item->Release();
}

TEST_F(EngineFixture, RemovingObjectsThatAreNotListed)
{
    auto* program = new CProgramRender();
    auto* item = new CRenderItem(renderer);
    auto* target = new CRenderTarget();
    auto* debug = new CRenderDebug();
    auto* file = new OvStandInFileRender();
    struct Case {
        const char* name;
        std::function<HRESULT()> op;
        HRESULT expected;
    };
    const Case cases[] = {
        {"RemoveProgram", [&] { return engine->RemoveProgram(program); }, E_FAIL},
        {"RemoveRenderItem", [&] { return engine->RemoveRenderItem(item); }, E_FAIL},
        {"RemoveRenderTarget", [&] { return engine->RemoveRenderTarget(target); }, S_OK},
        {"RemoveRenderDebug", [&] { return engine->RemoveRenderDebug(debug); }, S_OK},
        {"RemoveFile", [&] { return engine->RemoveFile(file); }, E_FAIL},
        {"RemoveEffectInstance", [&] { return engine->RemoveEffectInstance(reinterpret_cast<IOrvaneEffectInstance*>(item)); }, E_FAIL},
        {"RemoveOutput2", [&] { return engine->RemoveOutput2(reinterpret_cast<IOrvaneOutput*>(item)); }, E_FAIL},
        {"RemoveNdiOutput", [&] { return engine->RemoveNdiOutput(reinterpret_cast<IOrvaneOutput*>(item)); }, E_FAIL},
        {"RemoveSpoutOutput", [&] { return engine->RemoveSpoutOutput(reinterpret_cast<IOrvaneOutput*>(item)); }, E_FAIL},
        {"ProgramSetLayer (not listed)", [&] { return engine->ProgramSetLayer(program, 0); }, E_FAIL},
        {"RemoveProgram (null)", [&] { return engine->RemoveProgram(nullptr); }, E_FAIL},
        {"RemoveOutput (unknown text)", [&] {
             wchar_t* url = nullptr;
             return engine->RemoveOutput(&url);
         }, S_OK},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.op(), c.expected) << c.name;
    EXPECT_EQ(program->Release(), 0u);
    EXPECT_EQ(item->Release(), 0u);
    EXPECT_EQ(target->Release(), 0u);
    EXPECT_EQ(debug->Release(), 0u);
    EXPECT_EQ(file->Release(), 0u);
}

TEST_F(EngineFixture, UnbuiltMediaPartsAnswerNotImplemented)
{
    IOrvaneFile* file = nullptr;
    IOrvanePlaylist* list = nullptr;
    IOrvaneOutput* output = nullptr;
    EXPECT_EQ(engine->CreateFile(&file), E_NOTIMPL);
    EXPECT_EQ(engine->CreatePlayList(&list), E_NOTIMPL);
    EXPECT_EQ(engine->CreateOutput2(&output), E_NOTIMPL);
    EXPECT_EQ(engine->CreateNdiOutput(&output), E_NOTIMPL);
    wchar_t address[] = L"127.0.0.1";
    wchar_t* addressPtr = address;
    wchar_t* url = nullptr;
    EXPECT_EQ(engine->CreateOutput(&addressPtr, &url), 1);
    EXPECT_EQ(url, nullptr);
}

TEST_F(EngineFixture, CreatedFileReachesTheMediaListThroughTheFactory)
{
    OvStandInFileRender* made = nullptr;
    OvMediaRenderFactory::instance().createFile = [&](const OvMediaRenderConfig& config) {
        EXPECT_EQ(config.renderThreadId, engine->RenderThreadId());
        made = new OvStandInFileRender();
        return static_cast<IOrvaneFile*>(made);
    };
    IOrvaneFile* file = nullptr;
    EXPECT_EQ(engine->CreateFile(&file), S_OK);
    OvMediaRenderFactory::instance().createFile = nullptr;
    ASSERT_EQ(file, static_cast<IOrvaneFile*>(made));
    EXPECT_EQ(made->refCount(), 2);
    ASSERT_EQ(engine->MediaList().size(), 1u);
    step();
    EXPECT_EQ(made->count("UpdateUnused"), 1) << "a file nothing shows still advances";
    EXPECT_EQ(engine->RemoveFile(file), S_OK);
    EXPECT_FALSE(made->attached());
    EXPECT_EQ(engine->RemoveFile(file), E_FAIL);
    EXPECT_EQ(file->Release(), 0u);
}

// A host removing a file from its own thread does not wait for a frame: the
// media list's reference keeps the file until the render thread's next
// frame, which first carries out the calls the host queued before (its
// close), then takes it out and lets it go.
TEST_F(EngineFixture, AFileRemovedFromAnotherThreadGoesAtTheNextFrameAfterItsQueuedCalls)
{
    OvStandInFileRender* made = nullptr;
    OvMediaRenderFactory::instance().createFile = [&](const OvMediaRenderConfig&) {
        made = new OvStandInFileRender();
        return static_cast<IOrvaneFile*>(made);
    };
    IOrvaneFile* file = nullptr;
    ASSERT_EQ(engine->CreateFile(&file), S_OK);
    OvMediaRenderFactory::instance().createFile = nullptr;
    step();
    std::vector<std::string> seen;
    made->onProcessCalls = [&] { seen.push_back(made->attached() ? "drained attached" : "drained detached"); };
    made->onDeleted = [&] { seen.push_back("deleted"); };

    // Joined before any frame runs: a removal that waited would never return.
    std::thread host([&] {
        EXPECT_EQ(engine->RemoveFile(file), S_OK);
        file->Release();
    });
    host.join();
    EXPECT_TRUE(seen.empty()) << "nothing happens before the render thread takes the removal";
    EXPECT_TRUE(made->attached());
    EXPECT_EQ(made->refCount(), 1) << "the media list's reference keeps it";

    step();
    EXPECT_EQ(seen, (std::vector<std::string>{"drained attached", "deleted"}));
    EXPECT_TRUE(engine->MediaList().empty());
}

// A canvas removed from the host's thread likewise: the host lets go of it
// at once and the render thread's next frame takes it out and frees it.
TEST_F(EngineFixture, ACanvasRemovedFromAnotherThreadGoesAtTheNextFrame)
{
    IOrvaneRenderTarget* target = nullptr;
    ASSERT_EQ(engine->CreateRenderTarget(&target), S_OK);
    target->BindCanvas();
    step();
    const int32_t live = CBaseObject::LiveObjectCount();
    // Joined before any frame runs: a removal that waited would never return.
    std::thread host([&] {
        EXPECT_EQ(engine->RemoveRenderTarget(target), S_OK);
        target->Release();
    });
    host.join();
    EXPECT_EQ(std::count(engine->RenderTargets().begin(), engine->RenderTargets().end(), target), 1)
        << "kept by the list until the render thread takes the removal";
    EXPECT_EQ(CBaseObject::LiveObjectCount(), live);
    step();
    EXPECT_EQ(std::count(engine->RenderTargets().begin(), engine->RenderTargets().end(), target), 0);
    EXPECT_EQ(CBaseObject::LiveObjectCount(), live - 1);
}

TEST_F(EngineFixture, ProgramLayersFromAnotherThread)
{
    IOrvaneProgram* a = nullptr;
    IOrvaneProgram* b = nullptr;
    IOrvaneProgram* c = nullptr;
    std::thread host([&] {
        EXPECT_EQ(engine->CreateProgram(&a), S_OK);
        EXPECT_EQ(engine->CreateProgram(&b), S_OK);
        EXPECT_EQ(engine->CreateProgram(&c), S_OK);
        // Queued behind the insertions, so it applies to the new program.
        EXPECT_EQ(engine->ProgramSetLayer(c, 0), S_OK);
        EXPECT_EQ(engine->ProgramSetLayer(a, 3), S_OK) << "range errors of posted calls are not seen";
    });
    host.join();
    EXPECT_TRUE(engine->Programs().empty()) << "nothing before the next frame";
    step();
    ASSERT_EQ(engine->Programs().size(), 3u);
    EXPECT_EQ(engine->Programs()[0], c);
    EXPECT_EQ(engine->Programs()[1], a);
    EXPECT_EQ(engine->Programs()[2], b);
    EXPECT_EQ(engine->ProgramSetLayer(a, 3), E_FAIL) << "index equal to the count, on the render thread";

    int32_t index = -7;
    auto outside = std::async(std::launch::async, [&] { return engine->ProgramGetLayer(b, &index); });
    // Frames until the waiting call ran: bounded in time, not in frames, so a
    // slow start of the calling thread on a busy machine cannot leave it waiting.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (outside.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready
           && std::chrono::steady_clock::now() < deadline)
        step();
    EXPECT_EQ(outside.get(), S_OK);
    EXPECT_EQ(index, 2);

    IOrvaneProgram* stranger = nullptr;
    engine->CreateProgram(&stranger);
    engine->RemoveProgram(stranger);
    index = 42;
    EXPECT_EQ(engine->ProgramGetLayer(stranger, &index), S_OK);
    EXPECT_EQ(index, 42) << "a program not in the list leaves the value alone";
    for (IOrvaneProgram* p : {a, b, c, stranger})
        p->Release();
    EXPECT_EQ(engine->Close(), S_OK);
    EXPECT_EQ(engine->Close(), S_OK);
    EXPECT_TRUE(engine->Programs().empty());
}

namespace {
struct SortCase {
    const char* name;
    int sourceKind;  // 0 media, 1 canvas, 2 frame, 3 program, 4 debug, 5 window target
    int32_t destBind;
    CProgramListRender::ItemList expected;
};
} // namespace

TEST_F(EngineFixture, NewRenderItemsAreSortedIntoTheirLists)
{
    const SortCase cases[] = {
        {"canvas onto window", 1, TARGET_WINDOW, CProgramListRender::LIST_CANVAS_TO_REAL},
        {"canvas onto real texture", 1, TARGET_REAL_TEXTURE, CProgramListRender::LIST_CANVAS_TO_REAL},
        {"canvas onto canvas", 1, TARGET_CANVAS, CProgramListRender::LIST_FILE_TO_WINDOW},
        {"frame onto canvas", 2, TARGET_CANVAS, CProgramListRender::LIST_FRAME_TO_CANVAS},
        {"frame onto window", 2, TARGET_WINDOW, CProgramListRender::LIST_FRAME_TO_WINDOW},
        {"frame onto real texture", 2, TARGET_REAL_TEXTURE, CProgramListRender::LIST_FILE_TO_WINDOW},
        {"program onto canvas", 3, TARGET_CANVAS, CProgramListRender::LIST_PROGRAM_TO_CANVAS},
        {"debug overlay", 4, TARGET_WINDOW, CProgramListRender::LIST_DEBUG},
        {"media onto window", 0, TARGET_WINDOW, CProgramListRender::LIST_FILE_TO_WINDOW},
    };
    const PointRect rect = unitRect();
    for (const SortCase& c : cases) {
        IOrvaneRenderTarget* dest = nullptr;
        ASSERT_EQ(engine->CreateRenderTarget(&dest), S_OK);
        if (c.destBind == TARGET_WINDOW)
            dest->BindWindow(0x1234);
        else if (c.destBind == TARGET_CANVAS)
            dest->BindCanvas();
        else
            dest->BindRealTexture();
        IOrvaneRenderObject* source = nullptr;
        IOrvaneRenderTarget* canvas = nullptr;
        IOrvaneFrame* frame = nullptr;
        IOrvaneProgram* program = nullptr;
        IOrvaneRenderDebug* debug = nullptr;
        auto* media = new OvStandInFileRender();
        switch (c.sourceKind) {
        case 1:
            engine->CreateRenderTarget(&canvas);
            canvas->BindCanvas();
            source = canvas;
            break;
        case 2:
            engine->CreateFrame(&frame);
            source = frame;
            break;
        case 3:
            engine->CreateProgram(&program);
            source = program;
            break;
        case 4:
            engine->CreateRenderDebug(&debug);
            source = debug;
            break;
        default:
            source = media;
        }
        IOrvaneRenderItem* item = nullptr;
        ASSERT_EQ(engine->CreateRenderItem(&item), S_OK);
        ASSERT_EQ(item->SetSource(source, &rect, dest, &rect), S_OK);
        step();
        for (int list = 0; list < CProgramListRender::ITEM_LIST_COUNT; ++list) {
            const auto& items = engine->RenderItems(static_cast<CProgramListRender::ItemList>(list));
            const bool inList = std::find(items.begin(), items.end(), item) != items.end();
            EXPECT_EQ(inList, list == c.expected) << c.name << " list " << list;
        }
        int32_t index = 0;
        if (c.expected == CProgramListRender::LIST_PROGRAM_TO_CANVAS) {
            EXPECT_EQ(engine->GetProgToCanvasRenderItemLayer(item, &index), S_OK);
            EXPECT_EQ(index, 0);
        } else {
            EXPECT_EQ(engine->GetProgToCanvasRenderItemLayer(item, &index), E_FAIL) << c.name;
            EXPECT_EQ(index, -1);
        }
        EXPECT_EQ(engine->RemoveRenderItem(item), S_OK) << c.name;
        item->Release();
        for (IUnknown* u : std::initializer_list<IUnknown*>{canvas, frame, program, debug})
            if (u)
                u->Release();
        media->Release();
        engine->Close();
        dest->Release();
    }
}

TEST_F(EngineFixture, CanvasToWindowLayerOrder)
{
    CanvasOnWindow shown(*engine, 3);
    const auto& items = shown.items;
    step();
    EXPECT_EQ(engine->SetCanvasToWinRenderItemLayer(items[2], 0), S_OK);
    EXPECT_EQ(engine->SetCanvasToWinRenderItemLayer(items[0], 3), E_FAIL);
    int32_t index = -1;
    EXPECT_EQ(engine->GetCanvasToWinRenderItemLayer(items[2], &index), S_OK);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(engine->GetCanvasToWinRenderItemLayer(items[1], &index), S_OK);
    EXPECT_EQ(index, 2);
}

TEST_F(EngineFixture, ScheduledVisibilityTakesEffectAtItsDueTime)
{
    IOrvaneRenderItem* item = nullptr;
    engine->CreateRenderItem(&item);
    step();
    const int64_t due = driver->Clock() + 500;
    std::thread host([&] { EXPECT_EQ(engine->SetRenderItemVisible(1, &item, 1, 0, due), S_OK); });
    host.join();
    auto* renderItem = static_cast<CRenderItem*>(item);
    while (driver->Clock() + 17 < due) {
        step();
        EXPECT_EQ(renderItem->Committed().visible, 1) << "still before " << due << " at " << driver->Clock();
    }
    step(2);
    EXPECT_EQ(renderItem->Committed().visible, 0);
    item->Release();
}

// Removals posted one after another leave the lists together; a call posted
// between them still sees exactly the earlier ones gone, and each removed
// item gets its engine reference back once.
TEST_F(EngineFixture, RemovalsPostedByTheHostLeaveBeforeTheNextCallSeesTheList)
{
    CanvasOnWindow shown(*engine, 10);
    const auto& items = shown.items;
    step();
    std::thread host([&] {
        for (int removed : {1, 2, 3, 4})
            EXPECT_EQ(engine->RemoveRenderItem(items[removed]), S_OK);
        // Six are left, so the last place is 5: with the four still listed
        // the item would land between them instead.
        EXPECT_EQ(engine->SetCanvasToWinRenderItemLayer(items[5], 5), S_OK);
        EXPECT_EQ(engine->RemoveRenderItem(items[6]), S_OK);
        EXPECT_EQ(engine->RemoveRenderItem(items[0]), S_OK);
        EXPECT_EQ(engine->RemoveRenderItem(items[0]), S_OK);  // already gone: nothing more is given back
    });
    host.join();
    step();
    const auto& listed = engine->RenderItems(CProgramListRender::LIST_CANVAS_TO_REAL);
    EXPECT_EQ(listed, (std::vector<IOrvaneRenderItem*>{items[7], items[8], items[9], items[5]}));
    for (size_t i = 0; i < items.size(); ++i) {
        const bool kept = std::find(listed.begin(), listed.end(), items[i]) != listed.end();
        EXPECT_EQ(static_cast<CRenderItem*>(items[i])->RefCount(), kept ? 2 : 1) << "item " << i;
    }
}

TEST_F(EngineFixture, RemoveRenderItemFromTheHostDropsTheEngineReference)
{
    IOrvaneRenderItem* item = nullptr;
    engine->CreateRenderItem(&item);
    step();
    auto* renderItem = static_cast<CRenderItem*>(item);
    EXPECT_EQ(renderItem->RefCount(), 2);
    std::thread host([&] { EXPECT_EQ(engine->RemoveRenderItem(item), S_OK); });
    host.join();
    EXPECT_FALSE(renderItem->InProgram());
    step();
    EXPECT_EQ(renderItem->RefCount(), 1);
    EXPECT_EQ(item->Release(), 0u);
}
