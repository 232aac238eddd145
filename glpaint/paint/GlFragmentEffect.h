#pragma once
// The "Fragment" output effect on the OpenGL renderer: copies of the picture
// scattered around a tilted circle, each scaled and turned, drawn with depth
// testing; the same scene as the Direct3D renderer's effect of that name.
#include "interfaces/IOutEffect.h"
#include "interfaces/OutFragmentSettings.h"

class COpenGlPaint;

class GlFragmentEffect : public IOutEffect {
public:
    explicit GlFragmentEffect(COpenGlPaint* paint);

    bool Create() override;
    bool SetParameter(int32_t type, const wchar_t* name, const wchar_t* value) override;
    bool Render(void* texture) override;

    int fragments() const { return m_settings.fragments; }
    int distance() const { return m_settings.distance; }

private:
    COpenGlPaint* m_paint;
    bool m_created = false;
    // The colour is kept with the others; the picture is drawn as it is, as
    // the other renderer's fixed stage does with a texture set.
    OutFragmentSettings m_settings;
};
