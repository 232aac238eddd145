#include "EngineTestSupport.h"

#include "engine/CVideoPlayerCOM.h"

TEST(CVideoPlayerCOM, QueryInterfaceRules)
{
    CVideoPlayerCOM* player = CVideoPlayerCOM::CreateObject();
    ASSERT_NE(player, nullptr);
    IVideoPlayerCOM* com = player;
    struct Case {
        const IID* iid;
        HRESULT expected;
        void* pointer;
    };
    const IID callbackIid = {0x12345678, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}};
    const Case cases[] = {
        {&IID_IVideoPlayerCOM, S_OK, static_cast<IVideoPlayerCOM*>(player)},
        {&IID_IDispatch, S_OK, static_cast<IVideoPlayerCOM*>(player)},
        {&IID_IVideoPlayerEx, S_OK, static_cast<IVideoPlayerEx*>(player)},
        {&IID_IConnectionPointContainer, S_OK, static_cast<IConnectionPointContainer*>(player)},
        {&callbackIid, E_NOINTERFACE, nullptr},
    };
    for (const Case& c : cases) {
        void* out = reinterpret_cast<void*>(1);
        EXPECT_EQ(com->QueryInterface(*c.iid, &out), c.expected);
        EXPECT_EQ(out, c.pointer);
        if (out)
            static_cast<IUnknown*>(static_cast<IVideoPlayerCOM*>(player))->Release();
    }
    UINT count = 9;
    EXPECT_EQ(com->GetTypeInfoCount(&count), E_NOTIMPL);
    EXPECT_EQ(com->RemoveFrame(nullptr), E_NOTIMPL);
    EXPECT_EQ(com->Release(), 0u) << "exactly one reference was left";
}

TEST(CVideoPlayerCOM, InstanceIsCachedAndClearedOnDestruction)
{
    IVideoPlayerCOM* first = CVideoPlayerCOM::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CVideoPlayerCOM::Instance(), first);
    EXPECT_EQ(first->AddRef(), 2u) << "the second call added no reference";
    first->Release();
    EXPECT_EQ(first->Release(), 0u);
    IVideoPlayerCOM* second = CVideoPlayerCOM::Instance();
    ASSERT_NE(second, nullptr);
    second->Release();
}

TEST(CVideoPlayerCOM, CallbacksRelayOnlyOnceAHostCallbackIsSet)
{
    CVideoPlayerCOM* player = CVideoPlayerCOM::CreateObject();
    RecordingCallback host;
    const PLAY_STATUS_EVENT event{PS_PLAYING, STATUS_KIND_FILE, 1, 0};
    player->OnPlayStatusEvent(&event);
    player->OnLog(2, L"dropped");
    EXPECT_TRUE(host.events.empty());

    IVideoPlayerEx* ex = nullptr;
    ASSERT_EQ(player->QueryInterface(IID_IVideoPlayerEx, reinterpret_cast<void**>(&ex)), S_OK);
    EXPECT_EQ(ex->SetCallback(&host), S_OK);
    ex->Release();
    player->OnPlayStatusEvent(&event);
    player->OnLog(2, L"relayed");
    EXPECT_EQ(host.events.size(), 1u);
    EXPECT_EQ(host.logs.load(), 1);

    // Engine status events reach the host through the relay.
    CPlayStatusEvent::post(PS_PAUSED, STATUS_KIND_PROGRAM, 7);
    EXPECT_EQ(host.codes(STATUS_KIND_PROGRAM), (std::vector<int32_t>{PS_PAUSED}));

    ex = nullptr;
    player->QueryInterface(IID_IVideoPlayerEx, reinterpret_cast<void**>(&ex));
    ex->SetCallback(nullptr);
    ex->Release();
    player->OnPlayStatusEvent(&event);
    EXPECT_EQ(host.events.size(), 2u);
    static_cast<IVideoPlayerCOM*>(player)->Release();
}

TEST(CVideoPlayerCOM, EngineOperationsRefuseWhileNotStarted)
{
    CVideoPlayerCOM* player = CVideoPlayerCOM::CreateObject();
    IVideoPlayerCOM* com = player;
    IOrvaneRenderItem* item = nullptr;
    EXPECT_EQ(com->CreateRenderItem(&item), E_FAIL);
    EXPECT_EQ(com->Close(), E_FAIL);
    // Without the playback parts there is no system mixer: the volume is refused, not faked.
    EXPECT_EQ(com->SetVolume(50), E_FAIL);
    IOrvaneFrame* frame = nullptr;
    EXPECT_EQ(com->CreateFrame(&frame), S_OK);
    frame->Release();
    int64_t clock = 0;
    EXPECT_EQ(com->GetClockTime(&clock), S_OK);
    EXPECT_GT(clock, 1600000000000LL) << "milliseconds since 1970";
    // The statistics text has no running check: the first read is empty.
    BSTR text = nullptr;
    EXPECT_EQ(com->GetEngineText(&text), S_OK);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(SysStringLen(text), 0u);
    SysFreeString(text);
    com->Release();
}
