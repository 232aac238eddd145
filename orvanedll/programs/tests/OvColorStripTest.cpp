// The marquee's colour strip: the gradient stops a period and a colour list
// give (a table), the first empty name dropped, an empty list painted
// transparent, no strip for a period of 0 or less, and the painted pixels
// following the stops.
#include "programs/OvColorStrip.h"

#include <gtest/gtest.h>

namespace {

struct Stop { double position; QString colour; };

std::vector<Stop> stopsOf(int period, QStringList colours)
{
    std::vector<Stop> found;
    for (const QGradientStop &stop : OvColorStrip::gradientStops(period, colours))
        found.push_back({stop.first, stop.second.alpha() == 0 ? QStringLiteral("clear") : stop.second.name()});
    return found;
}

// Within a few steps of the colour: pixels are sampled at their centres.
bool closeTo(QRgb pixel, QRgb colour)
{
    return qAbs(qRed(pixel) - qRed(colour)) <= 4 && qAbs(qGreen(pixel) - qGreen(colour)) <= 4
           && qAbs(qBlue(pixel) - qBlue(colour)) <= 4 && qAlpha(pixel) == qAlpha(colour);
}

} // namespace

TEST(OvColorStripTest, StopsFollowThePeriodAndTheListOrder)
{
    struct Case { const char *what; int period; QStringList colours; std::vector<Stop> stops; };
    const Case cases[] = {
        {"one repeat of two colours", 6000, {"#ff0000", "#0000ff"},
         {{0.0, "#0000ff"}, {0.5, "#ff0000"}, {1.0, "#0000ff"}}},
        {"longer than the strip: no stop", 7000, {"#ff0000", "#0000ff"}, {}},
        {"a repeated name stands where it first stands", 6000, {"#ff0000", "#00ff00", "#ff0000"},
         {{0.0, "#ff0000"}, {2000 / 6000.0, "#ff0000"}, {4000 / 6000.0, "#00ff00"}, {2000 / 6000.0, "#ff0000"}}},
        {"only an empty name paints clear", 6000, {""}, {{0.0, "clear"}, {1.0, "clear"}}},
        {"two repeats", 3000, {"#ffffff"},
         {{0.0, "#ffffff"}, {0.5, "#ffffff"}, {0.5, "#ffffff"}, {1.0, "#ffffff"}}},
    };
    for (const Case &c : cases) {
        const std::vector<Stop> stops = stopsOf(c.period, c.colours);
        ASSERT_EQ(stops.size(), c.stops.size()) << c.what;
        for (size_t i = 0; i < stops.size(); ++i) {
            EXPECT_NEAR(stops[i].position, c.stops[i].position, 1e-9) << c.what << " stop " << i;
            EXPECT_EQ(stops[i].colour, c.stops[i].colour) << c.what << " stop " << i;
        }
    }
}

TEST(OvColorStripTest, TheFirstEmptyNameIsDroppedAndAPeriodOfZeroChangesNothing)
{
    QStringList colours{"#ff0000", "", "#0000ff", ""};
    OvColorStrip::gradientStops(1000, colours);
    EXPECT_EQ(colours, (QStringList{"#ff0000", "#0000ff", ""}));
    QStringList untouched{"", "#ff0000"};
    EXPECT_TRUE(OvColorStrip::buildColorStrip(0, untouched).isNull());
    EXPECT_TRUE(OvColorStrip::buildColorStrip(-5, untouched).isNull());
    EXPECT_EQ(untouched, (QStringList{"", "#ff0000"}));
    // Period 1000 over red and blue (after the empty name): step 500, six
    // repeats.
    QStringList three{"#ff0000", "", "#0000ff"};
    EXPECT_EQ(OvColorStrip::gradientStops(1000, three).size(), 6 * 3);
}

TEST(OvColorStripTest, ThePaintedStripFollowsItsStops)
{
    QStringList colours{"#ff0000", "#0000ff"};
    const QImage strip = OvColorStrip::buildColorStrip(6000, colours);
    ASSERT_EQ(strip.size(), QSize(6000, 1));
    EXPECT_TRUE(closeTo(strip.pixel(3000, 0), qRgb(255, 0, 0))) << std::hex << strip.pixel(3000, 0);
    EXPECT_TRUE(closeTo(strip.pixel(0, 0), qRgb(0, 0, 255))) << std::hex << strip.pixel(0, 0);
    EXPECT_TRUE(closeTo(strip.pixel(5999, 0), qRgb(0, 0, 255))) << std::hex << strip.pixel(5999, 0);
    const QRgb between = strip.pixel(1500, 0);
    EXPECT_NEAR(qRed(between), 128, 3);
    EXPECT_NEAR(qBlue(between), 128, 3);
    QStringList clear{""};
    const QImage transparent = OvColorStrip::buildColorStrip(600, clear);
    for (int x : {0, 299, 5999})
        EXPECT_EQ(qAlpha(transparent.pixel(x, 0)), 0) << x;
    QStringList beyond{"#ff0000"};
    EXPECT_EQ(qAlpha(OvColorStrip::buildColorStrip(9000, beyond).pixel(100, 0)), 0);
}
