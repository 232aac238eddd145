// Fuzzes the Direct3D picture decoder with arbitrary file contents: the bytes
// are written to a file, described, read into memory and turned into a
// surface by the software device's renderer, whose frame is then freed (which
// gives the surface back). The largest texture is kept small so that a stated
// size cannot make the loader allocate more than a fuzzer allows.
#include "OvFuzzFile.h"
#include "OvFuzzQt.h"

#include "interfaces/MaxTextureSize.h"
#include "render/CD3DRenderEx.h"
#include "render/D3DRenderModule.h"
#include "sources/D3DImageDecoder.h"

#include "d3d9/IDirect3DSurface9.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <QGuiApplication>

#include <cstdlib>
#include <memory>
#include <string>

namespace {
std::shared_ptr<CD3DRenderEx> softwareRenderer()
{
    static std::shared_ptr<CD3DRenderEx> renderer = [] {
        auto made = std::make_shared<CD3DRenderEx>(1);
        if (made->Init(0, 0, D3DCurrentThreadId()) != 0)
            std::abort();
        return made;
    }();
    return renderer;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    OvFuzz::startQt<QGuiApplication>();
    const std::shared_ptr<CD3DRenderEx> renderer = softwareRenderer();
    MaxTextureSize::set(1024, 1024);
    const std::string path = OvFuzz::writeInputFile("ov-d3d-image-fuzz-", data, size);
    if (path.empty())
        return 0;
    D3DImageDecoder decoder;
    decoder.SetRender(renderer);
    AVFrame* frame = nullptr;
    if (decoder.Open(path.c_str()) && decoder.Load() && decoder.Decode(&frame) && frame) {
        // The surface never exceeds the largest texture, and every row of it is readable.
        const auto* surface = static_cast<const IDirect3DSurface9*>(reinterpret_cast<D3D9Unknown*>(frame->data[3]));
        if (surface->width() > 1024 || surface->height() > 1024)
            __builtin_trap();
        volatile uint8_t last = surface->bits()[size_t(surface->height() - 1) * size_t(surface->pitch())
                                                + size_t(surface->width()) * 4 - 1];
        (void)last;
    }
    av_frame_free(&frame);
    decoder.Close();
    return 0;
}
