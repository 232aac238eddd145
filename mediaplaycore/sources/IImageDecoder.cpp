#include "sources/IImageDecoder.h"

#include "interfaces/IVideoRender.h"
#include "interfaces/MaxTextureSize.h"
#include "engine/PictureFramePool.h"

#include <algorithm>
#include <cmath>

PictureSize fitPictureSize(int64_t width, int64_t height, int32_t maxWidth, int32_t maxHeight)
{
    if (width <= 0 || height <= 0 || maxWidth <= 0 || maxHeight <= 0)
        return {};
    if (width <= maxWidth && height <= maxHeight)
        return {static_cast<int32_t>(width), static_cast<int32_t>(height)};
    const double ratio = static_cast<double>(width) / static_cast<double>(height);
    int64_t fittedHeight = std::min<int64_t>(height, maxHeight);
    int64_t fittedWidth = std::llround(static_cast<double>(fittedHeight) * ratio);
    if (fittedWidth > maxWidth) {
        fittedWidth = maxWidth;
        fittedHeight = std::llround(static_cast<double>(maxWidth) / ratio);
    }
    // A picture of extreme shape keeps at least one pixel each way.
    return {static_cast<int32_t>(std::max<int64_t>(fittedWidth, 1)),
            static_cast<int32_t>(std::clamp<int64_t>(fittedHeight, 1, maxHeight))};
}

PictureSize fitToMaxTexture(int64_t width, int64_t height)
{
    return fitPictureSize(width, height, MaxTextureSize::width(), MaxTextureSize::height());
}

void IImageDecoder::SetRender(std::shared_ptr<IVideoRender> renderer)
{
    m_renderer = std::move(renderer);
}

bool IImageDecoder::GetInfo(int32_t* width, int32_t* height, float* pixelAspect, int32_t* pixelFormat)
{
    if (!m_opened)
        return false;
    if (width)
        *width = static_cast<int32_t>(m_width);
    if (height)
        *height = static_cast<int32_t>(m_height);
    if (pixelAspect)
        *pixelAspect = 1.0f;
    if (pixelFormat)
        *pixelFormat = InfoPixelFormat();
    return true;
}

void IImageDecoder::SetPts(int64_t pts)
{
    m_pts = pts;
}

AVFrame* IImageDecoder::newFrame(int width, int height, int alignment, int format) const
{
    const auto pixelFormat = static_cast<AVPixelFormat>(format);
    return m_framePool ? m_framePool->allocate(width, height, alignment, pixelFormat)
                       : PictureFramePool::allocateOnce(width, height, alignment, pixelFormat);
}
