// Presenting a swap chain of the software device: vertical sync waits for the
// display's blank, windows of one refresh share it, and the two pictures that
// take turns never change under someone who still holds one.
#include "d3d9/D3D9ImageWindow.h"
#include "d3d9/D3D9SoftConfig.h"
#include "d3d9/D3D9WindowRegistry.h"
#include "d3d9/IDirect3D9.h"
#include "d3d9/IDirect3DDevice9.h"
#include "d3d9/IDirect3DSwapChain9.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <set>

namespace {

// The time base of the present statistics: the monotonic clock in nanoseconds.
int64_t monotonicNs()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

// A device with chains presenting into image windows of 32 x 24.
class Presenting : public ::testing::Test {
protected:
    void SetUp() override
    {
        D3D9SoftConfig::reset();
        d3d = Direct3DCreate9(D3D_SDK_VERSION);
        ASSERT_NE(d3d, nullptr);
        D3DPRESENT_PARAMETERS pp;
        ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, 0, 0, &pp, &device), S_OK);
    }
    void TearDown() override
    {
        for (IDirect3DSwapChain9* chain : chains)
            chain->Release();
        for (HWND hwnd : windows)
            D3D9WindowRegistry::detach(hwnd);
        device->Release();
        d3d->Release();
        D3D9SoftConfig::reset();
    }
    IDirect3DSwapChain9* chain(uint32_t interval, std::shared_ptr<D3D9ImageWindow>* window = nullptr)
    {
        D3DPRESENT_PARAMETERS params;
        params.BackBufferWidth = 32;
        params.BackBufferHeight = 24;
        params.BackBufferFormat = D3DFMT_A8R8G8B8;
        params.hDeviceWindow = D3D9WindowRegistry::createImageWindow(32, 24, window);
        params.PresentationInterval = interval;
        windows.push_back(params.hDeviceWindow);
        IDirect3DSwapChain9* created = nullptr;
        EXPECT_EQ(device->CreateAdditionalSwapChain(&params, &created), S_OK);
        chains.push_back(created);
        return created;
    }
    void fill(IDirect3DSwapChain9* target, uint32_t argb)
    {
        IDirect3DSurface9* back = nullptr;
        ASSERT_EQ(target->GetBackBuffer(0, &back), S_OK);
        ASSERT_EQ(device->SetRenderTarget(0, back), S_OK);
        ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, argb, 1.0f, 0), S_OK);
        back->Release();
    }

    IDirect3D9* d3d = nullptr;
    IDirect3DDevice9* device = nullptr;
    std::vector<IDirect3DSwapChain9*> chains;
    std::vector<HWND> windows;
};

TEST_F(Presenting, VerticalSyncNeverReturnsBeforeTheBlankItWaitsFor)
{
    const struct {
        uint32_t interval;
        double windowRefresh;  // 0: the adapter's display mode (50 Hz here)
    } table[] = {{D3DPRESENT_INTERVAL_DEFAULT, 0.0}, {D3DPRESENT_INTERVAL_ONE, 75.0}};
    D3D9SoftConfig::current().refreshRate = 50;
    for (const auto& row : table) {
        std::shared_ptr<D3D9ImageWindow> window;
        IDirect3DSwapChain9* target = chain(row.interval, &window);
        window->setRefreshRate(row.windowRefresh);
        const int64_t period = std::llround(1e9 / (row.windowRefresh > 0 ? row.windowRefresh : 50.0));
        D3DPRESENTSTATS previous;
        for (int i = 0; i < 8; ++i) {
            const int64_t called = monotonicNs();
            ASSERT_EQ(target->Present(nullptr, nullptr, 0, nullptr, 0), S_OK);
            const int64_t returned = monotonicNs();
            D3DPRESENTSTATS stats;
            ASSERT_EQ(target->GetPresentStats(&stats), S_OK);
            EXPECT_EQ(stats.PresentCount, uint32_t(i + 1));
            EXPECT_GE(returned, stats.SyncQPCTime) << "present " << i << " returned before its blank";
            // The first present may share the running refresh with a window
            // presented just before; every later one waits for a blank of its own.
            if (i > 0) {
                EXPECT_GT(stats.SyncQPCTime, called) << "the blank waited for comes after the call";
                EXPECT_GT(stats.SyncRefreshCount, previous.SyncRefreshCount) << "one picture per refresh";
                EXPECT_EQ((stats.SyncQPCTime - previous.SyncQPCTime) % period, 0) << row.windowRefresh;
            }
            previous = stats;
        }
        EXPECT_EQ(window->presentCount(), 8);
    }
}

TEST_F(Presenting, ImmediatePresentShowsInTheRunningRefresh)
{
    IDirect3DSwapChain9* target = chain(D3DPRESENT_INTERVAL_IMMEDIATE);
    for (int i = 0; i < 4; ++i) {
        const int64_t called = monotonicNs();
        ASSERT_EQ(target->Present(nullptr, nullptr, 0, nullptr, 0), S_OK);
        D3DPRESENTSTATS stats;
        ASSERT_EQ(target->GetPresentStats(&stats), S_OK);
        EXPECT_LE(stats.SyncQPCTime, called) << "no blank is waited for";
    }
}

TEST_F(Presenting, WindowsPresentedWithinOneRefreshShareItsBlank)
{
    IDirect3DSwapChain9* first = chain(D3DPRESENT_INTERVAL_DEFAULT);
    IDirect3DSwapChain9* second = chain(D3DPRESENT_INTERVAL_DEFAULT);
    const int64_t period = std::llround(1e9 / 60.0);
    for (int frame = 0; frame < 4; ++frame) {
        ASSERT_EQ(first->Present(nullptr, nullptr, 0, nullptr, 0), S_OK);
        const int64_t called = monotonicNs();
        ASSERT_EQ(second->Present(nullptr, nullptr, 0, nullptr, 0), S_OK);
        const int64_t returned = monotonicNs();
        D3DPRESENTSTATS a, b;
        first->GetPresentStats(&a);
        second->GetPresentStats(&b);
        EXPECT_GE(returned, b.SyncQPCTime);
        // A present that began and ended inside the first one's refresh
        // shares its blank; one begun after it waits for a later blank. One
        // that straddles the end of the refresh (a busy machine) may do either.
        if (returned < a.SyncQPCTime + period) {
            EXPECT_EQ(b.SyncRefreshCount, a.SyncRefreshCount) << "frame " << frame << " waited a second refresh";
        } else if (called >= a.SyncQPCTime + period) {
            EXPECT_GT(b.SyncRefreshCount, a.SyncRefreshCount) << "a present after the refresh ended waits for the next";
        }
        EXPECT_LE(b.SyncRefreshCount, a.SyncRefreshCount + 1 + uint32_t((returned - a.SyncQPCTime) / period));
    }
}

TEST_F(Presenting, TwoPicturesTakeTurnsAndAHeldPictureNeverChanges)
{
    std::shared_ptr<D3D9ImageWindow> window;
    IDirect3DSwapChain9* target = chain(D3DPRESENT_INTERVAL_IMMEDIATE, &window);
    // A picture's serial number (the high half of its cache key) names its
    // buffer: a new picture gets a new one even where memory is reused.
    std::set<qint64> buffers;
    for (int i = 0; i < 8; ++i) {
        fill(target, 0xFF000000u | uint32_t(i * 20));
        ASSERT_EQ(target->Present(nullptr, nullptr, 0, nullptr, 0), S_OK);
        const QImage shown = window->picture();
        EXPECT_EQ(shown.pixel(3, 3), 0xFF000000u | uint32_t(i * 20));
        buffers.insert(shown.cacheKey() >> 32);
    }
    EXPECT_EQ(buffers.size(), 2u) << "presenting allocates a picture per frame";

    fill(target, 0xFFFF0000u);
    ASSERT_EQ(target->Present(nullptr, nullptr, 0, nullptr, 0), S_OK);
    const QImage kept = window->picture();
    for (uint32_t color : {0xFF00FF00u, 0xFF0000FFu, 0xFF808080u}) {
        fill(target, color);
        ASSERT_EQ(target->Present(nullptr, nullptr, 0, nullptr, 0), S_OK);
        EXPECT_EQ(window->picture().pixel(3, 3), color);
        EXPECT_EQ(target->lastPicture().pixel(3, 3), color);
    }
    EXPECT_EQ(kept.pixel(3, 3), 0xFFFF0000u) << "a picture someone holds was written over";
}

} // namespace
