// Fuzzes the picture decoders with arbitrary file contents: the bytes are
// written to a file, and each decoder (libjpeg-turbo, libpng, the general one)
// opens, loads and decodes it. The largest texture is kept small so that a
// stated size cannot make the decoders allocate more than a fuzzer allows.
#include "OvFuzzFile.h"

#include "interfaces/MaxTextureSize.h"
#include "sources/CGdiDecoder.h"
#include "sources/CLibJpegTurbo.h"
#include "sources/LibpngDecoder.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MaxTextureSize::set(1024, 1024);
    const std::string path = OvFuzz::writeInputFile("ov-image-fuzz-", data, size);
    if (path.empty())
        return 0;
    CLibJpegTurbo jpeg;
    LibpngDecoder png;
    CGdiDecoder general;
    for (IImageDecoder* decoder : {static_cast<IImageDecoder*>(&jpeg), static_cast<IImageDecoder*>(&png),
                                   static_cast<IImageDecoder*>(&general)}) {
        AVFrame* frame = nullptr;
        int32_t width = 0, height = 0, format = 0;
        if (decoder->Open(path.c_str()) && decoder->GetInfo(&width, &height, nullptr, &format) && decoder->Load()
            && decoder->Decode(&frame) && frame) {
            // Every row the frame claims must be readable.
            volatile uint8_t last = frame->data[0][size_t(frame->height - 1) * size_t(frame->linesize[0])];
            (void)last;
        }
        av_frame_free(&frame);
        decoder->Close();
    }
    return 0;
}
