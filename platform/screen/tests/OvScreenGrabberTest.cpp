// Grabs of a window on a private Xvfb display whose every pixel has its own
// colour: into plain memory, and into a System V segment shared with the X
// server at places the server writes itself (rows back to back from a whole
// 4 bytes) and at places it cannot (odd offsets, wider rows), where the
// grabber copies. Every grab is the window's picture in place, and nothing
// around it is touched.
#include "screen/OvScreenGrabber.h"
#include "screen/OvXcbConnection.h"

#include "process/OvXvfbDisplay.h"

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include <sys/ipc.h>
#include <sys/shm.h>

namespace ScreenGrabberTest {

constexpr int kWidth = 200;
constexpr int kHeight = 100;
constexpr uint8_t kUntouched = 0xee;

// Blue from x, green from y, red from both: no two pixels alike, and a
// picture moved by a byte shows other colours.
uint32_t patternAt(int x, int y)
{
    return uint32_t(x & 0xff) | uint32_t(y & 0xff) << 8 | uint32_t((x * 7 + y * 3) & 0xff) << 16;
}

shmatt_t attachments(int id)
{
    shmid_ds state {};
    return shmctl(id, IPC_STAT, &state) == 0 ? state.shm_nattch : 0;
}

class ScreenGrabberOnDisplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!OvXvfbDisplay::isAvailable())
            GTEST_SKIP() << "no Xvfb";
        ASSERT_TRUE(display.start(640, 480, 24)) << display.lastError().toStdString();
        savedDisplay = qgetenv("DISPLAY");
        savedAuthority = qgetenv("XAUTHORITY");
        qputenv("DISPLAY", display.displayName().toLocal8Bit());
        qputenv("XAUTHORITY", display.authorityFile().toLocal8Bit());
        painter = std::make_unique<OvXcbConnection>();
        ASSERT_TRUE(painter->isOpen());
        window = mapPatternWindow();
    }

    void TearDown() override
    {
        painter.reset();
        qputenv("DISPLAY", savedDisplay);
        qputenv("XAUTHORITY", savedAuthority);
    }

    // A window whose background is the pattern, mapped and drawn.
    xcb_window_t mapPatternWindow()
    {
        xcb_connection_t *c = painter->connection();
        const xcb_window_t made = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, made, painter->root(), 0, 0, kWidth, kHeight, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        const xcb_pixmap_t picture = xcb_generate_id(c);
        xcb_create_pixmap(c, 24, picture, made, kWidth, kHeight);
        const xcb_gcontext_t gc = xcb_generate_id(c);
        xcb_create_gc(c, gc, picture, 0, nullptr);
        std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                pixels[size_t(y) * kWidth + x] = patternAt(x, y);
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, picture, gc, kWidth, kHeight, 0, 0, 0, 24,
                      uint32_t(pixels.size() * 4), reinterpret_cast<const uint8_t *>(pixels.data()));
        xcb_change_window_attributes(c, made, XCB_CW_BACK_PIXMAP, &picture);
        xcb_map_window(c, made);
        xcb_clear_area(c, 0, made, 0, 0, 0, 0);
        xcb_free_pixmap(c, picture);
        xcb_free_gc(c, gc);
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        return made;
    }

    // The first pixel that differs from the pattern, as text; empty when
    // the rows at `at`, `stride` apart, are the whole picture.
    static std::string differenceIn(const uint8_t *at, int stride)
    {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                uint32_t pixel = 0;
                std::memcpy(&pixel, at + size_t(y) * size_t(stride) + size_t(x) * 4, 4);
                if ((pixel & 0xffffffu) != patternAt(x, y))
                    return "pixel " + std::to_string(x) + ", " + std::to_string(y);
            }
        return {};
    }

    OvXvfbDisplay display;
    QByteArray savedDisplay;
    QByteArray savedAuthority;
    std::unique_ptr<OvXcbConnection> painter;
    xcb_window_t window = 0;
};

TEST_F(ScreenGrabberOnDisplay, AGrabIntoPlainMemoryIsTheWindowsPicture)
{
    OvScreenGrabber grabber;
    ASSERT_TRUE(grabber.open(window, OvScreenRect{0, 0, kWidth, kHeight})) << grabber.lastError();
    std::vector<uint8_t> target(size_t(kWidth) * kHeight * 4, kUntouched);
    ASSERT_TRUE(grabber.grab(target.data(), kWidth * 4));
    EXPECT_EQ(differenceIn(target.data(), kWidth * 4), "");
}

TEST_F(ScreenGrabberOnDisplay, AGrabIntoTheSharedSegmentIsTheWindowsPictureWhereverItLies)
{
    const size_t bytes = 1 << 20;
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    ASSERT_NE(id, -1);
    auto *mapped = static_cast<uint8_t *>(shmat(id, nullptr, 0));
    shmctl(id, IPC_RMID, nullptr);
    ASSERT_NE(mapped, reinterpret_cast<uint8_t *>(-1));

    OvScreenGrabber grabber;
    ASSERT_TRUE(grabber.open(window, OvScreenRect{0, 0, kWidth, kHeight})) << grabber.lastError();
    ASSERT_TRUE(grabber.shareSegment(id, mapped, bytes));
    EXPECT_TRUE(grabber.sharesSegment());
    EXPECT_EQ(attachments(id), 2) << "the server holds the segment too";

    struct Place { size_t offset; int stride; };
    // Rows back to back from 16 and from 4 bytes are the server's to write;
    // odd or 2-byte offsets and wider rows are copied here.
    const Place places[] = {{16, kWidth * 4}, {4, kWidth * 4}, {9, kWidth * 4}, {2, kWidth * 4},
                            {64, kWidth * 4 + 12}};
    for (const Place &place : places) {
        std::memset(mapped, kUntouched, bytes);
        uint8_t *at = mapped + place.offset;
        ASSERT_TRUE(grabber.grab(at, place.stride)) << "offset " << place.offset;
        EXPECT_EQ(differenceIn(at, place.stride), "") << "offset " << place.offset << ", stride " << place.stride;
        EXPECT_EQ(at[-1], kUntouched) << "written before the picture at offset " << place.offset;
        const size_t end = place.offset + size_t(place.stride) * (kHeight - 1) + kWidth * 4;
        EXPECT_EQ(mapped[end], kUntouched) << "written after the picture at offset " << place.offset;
        if (place.stride > kWidth * 4)
            EXPECT_EQ(at[kWidth * 4], kUntouched) << "written between rows";
    }
    grabber.close();
    EXPECT_FALSE(grabber.sharesSegment());
    // The server let go before close returned: the owner's detach is the last.
    EXPECT_EQ(attachments(id), 1);
    shmdt(mapped);
}

} // namespace ScreenGrabberTest
