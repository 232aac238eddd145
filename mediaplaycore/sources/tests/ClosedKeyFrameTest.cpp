// Closed key frames told from the packets of clips ffmpeg makes (closed and
// open groups, length-prefixed and start-code units, H.264, HEVC, an
// intra-only and an unrecognised codec) and from damaged packets.
#include "MediaTestSupport.h"

#include "sources/ClosedKeyFrame.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

extern "C" {
#include <libavformat/avformat.h>
}

namespace {
enum class Groups { Closed, OpenAfterTheFirst, IntraOnly, Unrecognised };

struct Clip {
    const char* name;
    QStringList encoding;
    Groups groups;
};

struct PacketSeen {
    bool key = false;
    bool closed = false;
};

std::vector<PacketSeen> packetsOf(const QString& path, AVCodecID* codec)
{
    std::vector<PacketSeen> seen;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.toUtf8().constData(), nullptr, nullptr) < 0)
        return seen;
    MediaTest::InputPtr input(format);
    avformat_find_stream_info(format, nullptr);
    const int stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (stream < 0)
        return seen;
    const AVCodecParameters* parameters = format->streams[stream]->codecpar;
    *codec = parameters->codec_id;
    AVPacket* packet = av_packet_alloc();
    while (av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == stream)
            seen.push_back({(packet->flags & AV_PKT_FLAG_KEY) != 0,
                            ClosedKeyFrame::startsClosedGroup(parameters->codec_id, parameters->extradata,
                                                              parameters->extradata_size, packet->data,
                                                              packet->size)});
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    return seen;
}

void expectGroups(const std::vector<PacketSeen>& packets, Groups groups)
{
    int keys = 0;
    for (size_t i = 0; i < packets.size(); ++i) {
        const PacketSeen& p = packets[i];
        keys += p.key;
        bool expected = false;
        switch (groups) {
        case Groups::Closed: expected = p.key; break;
        case Groups::OpenAfterTheFirst: expected = p.key && i == 0; break;
        case Groups::IntraOnly: expected = true; break;
        case Groups::Unrecognised: expected = false; break;
        }
        EXPECT_EQ(p.closed, expected) << "packet " << i << (p.key ? " (key)" : "");
    }
    EXPECT_GE(keys, 3) << "the clip has several groups";
}
} // namespace

TEST(ClosedKeyFrame, ClipsOfEachKindAreToldApartPacketByPacket)
{
    QTemporaryDir dir;
    const QStringList x264 = {"-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p"};
    const QStringList x265 = {"-c:v", "libx265", "-preset", "ultrafast", "-pix_fmt", "yuv420p"};
    const std::vector<Clip> clips = {
        {"closed.mp4", x264 + QStringList{"-x264-params", "keyint=10"}, Groups::Closed},
        {"closed.ts", x264 + QStringList{"-x264-params", "keyint=10"}, Groups::Closed},
        {"open.mp4", x264 + QStringList{"-x264-params", "keyint=10:open-gop=1"}, Groups::OpenAfterTheFirst},
        {"closed-hevc.mp4", x265 + QStringList{"-x265-params", "keyint=10:open-gop=0:log-level=error"},
         Groups::Closed},
        {"open-hevc.mkv", x265 + QStringList{"-x265-params", "keyint=10:log-level=error"}, Groups::OpenAfterTheFirst},
        {"intra.avi", {"-c:v", "mjpeg"}, Groups::IntraOnly},
        {"mpeg2.ts", {"-c:v", "mpeg2video", "-g", "10"}, Groups::Unrecognised},
    };
    for (const Clip& clip : clips) {
        SCOPED_TRACE(clip.name);
        const QString path = dir.filePath(clip.name);
        ASSERT_TRUE(MediaTest::makeMedia(QStringList{"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25:duration=1.6"}
                                         + clip.encoding + QStringList{path}));
        AVCodecID codec = AV_CODEC_ID_NONE;
        const std::vector<PacketSeen> packets = packetsOf(path, &codec);
        ASSERT_EQ(packets.size(), 40u);
        EXPECT_EQ(ClosedKeyFrame::recognises(codec), clip.groups != Groups::Unrecognised);
        expectGroups(packets, clip.groups);
    }
}

TEST(ClosedKeyFrame, DamagedOrForeignUnitsStartNothing)
{
    struct Case {
        const char* what;
        AVCodecID codec;
        std::vector<uint8_t> extra, packet;
        bool closed;
    };
    const std::vector<uint8_t> avc4 = {1, 0x64, 0, 0x1f, 0xff};  // 4-byte length prefixes
    const std::vector<uint8_t> avc2 = {1, 0x64, 0, 0x1f, 0xfd};  // 2-byte length prefixes
    const std::vector<uint8_t> avc3 = {1, 0x64, 0, 0x1f, 0xfe};  // 3 is no prefix size: start codes then
    const std::vector<Case> cases = {
        {"an IDR unit", AV_CODEC_ID_H264, avc4, {0, 0, 0, 1, 0x65}, true},
        {"an IDR after a SEI", AV_CODEC_ID_H264, avc4, {0, 0, 0, 2, 0x06, 0x00, 0, 0, 0, 1, 0x65}, true},
        {"a length past the end", AV_CODEC_ID_H264, avc4, {0, 0, 0, 9, 0x65, 0x00}, false},
        {"a huge length", AV_CODEC_ID_H264, avc4, {0xff, 0xff, 0xff, 0xff, 0x65}, false},
        {"a zero length", AV_CODEC_ID_H264, avc4, {0, 0, 0, 0, 0x65}, false},
        {"a prefix alone", AV_CODEC_ID_H264, avc4, {0, 0, 0, 1}, false},
        {"two-byte prefixes", AV_CODEC_ID_H264, avc2, {0, 1, 0x65}, true},
        {"a non-IDR slice", AV_CODEC_ID_H264, avc4, {0, 0, 0, 1, 0x41}, false},
        {"start codes, IDR", AV_CODEC_ID_H264, {}, {0, 0, 0, 1, 0x65, 0x88}, true},
        {"start codes, no IDR", AV_CODEC_ID_H264, {}, {0, 0, 1, 0x41, 0, 0, 1, 0x06}, false},
        {"a start code at the end", AV_CODEC_ID_H264, {}, {0x41, 0, 0, 1}, false},
        {"an invalid prefix size", AV_CODEC_ID_H264, avc3, {0, 0, 1, 0x65}, true},
        {"a short configuration", AV_CODEC_ID_H264, {1, 0x64}, {0, 0, 1, 0x65}, true},
        {"HEVC IDR without leading", AV_CODEC_ID_HEVC, {}, {0, 0, 1, 20 << 1, 1}, true},
        {"HEVC IDR with leading", AV_CODEC_ID_HEVC, {}, {0, 0, 1, 19 << 1, 1}, true},
        {"HEVC CRA", AV_CODEC_ID_HEVC, {}, {0, 0, 1, 21 << 1, 1}, false},
        {"an empty packet", AV_CODEC_ID_H264, avc4, {}, false},
        {"VP9", AV_CODEC_ID_VP9, {}, {0x82, 0x49, 0x83}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClosedKeyFrame::startsClosedGroup(c.codec, c.extra.empty() ? nullptr : c.extra.data(),
                                                    static_cast<int>(c.extra.size()),
                                                    c.packet.empty() ? nullptr : c.packet.data(),
                                                    static_cast<int>(c.packet.size())),
                  c.closed)
            << c.what;
}
