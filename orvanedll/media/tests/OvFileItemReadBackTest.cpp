// A file item played through the real player core: the item makes its core
// object as it does for a player, an item of a program places it on a canvas
// render target, and the canvas is read back from the software device.
#include "CanvasReadBack.h"
#include "MediaFixtures.h"
#include "MediaTestSupport.h"

#include "media/OvFileMediaItem.h"

#include "interfaces/IOrvaneFile.h"
#include "interfaces/IOrvaneProgram.h"
#include "interfaces/IOrvaneRenderItem.h"
#include "interfaces/IOrvaneRenderTarget.h"
#include "interfaces/IVideoPlayerCOM.h"
#include "invoker/InvokerHelper.h"
#include "safeobject/OvGuid.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace MediaTest;

namespace {

constexpr int kCanvasWidth = 320;
constexpr int kCanvasHeight = 180;

PointRect rectangle(int left, int top, int right, int bottom)
{
    PointRect r{};
    r.pt[0] = {double(left), double(top)};
    r.pt[1] = {double(right), double(top)};
    r.pt[2] = {double(left), double(bottom)};
    r.pt[3] = {double(right), double(bottom)};
    return r;
}

// A canvas of the player with one program on it; everything made is given
// back in reverse order.
class PlayerCanvas
{
public:
    explicit PlayerCanvas(IVideoPlayerCOM *player) : m_player(player), m_canvas(player, kCanvasWidth, kCanvasHeight)
    {
        if (FAILED(player->CreateProgram(&m_program)))
            m_program = nullptr;
    }
    ~PlayerCanvas()
    {
        for (IOrvaneRenderItem *item : m_items) {
            if (m_program)
                m_program->DeleteRenderItem(item);
            m_player->RemoveRenderItem(item);
            item->Release();
        }
        if (m_program) {
            m_player->RemoveProgram(m_program);
            m_program->Release();
        }
    }
    bool ready() const { return m_canvas.target() && m_program; }
    IOrvaneProgram *program() const { return m_program; }
    // Shows the whole of the source in the rectangle of the canvas.
    bool place(IOrvaneRenderObject *source, int sourceWidth, int sourceHeight, const PointRect &onCanvas)
    {
        IOrvaneRenderItem *item = nullptr;
        if (FAILED(m_player->CreateRenderItem(&item)) || !item)
            return false;
        m_items.push_back(item);
        const PointRect whole = rectangle(0, 0, sourceWidth, sourceHeight);
        return SUCCEEDED(item->SetSource(source, &whole, m_canvas.target(), &onCanvas)) &&
               SUCCEEDED(m_program->AddRenderItem(item));
    }
    QImage readBack(const QString &path) const { return m_canvas.readBack(path); }

private:
    IVideoPlayerCOM *m_player;
    PlayerCanvasTarget m_canvas;
    IOrvaneProgram *m_program = nullptr;
    std::vector<IOrvaneRenderItem *> m_items;
};

struct FileItemReadBack : ::testing::Test
{
    void SetUp() override
    {
        InvokerHelper::initOnLoad();
        QString error;
        player = OvTest::PlayerCoreLibrary::player(&error);
        if (!player)
            GTEST_SKIP() << "no player core: " << qPrintable(error);
        ASSERT_TRUE(dir.isValid());
        OvVideoPlayerLoader::install(&loader);
    }
    void TearDown() override { OvVideoPlayerLoader::install(nullptr); }
    // Three seconds of one colour.
    QString colourClip(const QString &name, const char *colour)
    {
        return ffmpegMake(dir.filePath(name), {"-f", "lavfi", "-i",
                                               QStringLiteral("color=c=%1:s=160x90:r=25:d=3").arg(colour),
                                               "-c:v", "libx264", "-pix_fmt", "yuv420p"});
    }

    IVideoPlayerCOM *player = nullptr;
    RealPlayerLoader loader;
    QTemporaryDir dir;
};

} // namespace

TEST_F(FileItemReadBack, TheItemsCoreShowsItsClipInThePlacedRectangleOfTheCanvas)
{
    const QString clip = colourClip(QStringLiteral("red.mp4"), "0xff0000");
    ASSERT_FALSE(clip.isEmpty()) << "ffmpeg failed";
    OvFileMediaItem item(MT_Video, createGuid(), clip);
    RecordingUser user;
    // The item pauses its core before it names the file, as for any player.
    IOrvaneRenderObject *core = user.createCore(&item, 0);
    ASSERT_NE(core, nullptr);
    {
        PlayerCanvas canvas(player);
        ASSERT_TRUE(canvas.ready());
        const PointRect lowerRight = rectangle(160, 90, 320, 180);
        ASSERT_TRUE(canvas.place(core, 160, 90, lowerRight));
        ASSERT_EQ(canvas.program()->Play(0), S_OK);

        const QString shot = dir.filePath(QStringLiteral("canvas.png"));
        QImage picture;
        InvokerHelper::waitUntil(45000, [&] {
            picture = canvas.readBack(shot);
            return !picture.isNull() && nearColour(picture.pixel(240, 135), qRgb(255, 0, 0));
        });
        ASSERT_FALSE(picture.isNull()) << "nothing read back";
        ASSERT_EQ(picture.size(), QSize(kCanvasWidth, kCanvasHeight));
        EXPECT_TRUE(nearColour(picture.pixel(240, 135), qRgb(255, 0, 0))) << "inside the rectangle: " << std::hex << picture.pixel(240, 135);
        EXPECT_TRUE(nearColour(picture.pixel(162, 92), qRgb(255, 0, 0))) << "its corner";
        for (const QPoint outside : {QPoint(80, 45), QPoint(240, 45), QPoint(80, 135), QPoint(157, 87)})
            EXPECT_TRUE(nearColour(picture.pixel(outside), qRgb(0, 0, 0)))
                << "outside at " << outside.x() << "," << outside.y() << ": " << std::hex << picture.pixel(outside);
        int32_t loaded = 0;
        auto *file = dynamic_cast<IOrvaneFile *>(core);
        ASSERT_NE(file, nullptr);
        EXPECT_TRUE(SUCCEEDED(file->IsLoaded(&loaded)));
    }
    user.releaseAll();
}
