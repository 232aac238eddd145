#pragma once
// The "Fragment" output effect on the OpenGL renderer: copies of the picture
// scattered around a tilted circle, each scaled and turned, drawn with depth
// testing; the same scene as the Direct3D renderer's effect of that name.
#include "interfaces/IOutEffect.h"

class COpenGlPaint;

class GlFragmentEffect : public IOutEffect {
public:
    explicit GlFragmentEffect(COpenGlPaint* paint);

    bool Create() override;
    bool SetParameter(int32_t type, const wchar_t* name, const wchar_t* value) override;
    bool Render(void* texture) override;

    int fragments() const { return m_fragments; }
    int distance() const { return m_distance; }

private:
    COpenGlPaint* m_paint;
    bool m_created = false;
    int m_fragments = 10;
    int m_distance = 0;
    int m_rotation = 0;
    int m_rotationX = 90;
    int m_rotationY = 0;
    int m_rotationZ = 0;
    float m_scale = 0.5f;
    float m_color = 0.5f;  // kept for the parameter set; the picture is drawn as it is
};
