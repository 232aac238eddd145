// A play list played through the real player core: the play-list item fills
// its core play list with the files of its entries, an item of a program
// places that play list on a canvas render target, and the canvas read back
// shows one entry's clip and then the next one's.
#include "CanvasReadBack.h"
#include "MediaTestSupport.h"

#include "media/OvFileMediaItem.h"
#include "media/OvPlayListMediaItem.h"

#include "interfaces/IOrvanePlaylist.h"
#include "safeobject/OvGuid.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Its own namespace: the program compiles its files in batches, where counted and timed name other files' helpers too.
namespace PlayListReadBackCases {

using namespace MediaTest;

namespace {

using PlayListReadBack = CoreReadBackTest;
using Entry = OvPlayListMediaItem::Entry;

Entry noEffects(const QString &id)
{
    Entry entry;
    entry.resourceid = id;
    entry.enterEffect = 0;
    entry.leaveEffect = 0;
    entry.enterDuration = 0;
    entry.leaveDuration = 0;
    return entry;
}

Entry counted(const QString &id, int times)
{
    Entry entry = noEffects(id);
    entry.playTimeType = 0;
    entry.times = times;
    return entry;
}

Entry timed(const QString &id, qint64 ms)
{
    Entry entry = noEffects(id);
    entry.playTimeType = 3;
    entry.llPlayDuration = ms;
    return entry;
}

} // namespace

TEST_F(PlayListReadBack, TheCanvasShowsTheFirstEntrysClipAndAfterTheSwitchTheNextOnes)
{
    struct Clip
    {
        const char *name;
        const char *colour;
        QRgb rgb;
    };
    const Clip clips[] = {{"red.mp4", "0xff0000", qRgb(255, 0, 0)},
                          {"blue.mp4", "0x0000ff", qRgb(0, 0, 255)},
                          {"green.mp4", "0x00ff00", qRgb(0, 255, 0)}};
    std::vector<std::unique_ptr<OvFileMediaItem>> items;
    for (const Clip &clip : clips) {
        const QString path = colourClip(QString::fromLatin1(clip.name), clip.colour, 2);
        ASSERT_FALSE(path.isEmpty()) << "ffmpeg failed on " << clip.name;
        items.push_back(std::make_unique<OvFileMediaItem>(MT_Video, createGuid(), path));
        ASSERT_TRUE(items.back()->initialize()) << clip.name;
    }
    auto removed = std::make_unique<OvFileMediaItem>(MT_Video, createGuid(), items[0]->path());
    ASSERT_TRUE(removed->initialize());
    // The red clip plays one pass of its two seconds, the blue one is cut
    // after a second and a half and fades in, the green one plays once.
    Entry blue = timed(items[1]->safeId(), 1500);
    blue.enterEffect = 2;
    blue.enterDuration = 300;
    std::unique_ptr<OvPlayListMediaItem> list(OvPlayListMediaItem::create(
        nullptr, createGuid(), QStringLiteral("colours"),
        {counted(items[0]->safeId(), 1), counted(removed->safeId(), 1), blue, counted(items[2]->safeId(), 1)}));
    ASSERT_EQ(list->entries().size(), 4);
    EXPECT_EQ(list->record()->duration, 2 * items[0]->record()->duration + 1500 + items[2]->record()->duration);
    // The library removes an item: its entry stays but the core never gets it.
    list->detach(removed.get());
    removed.reset();
    EXPECT_EQ(QSize(list->record()->width, list->record()->height), QSize(160, 90));

    RecordingUser user;
    IOrvaneRenderObject *core = user.createCore(list.get(), 0);
    ASSERT_NE(core, nullptr);
    auto *playList = dynamic_cast<IOrvanePlaylist *>(core);
    ASSERT_NE(playList, nullptr);
    // The core's list takes its files on the render thread, all at once.
    int32_t files = 0;
    InvokerHelper::waitUntil(45000, [&] { return playList->GetFileCount(&files) == S_OK && files != 0; });
    EXPECT_EQ(files, 3);
    {
        CoreCanvas canvas(player, kCanvasWidth, kCanvasHeight);
        ASSERT_TRUE(canvas.isMade());
        ASSERT_TRUE(canvas.place(core, canvasRect(0, 0, 160, 90), canvasRect(0, 0, kCanvasWidth, kCanvasHeight)));
        ASSERT_EQ(canvas.program()->Play(0), S_OK);

        const QString shot = dir.filePath(QStringLiteral("canvas.png"));
        // Each colour in turn fills the canvas; the first is seen before
        // the core switches to the second.
        for (size_t i = 0; i < std::size(clips); ++i) {
            QImage picture;
            const bool seen = !InvokerHelper::waitUntil(45000, [&] {
                picture = canvas.readBack(shot);
                return !picture.isNull() && nearColour(picture.pixel(160, 90), clips[i].rgb)
                       && nearColour(picture.pixel(5, 5), clips[i].rgb);
            });
            ASSERT_FALSE(picture.isNull()) << "nothing read back";
            int32_t index = -1;
            playList->GetCurrentIndex(&index);
            ASSERT_TRUE(seen) << clips[i].name << " never shown; last centre " << std::hex
                              << picture.pixel(160, 90) << ", the core at file " << std::dec << index;
        }
    }
    user.releaseAll();
}

namespace {

bool between(int value, int low, int high)
{
    return value >= low && value <= high;
}

// A moment of a switch that the canvas must show at some read-back.
struct Moment
{
    const char *what;
    std::function<bool(const QImage &)> seen;
};

} // namespace

TEST_F(PlayListReadBack, SwitchEffectsFadeAndWipeTheNextClipInOverThePreviousOne)
{
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), green = qRgb(0, 255, 0);
    const QString redPath = colourClip(QStringLiteral("red.mp4"), "0xff0000", 4);
    const QString bluePath = colourClip(QStringLiteral("blue.mp4"), "0x0000ff", 4);
    const QString greenPath = colourClip(QStringLiteral("green.mp4"), "0x00ff00", 4);
    ASSERT_FALSE(redPath.isEmpty() || bluePath.isEmpty() || greenPath.isEmpty()) << "ffmpeg failed";
    OvFileMediaItem redItem(MT_Video, createGuid(), redPath), blueItem(MT_Video, createGuid(), bluePath),
        greenItem(MT_Video, createGuid(), greenPath);
    for (OvFileMediaItem *item : {&redItem, &blueItem, &greenItem})
        ASSERT_TRUE(item->initialize());

    // Blue fades in over red, red comes back expanding to the left (from the
    // right edge), green expands downwards (from the top edge) over it.
    const auto entering = [](const QString &id, int code) {
        Entry entry = timed(id, 3000);
        entry.enterEffect = code;
        entry.enterDuration = 2000;
        return entry;
    };
    std::unique_ptr<OvPlayListMediaItem> list(OvPlayListMediaItem::create(
        nullptr, createGuid(), QStringLiteral("switches"),
        {timed(redItem.safeId(), 2000), entering(blueItem.safeId(), 2), entering(redItem.safeId(), 10),
         entering(greenItem.safeId(), 12)}));
    ASSERT_EQ(list->entries().size(), 4);

    const Moment moments[] = {
        {"red alone", [&](const QImage &p) { return nearColour(p.pixel(160, 90), red); }},
        {"red and blue blended evenly",
         [&](const QImage &p) {
             const QRgb centre = p.pixel(160, 90);
             return between(qRed(centre), 60, 195) && between(qBlue(centre), 60, 195) && qGreen(centre) < 60
                    && nearColour(p.pixel(10, 10), centre) && nearColour(p.pixel(310, 170), centre);
         }},
        {"red coming in from the right over blue",
         [&](const QImage &p) {
             return nearColour(p.pixel(310, 90), red) && nearColour(p.pixel(10, 90), blue)
                    && nearColour(p.pixel(310, 10), red) && nearColour(p.pixel(10, 170), blue);
         }},
        {"green coming in from the top over red",
         [&](const QImage &p) {
             return nearColour(p.pixel(160, 5), green) && nearColour(p.pixel(160, 175), red)
                    && nearColour(p.pixel(10, 5), green) && nearColour(p.pixel(310, 175), red);
         }},
        {"green alone", [&](const QImage &p) { return nearColour(p.pixel(160, 175), green); }},
    };

    RecordingUser user;
    IOrvaneRenderObject *core = user.createCore(list.get(), 0);
    ASSERT_NE(core, nullptr);
    {
        CoreCanvas canvas(player, kCanvasWidth, kCanvasHeight);
        ASSERT_TRUE(canvas.isMade());
        ASSERT_TRUE(canvas.place(core, canvasRect(0, 0, 160, 90), canvasRect(0, 0, kCanvasWidth, kCanvasHeight)));
        ASSERT_EQ(canvas.program()->Play(0), S_OK);
        const QString shot = dir.filePath(QStringLiteral("canvas.png"));
        for (const Moment &moment : moments) {
            QImage picture;
            const bool seen = !InvokerHelper::waitUntil(45000, [&] {
                picture = canvas.readBack(shot);
                return !picture.isNull() && moment.seen(picture);
            });
            ASSERT_FALSE(picture.isNull()) << "nothing read back";
            ASSERT_TRUE(seen) << moment.what << " never shown; last centre " << std::hex << picture.pixel(160, 90)
                              << ", corners " << picture.pixel(10, 5) << " " << picture.pixel(310, 175);
        }
    }
    user.releaseAll();
}

} // namespace PlayListReadBackCases
