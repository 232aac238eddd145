#pragma once
// End-to-end tests draw with the software device into image windows: the
// renderer factory answers one adapter, registers built-in pictures with the
// device and reads window sizes from the device's window registry.
#include "engine/OvRendererFactory.h"

#include "d3d9/D3D9WindowRegistry.h"
#include "d3d9/D3DX.h"

inline void useSoftwareWindows(OvRendererFactory& factory)
{
    factory.adapterCount = [] { return 1; };
    factory.registerPicture = [](void* module, int32_t resource, const QByteArray& png) {
        D3DXRegisterPictureResource(module, resource, png);
    };
    factory.registerDrawing = [](void* module, int32_t resource, std::function<QImage()> draw) {
        D3DXRegisterPictureDrawing(module, resource, std::move(draw));
    };
    factory.windowClientSize = [](HWND window, int32_t* w, int32_t* h) {
        auto target = D3D9WindowRegistry::find(window);
        if (!target)
            return false;
        *w = target->clientSize().width();
        *h = target->clientSize().height();
        return true;
    };
}
