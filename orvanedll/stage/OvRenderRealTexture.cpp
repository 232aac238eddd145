#include "stage/OvRenderRealTexture.h"

#include "stage/OvRenderRectManager.h"

#include "media/OvVideoPlayerLoader.h"

#include "interfaces/IOrvaneRenderTarget.h"
#include "interfaces/IVideoPlayerCOM.h"

OvRenderRealTexture::OvRenderRealTexture()
{
    IVideoPlayerCOM *core = OvVideoPlayerLoader::instance()->player();
    IOrvaneRenderTarget *target = nullptr;
    if (!core || FAILED(core->CreateRenderTarget(&target)) || !target)
        return;
    m_target = target;
    m_target->BindRealTexture();
}

OvRenderRealTexture::~OvRenderRealTexture()
{
    if (OvRenderRectManager *rects = Instance<OvRenderRectManager>::existing())
        rects->removeRenderRectByOwner(this);
    releaseCore();
}

IOrvaneRenderObject *OvRenderRealTexture::renderObject()
{
    return m_target;
}

void OvRenderRealTexture::releaseCore()
{
    if (!m_target)
        return;
    if (IVideoPlayerCOM *core = OvVideoPlayerLoader::instance()->player())
        core->RemoveRenderTarget(m_target);
    m_target->Release();
    m_target = nullptr;
}

bool OvRenderRealTexture::setSize(const QSize &size)
{
    if (!m_target)
        return false;
    m_size = size;
    return SUCCEEDED(m_target->SetSize(size.width(), size.height()));
}

bool OvRenderRealTexture::setBackColor(uint32_t argb)
{
    return m_target && SUCCEEDED(m_target->SetBackColor(int32_t(argb)));
}
