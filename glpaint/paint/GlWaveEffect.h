#pragma once
// The "WaveEffect" output effect on the OpenGL renderer: the picture on a
// 120 x 90 grid seen in perspective, with every tenth column of cells
// collapsed; the collapsed columns move on every ten renders of any wave
// effect of this renderer kind in the process.
#include "paint/GlOutEffectPainter.h"

#include "interfaces/IOutEffect.h"

#include <vector>

class COpenGlPaint;

class GlWaveEffect : public IOutEffect {
public:
    static constexpr int kColumns = 120;
    static constexpr int kRows = 90;
    static constexpr int kTriangles = kColumns * kRows * 2;
    static constexpr int kVertices = kTriangles * 3;

    explicit GlWaveEffect(COpenGlPaint* paint);

    bool Create() override;
    bool SetParameter(int32_t type, const wchar_t* name, const wchar_t* value) override;
    bool Render(void* texture) override;

    // The process-wide animation: renders so far and the current phase (0, 2, 4, 6 or 8).
    static int renderCount();
    static int phase();

private:
    void buildBaseMesh();
    static int advance();
    void collapseColumns(int phase);

    COpenGlPaint* m_paint;
    std::vector<GlOutEffectDraw::Vertex> m_base;
    std::vector<GlOutEffectDraw::Vertex> m_work;
};
