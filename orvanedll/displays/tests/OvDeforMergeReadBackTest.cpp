// Warp and blend through the real player core: an output whose record
// carries a projection warp (corners moved) and a left-edge blend shows a
// soft grid card on a canvas, and the canvas read back matches what the warp
// and alpha maps of our engines say, pixel by pixel. It still does after the
// record went to a pack, through XML and into a new output, as reopening a
// project does.
#include "DisplayTestRect.h"

#include "datapack/OvDataPack.h"
#include "displays/OvDeforMergeStreams.h"
#include "displays/OvScreenItem.h"
#include "shell/st_MonitorInfoStru.h"
#include "support/OvCoreCanvas.h"
#include "support/OvPlayerCoreLibrary.h"
#include "warpblend/CColorAdjust.h"
#include "warpblend/CImageProjectionWarp.h"

#include "interfaces/IOrvaneFile.h"
#include "interfaces/IOrvaneProgram.h"
#include "invoker/InvokerHelper.h"

#include <QImage>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int kSide = 256;
constexpr int kTolerance = 2;
constexpr int kWaitMs = 30000;

// Red runs left to right, green top to bottom, blue waves in a soft grid.
QImage softGridCard()
{
    QImage card(kSide, kSide, QImage::Format_RGB32);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const double u = (x + 0.5) / kSide, v = (y + 0.5) / kSide;
            const int blue = int(std::lround(128 + 40 * std::sin(2 * M_PI * 2 * u) * std::cos(2 * M_PI * 2 * v)));
            card.setPixel(x, y, qRgb(int(std::lround(255 * u)), int(std::lround(255 * v)), blue));
        }
    return card;
}

// Bilinear sample of an 8-bit channel array at texture coordinates (s, t),
// texel centres at (i + 0.5) / size, edges clamped.
double sample(const std::function<int(int, int)> &texel, int width, int height, double s, double t)
{
    const double x = std::clamp(s * width - 0.5, 0.0, width - 1.0);
    const double y = std::clamp(t * height - 0.5, 0.0, height - 1.0);
    const int x0 = int(x), y0 = int(y);
    const int x1 = std::min(x0 + 1, width - 1), y1 = std::min(y0 + 1, height - 1);
    const double fx = x - x0, fy = y - y0;
    return (texel(x0, y0) * (1 - fx) + texel(x1, y0) * fx) * (1 - fy)
           + (texel(x0, y1) * (1 - fx) + texel(x1, y1) * fx) * fy;
}

// Where the warp map sends the picture point (s, t): the map bilinearly
// between its grid points.
std::pair<double, double> warped(const float *map, double s, double t)
{
    // Beyond the picture the edge cells carry on, so the search may step out.
    const double gx = s * (kWarpMapSide - 1), gy = t * (kWarpMapSide - 1);
    const int i = std::clamp(int(std::floor(gy)), 0, kWarpMapSide - 2);
    const int k = std::clamp(int(std::floor(gx)), 0, kWarpMapSide - 2);
    const double fy = gy - i, fx = gx - k;
    auto at = [&](int r, int c, int axis) { return double(map[(r * kWarpMapSide + c) * 2 + axis]); };
    auto lerp = [&](int axis) {
        return (at(i, k, axis) * (1 - fx) + at(i, k + 1, axis) * fx) * (1 - fy)
               + (at(i + 1, k, axis) * (1 - fx) + at(i + 1, k + 1, axis) * fx) * fy;
    };
    return {lerp(0), lerp(1)};
}

// The picture point the output point (x, y) shows, by Newton's method on
// the warp map; false when it shows none.
bool unwarped(const float *map, double x, double y, double *s, double *t)
{
    *s = x;
    *t = y;
    for (int step = 0; step < 30; ++step) {
        const auto [px, py] = warped(map, *s, *t);
        const double h = 1e-4;
        const auto [ax, ay] = warped(map, *s + h, *t);
        const auto [bx, by] = warped(map, *s, *t + h);
        const double j00 = (ax - px) / h, j10 = (ay - py) / h, j01 = (bx - px) / h, j11 = (by - py) / h;
        const double det = j00 * j11 - j01 * j10;
        if (std::fabs(det) < 1e-12)
            return false;
        const double ex = px - x, ey = py - y;
        *s -= (j11 * ex - j01 * ey) / det;
        *t -= (-j10 * ex + j00 * ey) / det;
    }
    const auto [px, py] = warped(map, *s, *t);
    return std::hypot(px - x, py - y) < 1e-6;
}

struct Comparison
{
    int compared = 0;
    int wrong = 0;
    int worst = 0;
    QPoint worstAt;
};

// Each output pixel against the card sampled where the warp map sends it,
// times the alpha map there. Pixels within two of the warped edges are left
// out: their coverage is the rasteriser's. The top-left corner lies
// outside the warped picture and gives the ground.
Comparison compare(const QImage &shot, const QImage &card, const CImageWarp &warp, const CColorAdjust &blend)
{
    Comparison result;
    const float *map = warp.GetWarpMap();
    const uint8_t *alpha = blend.GetAlphaMap();
    const double margin = 2.0 / kSide;
    const QRgb ground = shot.pixel(0, 0);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            double s = 0, t = 0;
            const bool inside = unwarped(map, (x + 0.5) / kSide, (y + 0.5) / kSide, &s, &t);
            const bool deep = inside && s > margin && s < 1 - margin && t > margin && t < 1 - margin;
            const bool outside = !inside || s < -margin || s > 1 + margin || t < -margin || t > 1 + margin;
            if (!deep && !outside)
                continue;
            // Outside the picture the capture's ground shows.
            int want[3] = {qRed(ground), qGreen(ground), qBlue(ground)};
            if (deep) {
                // The picture times the blend map, channel by channel (the
                // map is BGRA).
                const auto channel = [&](int (*part)(QRgb), int mapByte) {
                    const double weight = sample([&](int i, int j) { return alpha[(j * blend.MapWidth() + i) * 4 + mapByte]; },
                                                 blend.MapWidth(), blend.MapHeight(), s, t) / 255.0;
                    return int(std::lround(
                        sample([&](int i, int j) { return part(card.pixel(i, j)); }, kSide, kSide, s, t) * weight));
                };
                want[0] = channel(qRed, 2);
                want[1] = channel(qGreen, 1);
                want[2] = channel(qBlue, 0);
            }
            const QRgb got = shot.pixel(x, y);
            const int off = std::max({std::abs(qRed(got) - want[0]), std::abs(qGreen(got) - want[1]),
                                      std::abs(qBlue(got) - want[2])});
            ++result.compared;
            if (off > kTolerance)
                ++result.wrong;
            if (off > result.worst) {
                result.worst = off;
                result.worstAt = QPoint(x, y);
            }
        }
    return result;
}

struct DeforMergeReadBack : ::testing::Test
{
    void SetUp() override
    {
        InvokerHelper::initOnLoad();
        QString error;
        player = OvTest::PlayerCoreLibrary::player(&error);
        if (!player)
            GTEST_SKIP() << "no player core: " << qPrintable(error);
        ASSERT_TRUE(dir.isValid());
        card = softGridCard();
        cardPath = dir.filePath(QStringLiteral("card.png"));
        ASSERT_TRUE(card.save(cardPath));
        ASSERT_EQ(player->CreateFile(&file), S_OK);
        ASSERT_EQ(file->OpenFile(cardPath.toStdWString().c_str()), S_OK);
        ASSERT_EQ(file->Open(1), S_OK);
        ASSERT_TRUE(InvokerHelper::waitUntil(kWaitMs, [&] { return file->CheckReady() == S_OK; })
                    || file->CheckReady() == S_OK);
    }
    void TearDown() override
    {
        if (file) {
            player->RemoveFile(file);
            file->Release();
        }
    }

    // Shows the card through an output that takes the record, reads the
    // canvas back until it matches, and returns the last comparison.
    Comparison showThrough(const st_MonitorInfoStru &record, const CImageWarp &warp, const CColorAdjust &blend,
                           QImage *shot)
    {
        OvTest::CoreCanvas canvas(player, kSide, kSide);
        const PointRect whole = OvTest::canvasRect(0, 0, kSide, kSide);
        if (!canvas.place(file, whole, whole))
            return {};
        DisplayTestRect rect(st_RenderRectInfo::GroupCanvasToWindow, canvas.item(0));
        rect.dstRect() = whole;
        OvScreenItem output(QStringLiteral("{read-back}"));
        output.addRenderRect(&rect);
        output.setInfo(record);
        canvas.program()->Play(0);
        Comparison result;
        result.wrong = -1;
        InvokerHelper::waitUntil(kWaitMs, [&] {
            *shot = canvas.readBack(dir.filePath(QStringLiteral("shot.png"))).convertToFormat(QImage::Format_RGB32);
            if (shot->size() != QSize(kSide, kSide))
                return false;
            result = compare(*shot, card, warp, blend);
            return result.wrong == 0;
        });
        canvas.program()->Stop(0);
        return result;
    }

    IVideoPlayerCOM *player = nullptr;
    IOrvaneFile *file = nullptr;
    QTemporaryDir dir;
    QImage card;
    QString cardPath;
};

} // namespace

TEST_F(DeforMergeReadBack, AWarpedBlendedOutputShowsWhatItsMapsSay)
{
    CImageProjectionWarp warp(0, nullptr);
    ASSERT_TRUE(warp.MovePoint(0, 0.12f, 0.08f));
    ASSERT_TRUE(warp.MovePoint(1, 0.9f, 0.0f));
    ASSERT_TRUE(warp.MovePoint(3, 0.95f, 0.88f));
    CColorAdjust blend(0, nullptr, kSide, kSide);
    BlendBlock left;
    left.edges[0] = 0.3f;
    ASSERT_TRUE(blend.SetSettings(left));

    st_MonitorInfoStru record;
    record.width = kSide;
    record.height = kSide;
    record.transform = DeforMerge;
    record.deformation = OvDeforMergeStreams::writeWarp(&warp);
    record.merge = OvDeforMergeStreams::writeMerge(&blend, QSize(kSide, kSide));

    QImage shot;
    Comparison first = showThrough(record, warp, blend, &shot);
    shot.save(dir.filePath(QStringLiteral("first.png")));
    EXPECT_EQ(first.wrong, 0) << first.wrong << " of " << first.compared << " pixels off by more than "
                              << kTolerance << "; worst " << first.worst << " at " << first.worstAt.x() << ","
                              << first.worstAt.y();
    EXPECT_GT(first.compared, kSide * kSide * 3 / 4);
    // The warp moved the picture off the top-left corner, which shows the
    // dark ground; the blend dimmed the card's left edge.
    EXPECT_LT(qGray(shot.pixel(0, 0)), 40);
    EXPECT_LT(qGreen(shot.pixel(30, 128)), qGreen(card.pixel(12, 128)) / 2);

    // Reopened: the record through its pack and XML into a new output.
    OvDataPack pack;
    record.toPack(pack);
    QString xml;
    QXmlStreamWriter writer(&xml);
    ASSERT_TRUE(OvDataPack::writeXml(writer, pack));
    QXmlStreamReader reader(xml);
    reader.readNextStartElement();
    OvDataPack stored;
    ASSERT_TRUE(OvDataPack::readXml(stored, reader));
    st_MonitorInfoStru reopened;
    reopened.fromPack(stored);
    QImage again;
    const Comparison second = showThrough(reopened, warp, blend, &again);
    EXPECT_EQ(second.wrong, 0) << second.wrong << " of " << second.compared << " pixels off; worst " << second.worst;
    if (qEnvironmentVariableIsSet("OV_KEEP_SHOTS"))
        shot.save(qEnvironmentVariable("OV_KEEP_SHOTS") + QStringLiteral("/deformerge_readback.png"));
}
