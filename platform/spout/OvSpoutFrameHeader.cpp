#include "spout/OvSpoutFrameHeader.h"

#include "spout/OvSharedName.h"
#include "spout/OvSharedWords.h"

#include <cstring>

namespace OvSpoutFrameHeader {

Fields read(const uint8_t* block)
{
    Fields fields;
    fields.magic = OvSharedWords::load32(block, kMagicOffset);
    fields.version = OvSharedWords::load32(block, kVersionOffset);
    fields.pixelOffset = OvSharedWords::load32(block, kPixelOffsetOffset);
    fields.width = OvSharedWords::load32(block, kWidthOffset);
    fields.height = OvSharedWords::load32(block, kHeightOffset);
    fields.stride = OvSharedWords::load32(block, kStrideOffset);
    fields.format = OvSharedWords::load32(block, kFormatOffset);
    fields.process = OvSharedWords::load32(block, kProcessOffset);
    char name[kNameBytes];
    std::memcpy(name, block + kNameOffset, kNameBytes);
    name[kNameBytes - 1] = '\0';
    fields.name = name;
    return fields;
}

std::string problem(const Fields& fields, size_t blockSize, int32_t maxWidth, int32_t maxHeight)
{
    if (blockSize < kHeaderBytes || fields.magic != kMagic || fields.version != kVersion)
        return "not a frame-sharing block of this version";
    if (fields.format != kFormatBGRA && fields.format != kFormatRGBA)
        return "unknown pixel format";
    if (fields.width == 0 || fields.height == 0)
        return "empty picture size";
    if (maxWidth <= 0 || maxHeight <= 0 || fields.width > uint32_t(maxWidth) || fields.height > uint32_t(maxHeight))
        return "picture larger than the largest texture";
    if (uint64_t(fields.stride) < uint64_t(fields.width) * 4)
        return "rows shorter than four bytes a pixel";
    if (fields.pixelOffset < kHeaderBytes)
        return "pixels overlap the header";
    if (uint64_t(fields.pixelOffset) + uint64_t(fields.stride) * uint64_t(fields.height) > blockSize)
        return "pixels reach past the end of the shared block";
    return {};
}

std::string blockName(const std::string& senderName)
{
    return OvSharedName::forUser("spout", senderName);
}

} // namespace OvSpoutFrameHeader
