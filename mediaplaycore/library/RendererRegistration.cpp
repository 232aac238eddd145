// Hands the engine the renderer this library is built with: the Direct3D
// renderer on the software Direct3D 9 device, its adapter queries, its draw
// counter and upload switch, and the client sizes of the windows it presents into.
#include "engine/OvRendererFactory.h"
#include "render/CD3DRenderEx.h"
#include "render/D3DRenderModule.h"

#include "d3d9/D3D9PresentWindow.h"
#include "d3d9/D3D9WindowRegistry.h"
#include "d3d9/D3DX.h"

namespace {
bool registerDirect3DRenderer()
{
    OvRendererFactory& factory = OvRendererFactory::instance();
    factory.createRenderer = [](int32_t kind) -> std::shared_ptr<IVideoRender> {
        if (kind == 0 || kind == 1)
            return std::make_shared<CD3DRenderEx>(kind);
        return nullptr;  // the OpenGL renderer lives in GlPaint
    };
    factory.adapterCount = [] { return static_cast<int32_t>(D3DRenderModule::adapterCount()); };
    factory.adapterInfo = [](int32_t adapter, ADAPTER_INFO* info) { return D3DRenderModule::adapterInfo(adapter, info); };
    factory.drawCount = [] { return D3DRenderModule::drawCount(); };
    factory.setThreePlaneUpload = [](bool on) { D3DRenderModule::setThreePlaneUpload(on); };
    factory.registerPicture = [](void* module, int32_t resource, const QByteArray& picture) {
        D3DXRegisterPictureResource(module, resource, picture);
    };
    factory.windowClientSize = [](HWND window, int32_t* width, int32_t* height) {
        const std::shared_ptr<D3D9PresentWindow> target = D3D9WindowRegistry::find(window);
        if (!target)
            return false;
        const QSize size = target->clientSize();
        *width = size.width();
        *height = size.height();
        return true;
    };
    return true;
}

const bool g_direct3DRendererRegistered = registerDirect3DRenderer();
} // namespace
