// Hands the engine its renderers: GlPaint (render kind 3, the default on this
// platform) where a GL context can be made, else the Direct3D renderer on the
// software Direct3D 9 device; the adapter queries, the draw counter and upload
// switch, and the client sizes of the windows they present into.
#include "engine/OvGlPaintLibrary.h"
#include "engine/OvRendererChoice.h"
#include "engine/OvRendererFactory.h"
#include "render/CD3DRenderEx.h"
#include "render/CFragment.h"
#include "render/CWaveEffect.h"
#include "render/D3DRenderModule.h"

#include "d3d9/D3D9PresentWindow.h"
#include "d3d9/D3D9WindowRegistry.h"
#include "d3d9/D3DX.h"

#include <new>

namespace {
bool registerRenderers()
{
    OvRendererFactory& factory = OvRendererFactory::instance();
    CD3DRenderEx::RegisterOutEffect(L"Fragment", [](IDirect3DDevice9* device) -> IOutEffect* {
        return new (std::nothrow) CFragment(device);
    });
    CD3DRenderEx::RegisterOutEffect(L"WaveEffect", [](IDirect3DDevice9* device) -> IOutEffect* {
        return new (std::nothrow) CWaveEffect(device);
    });
    factory.createRenderer = [](int32_t kind) {
        return OvRendererChoice::create(kind, [](int32_t software) -> std::shared_ptr<IVideoRender> {
            return std::make_shared<CD3DRenderEx>(software);
        });
    };
    factory.defaultRenderKind = [] { return OvRendererChoice::kOpenGl; };
    factory.adapterCount = [] { return static_cast<int32_t>(D3DRenderModule::adapterCount()); };
    factory.adapterInfo = [](int32_t adapter, ADAPTER_INFO* info) { return D3DRenderModule::adapterInfo(adapter, info); };
    factory.drawCount = [] { return D3DRenderModule::drawCount() + OvGlPaintLibrary::instance().drawCount(); };
    factory.setThreePlaneUpload = [](bool on) { D3DRenderModule::setThreePlaneUpload(on); };
    factory.registerPicture = [](void* module, int32_t resource, const QByteArray& picture) {
        D3DXRegisterPictureResource(module, resource, picture);
        OvGlPaintLibrary::instance().registerPicture(module, resource, picture);
    };
    factory.registerDrawing = [](void* module, int32_t resource, std::function<QImage()> draw) {
        D3DXRegisterPictureDrawing(module, resource, draw);
        OvGlPaintLibrary::instance().registerDrawing(module, resource, std::move(draw));
    };
    factory.windowClientSize = [](HWND window, int32_t* width, int32_t* height) {
        const std::shared_ptr<D3D9PresentWindow> target = D3D9WindowRegistry::find(window);
        if (!target)
            return OvGlPaintLibrary::instance().windowClientSize(window, width, height);
        const QSize size = target->clientSize();
        *width = size.width();
        *height = size.height();
        return true;
    };
    return true;
}

const bool g_renderersRegistered = registerRenderers();
} // namespace
