// The W2 manager: its split of each input size, how it tells a W2 output
// by the monitor name of its EDID, and that its menu command and the output
// editor's W2 button reach its one page.
#include "commands/W2Manager.h"
#include "displays/OvW2PortCells.h"
#include "menus/OvMenuCommandTable.h"

#include <gtest/gtest.h>

#include <array>

namespace W2ManagerTest {

using Regions = QList<std::tuple<QString, QRectF>>;

std::array<uchar, 128> edidNamed(const char *text)
{
    std::array<uchar, 128> block{};
    for (int i = 0; text[i] && i < 13; ++i)
        block[size_t(113 + i)] = uchar(text[i]);
    return block;
}

TEST(W2Manager, SplitRectsTakeTheFirstRuleThatAcceptsTheSize)
{
    W2Manager manager;
    struct Case { QSize size; Regions regions; };
    const Case cases[] = {
        {{3840, 2160}, {{"1", {0, 0, 1920, 1080}}, {"3", {1920, 0, 1920, 1080}}, {"2", {0, 1080, 1920, 1080}}, {"4", {1920, 1080, 1920, 1080}}}},
        {{1920, 1080}, {{"all", {0, 0, 1920, 1080}}}},
        {{1920, 1200}, {{"1", {0, 0, 480, 1200}}, {"2", {480, 0, 480, 1200}}, {"3", {960, 0, 480, 1200}}, {"4", {1440, 0, 480, 1200}}}},
        {{3840, 1080}, {{"1/3", {0, 0, 1920, 1080}}, {"2/4", {1920, 0, 1920, 1080}}}},
        {{7680, 1080}, {{"1", {0, 0, 1920, 1080}}, {"2", {1920, 0, 1920, 1080}}, {"3", {3840, 0, 1920, 1080}}, {"4", {5760, 0, 1920, 1080}}}},
        {{1921, 1081}, {{"1", {0, 0, 480, 1081}}, {"2", {480, 0, 480, 1081}}, {"3", {960, 0, 480, 1081}}, {"4", {1440, 0, 480, 1081}}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(manager.splitRects(c.size), c.regions) << c.size.width() << "x" << c.size.height();
    ASSERT_EQ(manager.rules.size(), 4);
}

TEST(W2Manager, EdidNamesAndIndexes)
{
    struct Case { const char *text; bool isW2; const char *name; int index; };
    const Case cases[] = {
        {"PSW2_3", true, "PSW2_3", 2},
        {"PSW2_1", true, "PSW2_1", 1},
        {"PSW2_2", true, "PSW2_2", 1},
        {"PSW2_0", true, "PSW2_0", 1},
        {"PSW2_9\n   ", true, "PSW2_9", 8},
        {"PSW2_x", true, "PSW2_X", 1},
        {"PSW2", true, "PSW2", -1},
        {"W2", true, "W2", 0},
        {"W2-4K-OUT", true, "W2", 0},
        {"DELL U2720Q", false, "", -1},
        {"", false, "", -1},
        {"w2", false, "", -1},
    };
    for (const Case &c : cases) {
        const auto block = edidNamed(c.text);
        EXPECT_EQ(W2Manager::isW2Edid(block.data(), 128), c.isW2) << c.text;
        EXPECT_EQ(W2Manager::w2EdidName(block.data(), 128), QString::fromLatin1(c.name)) << c.text;
        EXPECT_EQ(W2Manager::w2EdidIndex(block.data(), 128), c.index) << c.text;
    }
    const auto w2 = edidNamed("PSW2_3");
    EXPECT_FALSE(W2Manager::isW2Edid(w2.data(), 127));
    EXPECT_EQ(W2Manager::w2EdidName(w2.data(), 127), QString());
    EXPECT_EQ(W2Manager::w2EdidIndex(w2.data(), 127), -1);
    EXPECT_FALSE(W2Manager::isW2Edid(nullptr, 128));
}

TEST(W2Manager, TheOneManagerAnswersTheCommandsTheEditorsCellsAndItsMenuCommand)
{
    W2Manager *manager = W2Manager::create();
    EXPECT_EQ(W2Manager::create(), manager);
    EXPECT_EQ(W2Manager::instance(), manager);
    EXPECT_TRUE(OvW2PortCells::isInstalled());
    const QList<OvW2PortCells::Cell> cells = OvW2PortCells::shared()->portRects(3840, 1080);
    ASSERT_EQ(cells.size(), 2);
    EXPECT_EQ(cells.at(1).port, QStringLiteral("2/4"));
    EXPECT_EQ(cells.at(1).area, QRect(1920, 0, 1920, 1080));
    EXPECT_TRUE(hasMenuCommand(W2Manager::settingsMenuCommand));
    OvW2PortCells::install(nullptr);
    W2Manager::install(nullptr);
}

} // namespace W2ManagerTest
