// HAP frames made by ffmpeg, read by our own frame reader: every second-stage
// compression (none, Snappy, chunks) gives the same blocks, the blocks
// decode to FFmpeg's own picture of the frame, and malformed frames are
// refused without writing past the texture.
#include "sources/HapFrame.h"

#include "support/OvMediaGenerators.h"

#include "d3d9/D3D9PixelConvert.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 52;  // an odd count of block rows

struct HapPacket {
    uint32_t codecTag = 0;
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> ffmpegRgba;  // FFmpeg's own decode of the frame
    bool hasAlpha = false;            // else its fourth bytes mean nothing
};

// The first frame of a clip encoded with ffmpeg's HAP encoder.
HapPacket firstPacket(const QString& dir, const QString& format, const QStringList& extra)
{
    const QString path = dir + "/clip_" + format + "_" + extra.join("_") + ".mov";
    HapPacket out;
    if (!MediaTest::makeMedia(QStringList{"-f", "lavfi", "-i",
                                          QString("testsrc2=size=%1x%2:rate=25,format=rgba").arg(kWidth).arg(kHeight),
                                          "-frames:v", "1", "-c:v", "hap", "-format", format}
                              + extra + QStringList{path}))
        return out;
    AVFormatContext* input = nullptr;
    if (avformat_open_input(&input, path.toUtf8().constData(), nullptr, nullptr) < 0)
        return out;
    avformat_find_stream_info(input, nullptr);
    const AVCodecParameters* parameters = input->streams[0]->codecpar;
    out.codecTag = parameters->codec_tag;
    AVPacket* packet = av_packet_alloc();
    AVCodecContext* codec = avcodec_alloc_context3(avcodec_find_decoder(parameters->codec_id));
    avcodec_parameters_to_context(codec, parameters);
    AVFrame* frame = av_frame_alloc();
    if (av_read_frame(input, packet) == 0 && avcodec_open2(codec, codec->codec, nullptr) == 0) {
        out.bytes.assign(packet->data, packet->data + packet->size);
        if (avcodec_send_packet(codec, packet) == 0 && avcodec_receive_frame(codec, frame) == 0
            && (frame->format == AV_PIX_FMT_RGBA || frame->format == AV_PIX_FMT_RGB0)) {
            out.hasAlpha = frame->format == AV_PIX_FMT_RGBA;
            for (int y = 0; y < kHeight; ++y)
                out.ffmpegRgba.insert(out.ffmpegRgba.end(), frame->data[0] + y * frame->linesize[0],
                                      frame->data[0] + y * frame->linesize[0] + kWidth * 4);
        }
    }
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    av_packet_free(&packet);
    avformat_close_input(&input);
    return out;
}

std::vector<uint8_t> decodeBlocks(const HapPacket& packet, HapFrame::Texture texture, std::string* why = nullptr)
{
    std::vector<uint8_t> blocks(HapFrame::textureBytes(texture, kWidth, kHeight));
    std::string error;
    if (!HapFrame::decode(packet.bytes.data(), packet.bytes.size(), texture, kWidth, kHeight, blocks.data(), &error)) {
        if (why)
            *why = error;
        return {};
    }
    return blocks;
}

struct Variant {
    const char* format;
    HapFrame::Texture texture;
};
const Variant kVariants[] = {
    {"hap", HapFrame::Dxt1}, {"hap_alpha", HapFrame::Dxt5}, {"hap_q", HapFrame::YCoCgDxt5}};

TEST(HapFrame, EveryCompressionOfAFrameGivesTheSameBlocks)
{
    QTemporaryDir dir;
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(v.format);
        const HapPacket snappy = firstPacket(dir.path(), v.format, {});
        const HapPacket none = firstPacket(dir.path(), v.format, {"-compressor", "none"});
        const HapPacket chunks = firstPacket(dir.path(), v.format, {"-chunks", "4"});
        const HapPacket rawChunks = firstPacket(dir.path(), v.format, {"-chunks", "3", "-compressor", "none"});
        ASSERT_FALSE(snappy.bytes.empty());
        EXPECT_EQ(HapFrame::textureOfCodecTag(snappy.codecTag), v.texture) << "the stream's codec tag";
        std::string why;
        const std::vector<uint8_t> expected = decodeBlocks(none, v.texture, &why);
        ASSERT_EQ(expected.size(), size_t((kWidth / 4) * ((kHeight + 3) / 4) * (v.texture == HapFrame::Dxt1 ? 8 : 16)))
            << why;
        EXPECT_EQ(decodeBlocks(snappy, v.texture, &why), expected) << why;
        EXPECT_EQ(decodeBlocks(chunks, v.texture, &why), expected) << why;
        EXPECT_EQ(decodeBlocks(rawChunks, v.texture, &why), expected) << why;
    }
}

TEST(HapFrame, Dxt1AndDxt5BlocksShowFfmpegsPictureOfTheFrame)
{
    QTemporaryDir dir;
    for (const Variant& v : {kVariants[0], kVariants[1]}) {
        SCOPED_TRACE(v.format);
        const HapPacket packet = firstPacket(dir.path(), v.format, {"-chunks", "2"});
        ASSERT_EQ(packet.ffmpegRgba.size(), size_t(kWidth) * kHeight * 4);
        const std::vector<uint8_t> blocks = decodeBlocks(packet, v.texture);
        ASSERT_FALSE(blocks.empty());
        std::vector<uint32_t> bgra(size_t(kWidth) * kHeight);
        D3D9PixelConvert::decodeDxt(v.texture == HapFrame::Dxt1 ? D3DFMT_DXT1 : D3DFMT_DXT5, blocks.data(),
                                    int32_t(HapFrame::blockRowBytes(v.texture, kWidth)), kWidth, kHeight,
                                    bgra.data(), kWidth);
        int worst = 0;
        for (size_t i = 0; i < bgra.size(); ++i) {
            const uint8_t* theirs = packet.ffmpegRgba.data() + 4 * i;
            const int ours[4] = {int(bgra[i] >> 16 & 255), int(bgra[i] >> 8 & 255), int(bgra[i] & 255),
                                 int(bgra[i] >> 24)};
            for (int c = 0; c < (packet.hasAlpha ? 4 : 3); ++c)
                worst = std::max(worst, std::abs(ours[c] - theirs[c]));
        }
        // Palette interpolation rounds differently from one DXT decoder to another.
        EXPECT_LE(worst, 3);
    }
}

TEST(HapFrame, MalformedFramesAreRefusedWithAReason)
{
    QTemporaryDir dir;
    const HapPacket snappy = firstPacket(dir.path(), "hap", {});
    const HapPacket chunks = firstPacket(dir.path(), "hap", {"-chunks", "4"});
    ASSERT_FALSE(snappy.bytes.empty());
    ASSERT_FALSE(chunks.bytes.empty());
    const size_t bytes = HapFrame::textureBytes(HapFrame::Dxt1, kWidth, kHeight);
    struct Case {
        const char* what;
        std::vector<uint8_t> frame;
        HapFrame::Texture texture;
        int width;
    };
    std::vector<uint8_t> truncated(snappy.bytes.begin(), snappy.bytes.begin() + snappy.bytes.size() / 2);
    std::vector<uint8_t> shortHeader(snappy.bytes.begin(), snappy.bytes.begin() + 3);
    std::vector<uint8_t> badTables = chunks.bytes;
    badTables[8 + 4 + 4] ^= 0x0F;  // the first chunk's compressor becomes unknown
    std::vector<uint8_t> rawTooShort = {uint8_t(bytes / 2 & 255), uint8_t(bytes / 2 >> 8 & 255), 0, 0xAB};
    rawTooShort.resize(4 + bytes / 2, 0x11);
    std::vector<uint8_t> unknownCompressor = snappy.bytes;
    unknownCompressor[3] = 0xDB;
    const std::vector<Case> cases = {
        {"a truncated frame", truncated, HapFrame::Dxt1, kWidth},
        {"a header cut short", shortHeader, HapFrame::Dxt1, kWidth},
        {"another texture than the stream's", snappy.bytes, HapFrame::Dxt5, kWidth},
        {"a bigger picture than the frame holds", snappy.bytes, HapFrame::Dxt1, kWidth * 2},
        {"a smaller picture than the frame holds", snappy.bytes, HapFrame::Dxt1, kWidth / 2},
        {"an unknown chunk compressor", badTables, HapFrame::Dxt1, kWidth},
        {"an unknown frame compressor", unknownCompressor, HapFrame::Dxt1, kWidth},
        {"raw blocks that fill half the texture", rawTooShort, HapFrame::Dxt1, kWidth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A guard zone after the texture shows nothing is written past it.
        const size_t size = HapFrame::textureBytes(c.texture, c.width, kHeight);
        std::vector<uint8_t> out(size + 64, 0xEE);
        std::string why;
        EXPECT_FALSE(HapFrame::decode(c.frame.data(), c.frame.size(), c.texture, c.width, kHeight, out.data(), &why));
        EXPECT_FALSE(why.empty());
        for (size_t i = size; i < out.size(); ++i)
            ASSERT_EQ(out[i], 0xEE) << "written past the texture at " << i;
    }
    std::vector<uint8_t> out(bytes);
    EXPECT_FALSE(HapFrame::decode(nullptr, 0, HapFrame::Dxt1, kWidth, kHeight, out.data(), nullptr));
    EXPECT_FALSE(HapFrame::decode(snappy.bytes.data(), snappy.bytes.size(), HapFrame::Dxt1, 0, kHeight, out.data(),
                                  nullptr));
    EXPECT_EQ(HapFrame::textureOfCodecTag(MKTAG('H', 'a', 'p', 'A')), HapFrame::None) << "alpha-only HAP";
    EXPECT_EQ(HapFrame::textureOfCodecTag(MKTAG('H', 'a', 'p', 'M')), HapFrame::None) << "HAP Q with alpha";
}

}  // namespace
