#pragma once
// A stage whose canvas is a canvas of the real player core: a program opened
// on it places its files' render items there, and the canvas is read back as
// the engine composes it.
#include "../../media/tests/MediaFixtures.h"
#include "programs/OvStageItem.h"
#include "support/OvCoreCanvas.h"
#include "support/OvPlayerCoreLibrary.h"

#include "invoker/InvokerHelper.h"

#include "interfaces/IOrvaneRenderTarget.h"
#include "interfaces/IVideoPlayerCOM.h"

#include <QImage>

#include <memory>

namespace ProgramTest {

// The real player core handed out by the loader for a test's length; null
// (with the reason) where the library does not load.
class RealCore
{
public:
    RealCore()
    {
        InvokerHelper::initOnLoad();
        player = OvTest::PlayerCoreLibrary::player(&error);
        if (player)
            OvVideoPlayerLoader::install(&m_loader);
    }
    ~RealCore()
    {
        if (player)
            OvVideoPlayerLoader::install(nullptr);
    }
    RealCore(const RealCore &) = delete;
    RealCore &operator=(const RealCore &) = delete;

    IVideoPlayerCOM *player = nullptr;
    QString error;

private:
    MediaTest::RealPlayerLoader m_loader;
};

// The stage's canvas: the core canvas's render target.
class CoreStageCanvas : public OvCanvasItem
{
public:
    CoreStageCanvas(OvStageItem *stage, IOrvaneRenderTarget *target) : m_stage(stage), m_target(target) {}
    QString name() const override { return QStringLiteral("Canvas_read-back"); }
    OvStageItem *stage() const override { return m_stage; }
    void setVisible(bool visible) override { m_visible = visible; }
    bool isVisible() const override { return m_visible; }
    IOrvaneRenderTarget *coreTarget() const override { return m_target; }

private:
    OvStageItem *m_stage;
    IOrvaneRenderTarget *m_target;
    bool m_visible = false;
};

class CoreStage : public OvStageItem
{
public:
    CoreStage(IVideoPlayerCOM *player, int width, int height) : m_canvas(player, width, height) {}
    QString guid() const override { return preeditGuid; }
    OvCanvasItem *beginPerform(OvProgramItem *) override
    {
        m_shown = std::make_unique<CoreStageCanvas>(this, m_canvas.target());
        return m_shown.get();
    }
    void endPerform(OvProgramItem *) override { m_shown.reset(); }
    bool isMade() const { return m_canvas.isMade(); }
    IOrvaneRenderTarget *target() const { return m_canvas.target(); }
    QImage readBack(const QString &path) const { return m_canvas.readBack(path); }

private:
    OvTest::CoreCanvas m_canvas;
    std::unique_ptr<CoreStageCanvas> m_shown;
};

} // namespace ProgramTest
