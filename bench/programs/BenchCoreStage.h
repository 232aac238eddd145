#pragma once
// A stage whose canvases are one canvas of the real core.
#include "programs/OvStageItem.h"
#include "support/OvCoreCanvas.h"
#include "support/OvFixedCanvas.h"

#include "interfaces/IOrvaneRenderTarget.h"

class BenchCoreStage : public OvStageItem
{
public:
    explicit BenchCoreStage(IVideoPlayerCOM *player)
        : m_canvas(player, 320, 180), m_shown(m_canvas.target(), QStringLiteral("Canvas_bench"), this)
    {
    }
    QString guid() const override { return preeditGuid; }
    OvCanvasItem *beginPerform(OvProgramItem *) override { return &m_shown; }
    void endPerform(OvProgramItem *) override {}
    IOrvaneRenderTarget *target() const { return m_canvas.target(); }

private:
    OvTest::CoreCanvas m_canvas;
    OvTest::FixedCanvas m_shown;
};
