#include "sources/ImageDecoderFactory.h"

#include "sources/CGdiDecoder.h"
#include "sources/CLibJpegTurbo.h"
#include "sources/CnvJPEGDecoder.h"
#include "sources/D3DImageDecoder.h"
#include "sources/LibpngDecoder.h"

ImageDecoderPtr createImageDecoder(int32_t type, const std::shared_ptr<IVideoRender>& renderer)
{
    ImageDecoderPtr decoder;
    switch (type) {
    case IMAGE_DECODER_GENERAL:
        decoder = std::make_shared<CGdiDecoder>();
        break;
    case IMAGE_DECODER_DIRECT3D:
        decoder = std::make_shared<D3DImageDecoder>();
        break;
    case IMAGE_DECODER_LIBPNG:
        decoder = std::make_shared<LibpngDecoder>();
        break;
    case IMAGE_DECODER_TURBOJPEG:
        decoder = std::make_shared<CLibJpegTurbo>();
        break;
    case IMAGE_DECODER_NVJPEG:
        decoder = std::make_shared<CnvJPEGDecoder>();
        break;
    default:
        return nullptr;
    }
    decoder->SetRender(renderer);
    return decoder;
}
