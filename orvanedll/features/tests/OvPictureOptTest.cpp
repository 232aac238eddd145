// The picture-optimisation page: its presets, the smallest side it gives
// back, and the single-picture texts.
#include "features/creation/OvPictureOpt.h"

#include <QLabel>
#include <QSize>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace PictureOptTest {

TEST(PictureOpt, SidesBelowTwentyComeBackAsTwenty)
{
    const struct {
        int width, height;
        QSize read;
    } table[] = {
        {3840, 2160, {3840, 2160}}, {10, 2160, {20, 2160}}, {0, 0, {20, 20}},
        {20, 19, {20, 20}},         {9999, 21, {9999, 21}},
    };
    for (const auto &row : table) {
        OvPictureOpt page;
        page.widthBox()->setValue(row.width);
        page.heightBox()->setValue(row.height);
        QSize read;
        page.getParam(&read);
        EXPECT_EQ(read, row.read) << row.width << 'x' << row.height;
    }
}

TEST(PictureOpt, PresetsAndTexts)
{
    OvPictureOpt page;
    int width = 0, height = 0;
    page.getFixedSize(width, height);
    EXPECT_EQ(QSize(width, height), QSize(286, 94));
    EXPECT_EQ(page.widthBox()->objectName(), QStringLiteral("spinBoxWidth"));
    EXPECT_EQ(QSize(page.widthBox()->value(), page.heightBox()->value()), QSize(3840, 2160));
    EXPECT_EQ(page.widthBox()->maximum(), 9999);
    EXPECT_EQ(page.sizeLabel()->text(), QStringLiteral("最大分辨率"));
    EXPECT_TRUE(page.infoLabel()->text().startsWith(QStringLiteral("低于该分辨率不优化")));
    EXPECT_EQ(page.infoLabel()->styleSheet(), QStringLiteral("color: rgb(153, 153, 153);"));
    page.useSingleItemTexts();
    EXPECT_EQ(page.sizeLabel()->text(), QStringLiteral("目标分辨率"));
    EXPECT_EQ(page.infoLabel()->text(), QStringLiteral("优化完成自动刷新当前输出,可能出现闪烁"));
}

} // namespace PictureOptTest
