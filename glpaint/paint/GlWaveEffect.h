#pragma once
// The "WaveEffect" output effect on the OpenGL renderer: the picture on a
// 120 x 90 grid seen in perspective, with every tenth column of cells
// collapsed; the collapsed columns move on every ten renders of any wave
// effect in the process.
#include "interfaces/IOutEffect.h"
#include "interfaces/OutWaveMesh.h"

#include <vector>

class COpenGlPaint;

class GlWaveEffect : public IOutEffect {
public:
    static constexpr int kColumns = OutWaveMesh::kColumns;

    explicit GlWaveEffect(COpenGlPaint* paint);

    bool Create() override;
    bool SetParameter(int32_t type, const wchar_t* name, const wchar_t* value) override;
    bool Render(void* texture) override;

    // The process-wide animation: renders so far and the current phase (0, 2, 4, 6 or 8).
    static int renderCount() { return OutWaveMesh::renderCount(); }
    static int phase() { return OutWaveMesh::phase(); }

private:
    COpenGlPaint* m_paint;
    bool m_created = false;
    std::vector<OutWaveMesh::Vertex> m_work;
};
