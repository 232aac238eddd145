#include "style/OvStyleSheet.h"
#include "style/OvUikitResources.h"

#include <QDirIterator>
#include <QImage>
#include <QImageReader>
#include <QMovie>
#include <QSet>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Every picture the toolkit ships: loadable, not empty, and a real drawing
// (several colours, something opaque), never a blank or flat stand-in.
TEST(UikitResources, EveryPictureIsARealDrawing)
{
    OvUikitResources::ensureLoaded();
    int pictures = 0;
    for (const QString &root : {QStringLiteral(":/dialog"), QStringLiteral(":/display"),
                                QStringLiteral(":/settingPanel"), QStringLiteral(":/public"),
                                QStringLiteral(":/subtitledialog")}) {
        QDirIterator it(root, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.endsWith(QLatin1String(".png")))
                continue;
            ++pictures;
            const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
            ASSERT_FALSE(image.isNull()) << path.toStdString();
            QSet<QRgb> colours;
            int visible = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    colours.insert(image.pixel(x, y));
                    visible += qAlpha(image.pixel(x, y)) > 24;
                }
            EXPECT_GT(colours.size(), 4) << path.toStdString();
            EXPECT_GT(visible, 0) << path.toStdString();
        }
    }
    EXPECT_GE(pictures, 30);
}

TEST(UikitResources, ButtonStripsHoldFourSquareFrames)
{
    OvUikitResources::ensureLoaded();
    for (const char *path : {":/dialog/Resources/dialog/btn_close_dis_nor_hot_pre.png",
                             ":/dialog/Resources/dialog/btn_zuidahua_dis_nor_hot_pre.png",
                             ":/dialog/Resources/dialog/btn_huanyuan_dis_nor_hot_pre.png",
                             ":/display/Resources/display/btn_touchclose_dis_nor_hot_pre.png",
                             ":/settingPanel/Resources/settingPanel/btn_check_dis_nor_hot_pre.png",
                             ":/settingPanel/Resources/settingPanel/btn_notcheck_dis_nor_hot_pre.png",
                             ":/public/Resources/public/btn_notradio_dis_nor_hot_pre.png",
                             ":/public/Resources/public/btn_selradio_dis_nor_hot_pre.png"}) {
        const QImage strip(QString::fromLatin1(path));
        ASSERT_FALSE(strip.isNull()) << path;
        EXPECT_EQ(strip.width(), 4 * strip.height()) << path;
        // Hovered and normal frames must differ, or hovering shows nothing.
        const int w = strip.height();
        EXPECT_NE(strip.copy(w, 0, w, w), strip.copy(2 * w, 0, w, w)) << path;
    }
}

TEST(UikitResources, LoadingAnimationHasSeveralFrames)
{
    OvUikitResources::ensureLoaded();
    QMovie movie(QStringLiteral(":/dialog/Resources/dialog/loading.gif"));
    ASSERT_TRUE(movie.isValid());
    EXPECT_GT(movie.frameCount(), 4);
    movie.jumpToFrame(0);
    EXPECT_EQ(movie.currentImage().size(), QSize(80, 21));
}

TEST(StyleSheet, TableNamesTheDialogSheets)
{
    const auto &table = styleSheetTable();
    EXPECT_EQ(table.at(2), QStringLiteral("OrvaneDialog.qss"));
    EXPECT_EQ(table.at(3), QStringLiteral("qss_dlg_display_defualt.qss"));
    EXPECT_EQ(table.at(5), QStringLiteral("qss_dlg_aio_default.qss"));
    EXPECT_EQ(table.at(1), QStringLiteral("qss_widget_common.qss"));
    EXPECT_EQ(&table, &styleSheetTable());
}

TEST(StyleSheet, ApplyReadsTheFileOrClearsTheSheet)
{
    QWidget widget;
    applyStyleSheet(styleSheetTable(), OvStyleSheet::Dialog, &widget);
    EXPECT_EQ(widget.styleSheet(), loadDialogStyleSheet());
    EXPECT_TRUE(widget.styleSheet().contains(QLatin1String("QFrame#centralFrame")));

    applyStyleSheet(styleSheetTable(), 9999, &widget);
    EXPECT_TRUE(widget.styleSheet().isEmpty());

    applyStyleSheet(styleSheetTable(), OvStyleSheet::Dialog, nullptr); // no crash
}

} // namespace
