#pragma once
// How the engine reaches its renderer without knowing which one it is: the
// library registers the renderer it was built with (and the adapter queries of
// that renderer's module) here. Without a registration no adapter exists, no
// renderer can be made and SetAdapter fails.
#include "interfaces/IVideoRender.h"

#include <QByteArray>
#include <QImage>

#include <functional>
#include <memory>

struct OvRendererFactory {
    // A renderer for the render kind (0 Direct3D 9, 1 Direct3D 9Ex, 3 OpenGL),
    // or null when the kind is not available.
    std::function<std::shared_ptr<IVideoRender>(int32_t kind)> createRenderer;
    // The render kind an engine starts with until one is set (0 when empty).
    std::function<int32_t()> defaultRenderKind;
    std::function<int32_t()> adapterCount;
    std::function<bool(int32_t adapter, ADAPTER_INFO* info)> adapterInfo;
    // Draws counted by the renderer since the process started.
    std::function<uint32_t()> drawCount;
    // The three-texture YUV upload switch of the renderer's frame upload.
    std::function<void(bool on)> setThreePlaneUpload;
    // Makes an encoded picture (PNG) available to CreateTextureFromResource
    // under (module, resource).
    std::function<void(void* module, int32_t resource, const QByteArray& picture)> registerPicture;
    // The same for a picture drawn in the process, as the drawing that makes
    // its pixels: nothing to encode and decode again, and the renderer draws
    // it when it first needs it (draw may run on any thread). Empty: such
    // pictures go through registerPicture.
    std::function<void(void* module, int32_t resource, std::function<QImage()> draw)> registerDrawing;

    // The client size of a window (for targets whose size is 0 x 0).
    std::function<bool(HWND window, int32_t* width, int32_t* height)> windowClientSize;

    static OvRendererFactory& instance();
};
