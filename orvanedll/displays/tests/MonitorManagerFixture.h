#pragma once
// The process's output manager on the host's real registry, emptied after
// each test, and a player that counts the render freezes around changes.
#include "OvHostMonitorRegistry.h"

#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorManager.h"
#include "displays/OvRealStageCanvases.h"
#include "media/OvVideoPlayerLoader.h"
#include "shell/st_MonitorInfoStru.h"
#include "support/OvStubPlayerSlots.h"

#include <gtest/gtest.h>

#include <memory>

namespace MonitorTest {

// Freezes and unfreezes, and how many outputs and screens the manager
// listed at each.
class FreezeCountingPlayer : public OvTest::StubPlayerSlots
{
public:
    HRESULT QueryInterface(REFIID, void **) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    // As the core, a freeze inside a freeze fails and leaves it to the outer one.
    HRESULT FreezeRender() override
    {
        if (frozen)
            return E_FAIL;
        frozen = true;
        ++freezes;
        itemsAtFreeze = OvMonitorManager::instance()->monitorCount() + OvMonitorManager::instance()->screenCount();
        return S_OK;
    }
    HRESULT UnfreezeRender() override
    {
        if (!frozen)
            return E_FAIL;
        frozen = false;
        ++unfreezes;
        return S_OK;
    }
    bool frozen = false;
    int freezes = 0;
    int unfreezes = 0;
    int itemsAtFreeze = -1;
};

class PlayerLoader : public OvVideoPlayerLoader
{
public:
    explicit PlayerLoader(IVideoPlayerCOM *player) : m_player(player) { OvVideoPlayerLoader::install(this); }
    ~PlayerLoader() override { OvVideoPlayerLoader::install(nullptr); }
    IVideoPlayerCOM *player() override { return m_player; }

private:
    IVideoPlayerCOM *m_player;
};

// The real stage's canvases that show a program, as a test lays them out.
struct StageCanvases : OvRealStageCanvases
{
    QList<OvCanvasItem *> programCanvases() const override { return canvases; }
    QList<OvCanvasItem *> canvases;
};

inline st_SystemDisplayStru display(int left, int top, int width, int height, const QString &device = {})
{
    st_SystemDisplayStru d;
    d.setRect(QRect(left, top, width, height));
    d.setDevice(device);
    return d;
}

inline PointRect rect(double x, double y, double w, double h)
{
    PointRect r{};
    r.pt[0] = {x, y};
    r.pt[1] = {x + w, y};
    r.pt[2] = {x, y + h};
    r.pt[3] = {x + w, y + h};
    return r;
}

inline st_MonitorInfoStru record(const QString &name, const PointRect &place, bool closed = false)
{
    st_MonitorInfoStru r;
    r.name = name;
    r.position = place;
    r.posInSrceenMangeDlg = place;
    r.width = float(place.pt[1].x - place.pt[0].x);
    r.height = float(place.pt[2].y - place.pt[0].y);
    r.bClosed = closed;
    return r;
}

struct MonitorManagerTest : ::testing::Test
{
    void SetUp() override
    {
        registry = std::make_shared<OvHostMonitorRegistry>(&OvCreateOutputItem, &OvCreateScreenItem);
        manager()->setRegistry(registry);
    }
    void TearDown() override
    {
        manager()->clearAll();
        manager()->setRegistry(nullptr);
        while (manager()->updateDepth() > 0)
            manager()->endUpdate();
    }
    static OvMonitorManager *manager() { return OvMonitorManager::instance(); }

    OvMonitorItem *addOutput(const QString &name, const PointRect &place, bool closed = false)
    {
        st_MonitorInfoStru r = record(name, place, closed);
        r.guid = QStringLiteral("{out-%1}").arg(name);
        return manager()->addMonitor(r);
    }
    OvMonitorItem *addScreen(const QString &name, const PointRect &place, bool closed = false)
    {
        st_MonitorInfoStru r = record(name, place, closed);
        r.guid = QStringLiteral("{scr-%1}").arg(name);
        return manager()->addScreen(r);
    }

    std::shared_ptr<OvHostMonitorRegistry> registry;
};

} // namespace MonitorTest
