#pragma once
// A canvas render target of the real player core for the read-back suites:
// made black at a size, read back as the engine composes it (the player's
// capture into a PNG file), a colour comparison with room for the
// encoder's rounding, and a program placing cores on such a canvas.
#include "MediaFixtures.h"

#include "interfaces/IOrvaneProgram.h"
#include "interfaces/IOrvaneRenderItem.h"
#include "interfaces/IOrvaneRenderTarget.h"
#include "interfaces/IVideoPlayerCOM.h"
#include "invoker/InvokerHelper.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

namespace MediaTest {

inline bool nearColour(QRgb pixel, QRgb expected)
{
    return std::abs(qRed(pixel) - qRed(expected)) < 40 && std::abs(qGreen(pixel) - qGreen(expected)) < 40 &&
           std::abs(qBlue(pixel) - qBlue(expected)) < 40;
}

class PlayerCanvasTarget
{
public:
    PlayerCanvasTarget(IVideoPlayerCOM *player, int width, int height)
        : m_player(player), m_width(width), m_height(height)
    {
        if (FAILED(player->CreateRenderTarget(&m_target)) || !m_target) {
            m_target = nullptr;
            return;
        }
        m_target->BindCanvas();
        m_target->SetSize(width, height);
        m_target->SetBackColor(int32_t(0xff000000u));
    }
    ~PlayerCanvasTarget()
    {
        if (!m_target)
            return;
        m_player->RemoveRenderTarget(m_target);
        m_target->Release();
    }
    PlayerCanvasTarget(const PlayerCanvasTarget &) = delete;
    PlayerCanvasTarget &operator=(const PlayerCanvasTarget &) = delete;

    IOrvaneRenderTarget *target() const { return m_target; }
    // The whole canvas as the engine composes it; a null picture when the
    // capture failed.
    QImage readBack(const QString &path) const
    {
        QFile::remove(path);
        IOrvaneRenderObject *objects[1] = {m_target};
        PointRect rects[1]{};
        rects[0].pt[1] = {double(m_width), 0};
        rects[0].pt[2] = {0, double(m_height)};
        rects[0].pt[3] = {double(m_width), double(m_height)};
        if (!m_target || FAILED(m_player->Capture(objects, rects, 1, m_width, m_height, path.toStdWString().c_str())))
            return QImage();
        return QImage(path);
    }

private:
    IVideoPlayerCOM *m_player;
    IOrvaneRenderTarget *m_target = nullptr;
    int m_width;
    int m_height;
};

constexpr int kCanvasWidth = 320;
constexpr int kCanvasHeight = 180;

inline PointRect rectangle(int left, int top, int right, int bottom)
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
    PlayerCanvas(const PlayerCanvas &) = delete;
    PlayerCanvas &operator=(const PlayerCanvas &) = delete;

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

// The real player core installed as the items' player, and a folder for
// the clips and the pictures read back.
struct CoreReadBackTest : ::testing::Test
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
    // Seconds of one colour.
    QString colourClip(const QString &name, const char *colour, int seconds = 3)
    {
        return ffmpegMake(dir.filePath(name),
                          {"-f", "lavfi", "-i",
                           QStringLiteral("color=c=%1:s=160x90:r=25:d=%2").arg(QLatin1String(colour)).arg(seconds),
                           "-c:v", "libx264", "-pix_fmt", "yuv420p"});
    }

    IVideoPlayerCOM *player = nullptr;
    RealPlayerLoader loader;
    QTemporaryDir dir;
};

} // namespace MediaTest
