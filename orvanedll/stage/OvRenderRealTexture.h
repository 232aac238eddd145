#pragma once
// A render target of the player core bound as a texture of fixed size: the
// stop on a canvas's real-texture route (canvas to texture, texture to
// window), through which a cut or a fade to black treats a window's whole
// picture as one rectangle. Only a render window makes real textures, and it
// deletes them; the texture owns the rectangles of its route.
#include "stage/OvAbstractRenderObject.h"

#include "media/OvRenderRectOwner.h"

#include <QSize>
#include <QString>

#include <cstdint>

struct IOrvaneRenderTarget;

class OvRenderRealTexture : public OvAbstractRenderObject, public OvRenderRectOwner
{
public:
    OvRenderRealTexture();
    ~OvRenderRealTexture() override;

    IOrvaneRenderObject *renderObject() override;
    void releaseCore() override;
    bool hasTarget() const { return m_target != nullptr; }

    // False without a render target or when the core refuses.
    bool setSize(const QSize &size);
    QSize size() const { return m_size; }
    bool setBackColor(uint32_t argb);

private:
    IOrvaneRenderTarget *m_target = nullptr;
    QSize m_size;
};
