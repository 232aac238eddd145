// The media-name grammar: NDI, DEVICE and DECKLINK names, the reader's
// options per scheme and the source kind a name gives.
#include "sources/MediaNameGrammar.h"

#include <gtest/gtest.h>

namespace {
std::string optionOf(const NameOptions& options, const std::string& key)
{
    for (const auto& option : options)
        if (option.first == key)
            return option.second;
    return "<unset>";
}
} // namespace

TEST(MediaNameGrammar, PrefixIsTheTextBeforeTheFirstColonComparedExactly)
{
    EXPECT_EQ(mediaNamePrefix("NDI:CAM"), MediaNamePrefix::Ndi);
    EXPECT_EQ(mediaNamePrefix("DEVICE:video=x"), MediaNamePrefix::Device);
    EXPECT_EQ(mediaNamePrefix("DECKLINK:Intensity"), MediaNamePrefix::Decklink);
    EXPECT_EQ(mediaNamePrefix("ndi:CAM"), MediaNamePrefix::Other);
    EXPECT_EQ(mediaNamePrefix("/media/clip.mp4"), MediaNamePrefix::Other);
    EXPECT_EQ(mediaNamePrefix("http://host/NDI:x"), MediaNamePrefix::Other);
}

TEST(MediaNameGrammar, NdiNamesSplitAtTheLastCommaAndTrimSpaces)
{
    NdiName ndi;
    ASSERT_TRUE(parseNdiName("NDI:STUDIO (Cam 1) , 192.168.1.20:5961", &ndi));
    EXPECT_EQ(ndi.handedName, "STUDIO (Cam 1) , 192.168.1.20:5961");
    EXPECT_EQ(ndi.sourceName, "STUDIO (Cam 1)");
    EXPECT_EQ(ndi.address, "192.168.1.20:5961");

    ASSERT_TRUE(parseNdiName("NDI:STUDIO (Cam 1)", &ndi));
    EXPECT_EQ(ndi.handedName, "STUDIO (Cam 1)");
    EXPECT_TRUE(ndi.sourceName.empty()) << "no comma: neither option";
    EXPECT_TRUE(ndi.address.empty());

    EXPECT_FALSE(parseNdiName("NDI:" + std::string(1100, 'x'), &ndi)) << "longer than the name room";
    EXPECT_FALSE(parseNdiName("CAM 1", &ndi));
}

TEST(MediaNameGrammar, DeviceNamesRebuildTheDeviceStringAndTakeOnlyGivenOptions)
{
    struct Case {
        std::string name;
        std::string device, video, audio, size, pixelFormat, rate;
    };
    const Case cases[] = {
        {"DEVICE:video=USB Cam: HD,video_size=1280x720&pixel_format=&framerate=30", "video=USB Cam_ HD",
         "USB Cam_ HD", "", "1280x720", "<unset>", "30"},
        {"DEVICE:video=Cam:audio=Mic: 2,video_size=640*480&pixel_format=yuyv422&framerate=25",
         "video=Cam:audio=Mic_ 2", "Cam", "Mic_ 2", "640*480", "yuyv422", "25"},
        // Without the comma form the device string stays as written and no option is taken.
        {"DEVICE:video=Cam: A", "video=Cam: A", "Cam: A", "", "<unset>", "<unset>", "<unset>"},
        {"DEVICE:audio=default,framerate=30", "audio=default", "", "default", "<unset>", "<unset>", "30"},
        // A value stops at the first character outside letters, digits and commas.
        {"DEVICE:video=/dev/video0,video_size=320x240&framerate=30-fast", "video=/dev/video0", "/dev/video0", "",
         "320x240", "<unset>", "30"},
    };
    for (const Case& c : cases) {
        CaptureName parsed;
        ASSERT_TRUE(parseDeviceName(c.name, &parsed)) << c.name;
        EXPECT_EQ(parsed.deviceString, c.device) << c.name;
        EXPECT_EQ(parsed.videoDevice, c.video) << c.name;
        EXPECT_EQ(parsed.audioDevice, c.audio) << c.name;
        EXPECT_EQ(optionOf(parsed.options, "video_size"), c.size) << c.name;
        EXPECT_EQ(optionOf(parsed.options, "pixel_format"), c.pixelFormat) << c.name;
        EXPECT_EQ(optionOf(parsed.options, "framerate"), c.rate) << c.name;
    }
    CaptureName parsed;
    EXPECT_FALSE(parseDeviceName("video=Cam", &parsed));
}

TEST(MediaNameGrammar, DecklinkNamesCarryTheirFourOptions)
{
    CaptureName parsed;
    ASSERT_TRUE(parseDecklinkName(
        "DECKLINK:Intensity Pro,format_code=Hp50&video_input=hdmi&raw_format=yuv422p10&audio_input=embedded",
        &parsed));
    EXPECT_EQ(parsed.deviceString, "Intensity Pro");
    EXPECT_EQ(optionOf(parsed.options, "format_code"), "Hp50");
    EXPECT_EQ(optionOf(parsed.options, "video_input"), "hdmi");
    EXPECT_EQ(optionOf(parsed.options, "raw_format"), "yuv422p10");
    EXPECT_EQ(optionOf(parsed.options, "audio_input"), "embedded");

    ASSERT_TRUE(parseDecklinkName("DECKLINK:Intensity Pro", &parsed));
    EXPECT_EQ(parsed.deviceString, "Intensity Pro");
    EXPECT_TRUE(parsed.options.empty()) << "no options without the comma";

    ASSERT_TRUE(parseDecklinkName("DECKLINK:Duo 2,format_code=ntsc-23&video_input=sdi", &parsed));
    EXPECT_EQ(optionOf(parsed.options, "format_code"), "ntsc") << "a value stops at '-'";
    EXPECT_FALSE(parseDecklinkName("Duo 2", &parsed));
}

// The capture page writes "&", "=" and "%" of a value as "%26", "%3D" and
// "%25": the value reads back whole and cannot start another option.
TEST(MediaNameGrammar, PercentEncodedOptionValuesReadBackWhole)
{
    const struct {
        std::string name;
        const char* key;
        std::string value;
    } cases[] = {
        {"DECKLINK:Card,format_code=Hp25&video_input=sdi%26mode%3Drgb10%25&raw_format=bgra", "video_input",
         "sdi&mode=rgb10%"},
        {"DECKLINK:Card,format_code=Hp25&video_input=sdi%26mode%3Drgb10%25&raw_format=bgra", "raw_format", "bgra"},
        {"DEVICE:video=/dev/video0,video_size=1920*1080&pixel_format=&framerate=%33%30", "framerate", "30"},
        // A '%' without two hexadecimal digits ends the value, as any other character.
        {"DEVICE:video=/dev/video0,video_size=1920*1080&framerate=30%2", "framerate", "30"},
        {"DEVICE:video=/dev/video0,video_size=64%zz", "video_size", "64"},
    };
    for (const auto& c : cases) {
        CaptureName parsed;
        ASSERT_TRUE(c.name.rfind("DEVICE:", 0) == 0 ? parseDeviceName(c.name, &parsed)
                                                    : parseDecklinkName(c.name, &parsed))
            << c.name;
        EXPECT_EQ(optionOf(parsed.options, c.key), c.value) << c.name;
    }
}

TEST(MediaNameGrammar, ReaderOptionsFollowTheSchemeWhateverItsCase)
{
    struct Case {
        std::string name;
        MediaNamePrefix prefix;
        std::string option, value;
        int timeout;
        bool armed;
    };
    const Case cases[] = {
        {"rtsp://cam/live", MediaNamePrefix::Other, "timeout", "3000000", 10, true},
        {"RTSP://cam/live", MediaNamePrefix::Other, "timeout", "3000000", 10, true},
        {"rtmp://server/app/key", MediaNamePrefix::Other, "rw_timeout", "10000000", 10, true},
        {"tcp://127.0.0.1:9000", MediaNamePrefix::Other, "rw_timeout", "10000000", 10, true},
        {"udp://239.0.0.1:1234", MediaNamePrefix::Other, "rw_timeout", "10000000", 10, true},
        {"HTTPS://cdn/live.m3u8", MediaNamePrefix::Other, "fpsprobesize", "0", 10, true},
        {"video=Cam", MediaNamePrefix::Device, "rw_timeout", "10000000", 1, true},
        {"CAM (A)", MediaNamePrefix::Ndi, "rw_timeout", "<unset>", 10, true},
        // Local files are cut off during the open too: a stalled disk must not hold the opener.
        {"file:/media/clip.mp4", MediaNamePrefix::Other, "rw_timeout", "3000000", 5, true},
        {"srt://host:9000", MediaNamePrefix::Other, "rw_timeout", "3000000", 5, true},
    };
    for (const Case& c : cases) {
        const ReaderOpenPlan plan = readerOpenPlan(c.name, c.prefix);
        EXPECT_EQ(optionOf(plan.options, c.option), c.value) << c.name;
        EXPECT_EQ(plan.timeoutSeconds, c.timeout) << c.name;
        EXPECT_EQ(plan.timeoutDuringOpen, c.armed) << c.name;
        EXPECT_EQ(optionOf(plan.options, "scan_all_pmts"), "1") << c.name;
        EXPECT_EQ(optionOf(plan.options, "ignore_editlist"), "1") << c.name;
        EXPECT_EQ(optionOf(plan.options, "stimeout"), "<unset>") << c.name;
    }
    EXPECT_TRUE(readerOpenPlan("video=Cam", MediaNamePrefix::Device).nonBlocking);
}

TEST(MediaNameGrammar, SourceKindsByName)
{
    struct Case {
        std::string name;
        int64_t duration;
        int32_t kind;
    };
    const Case cases[] = {
        {"rtsp://cam/live", 0, 3},
        {"RTSP://cam/live", 0, 3},  // schemes compare without case
        {"https://cdn/live/index.m3u8", 0, 3},
        {"https://cdn/live/index.m3u8?token=1", 0, 3},
        {"https://cdn/vod/index.m3u8", 60000, 4},
        {"http://server/clip.mp4", 0, 4},
        {"NDI:CAM (A), 10.0.0.2", 0, 3},
        {"DEVICE:video=Cam", 0, 1},
        {"DECKLINK:Intensity Pro", 0, 1},
        {"/media/clip.mp4", 12000, 2},
        {"tcp://127.0.0.1:9000", 0, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sourceKindOfName(c.name, c.duration), c.kind) << c.name;
}

TEST(MediaNameGrammar, SchemesAreLowerCasedAndPathsHaveNone)
{
    EXPECT_EQ(urlScheme("HTTP://x"), "http");
    EXPECT_EQ(urlScheme("/tmp/a://b"), "");
    EXPECT_EQ(urlScheme("concat:a|b"), "");
    EXPECT_EQ(urlScheme("://x"), "");
}
