// The word-art setter form, offscreen: each control writes into the preview
// engine's record, the fill pane opens on the record's fill kind, and the
// transition list switches between line switches and the ticker.
#include "WordArtTestSupport.h"

#include "features/wordart/OvRovivizeRoreSetter.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace RovivizeRore;
using namespace WordArtTest;

namespace {

template <typename W>
W *child(QWidget &form, const char *name)
{
    W *widget = form.findChild<W *>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

bool checked(QWidget &form, const char *name)
{
    return child<QAbstractButton>(form, name)->isChecked();
}

} // namespace

TEST(OvRovivizeRoreSetter, AlignmentButtonOfTheRecordIsTheOnlyOneChecked)
{
    const struct
    {
        int alignment;
        const char *button;
    } cases[] = {{0x81, "left"}, {0x84, "center"}, {0x82, "right"}};
    for (const auto &c : cases) {
        OvRovivizeRoreInfo info = plainInfo(QStringLiteral("x"));
        info.alignment = c.alignment;
        OvRovivizeRoreSetter form(info);
        for (const char *name : {"left", "center", "right"})
            EXPECT_EQ(checked(form, name), qstrcmp(name, c.button) == 0) << c.alignment << " " << name;
    }
    OvRovivizeRoreSetter form(plainInfo(QStringLiteral("x")));
    child<QAbstractButton>(form, "right")->click();
    EXPECT_EQ(form.info().alignment, 0x82) << "every alignment written carries the vertical centre";
}

TEST(OvRovivizeRoreSetter, TransitionListChoosesRandomATableEntryOrTheTicker)
{
    OvRovivizeRoreInfo info = plainInfo(QStringLiteral("x"));
    info.transitionIndex = 3;
    OvRovivizeRoreSetter form(info);
    auto *list = child<QComboBox>(form, "switch_animation");
    EXPECT_EQ(list->currentIndex(), 5);
    EXPECT_EQ(list->count(), 40);
    EXPECT_EQ(list->itemText(1), QStringLiteral("水平滚动"));

    list->setCurrentIndex(0);
    EXPECT_EQ(form.info().transitionIndex, -1);
    list->setCurrentIndex(2);
    EXPECT_EQ(form.info().transitionIndex, 0);

    list->setCurrentIndex(1);
    EXPECT_TRUE(form.info().horizontalScroll);
    EXPECT_FALSE(child<QWidget>(form, "scroll_set")->isHidden());
    EXPECT_TRUE(child<QWidget>(form, "animation_set")->isHidden());
    list->setCurrentIndex(7);
    EXPECT_FALSE(form.info().horizontalScroll);
    EXPECT_EQ(form.info().transitionIndex, 5);
    EXPECT_TRUE(child<QWidget>(form, "scroll_set")->isHidden());
    EXPECT_FALSE(child<QWidget>(form, "animation_set")->isHidden());
}

TEST(OvRovivizeRoreSetter, DurationsSpacingSizeAndFontSizeReachTheRecord)
{
    OvRovivizeRoreSetter form(plainInfo(QStringLiteral("x")));
    auto *spacing = child<QDoubleSpinBox>(form, "fontspace");
    EXPECT_DOUBLE_EQ(spacing->value(), 1.0) << "no explicit spacing reads as normal";
    child<QDoubleSpinBox>(form, "switch_time")->setValue(0.1);
    child<QDoubleSpinBox>(form, "stay_time")->setValue(30);
    spacing->setValue(1.5);
    child<QSpinBox>(form, "width")->setValue(800);
    child<QSpinBox>(form, "height")->setValue(120);
    auto *size = child<QComboBox>(form, "fontsize");
    size->setEditText(QStringLiteral("33"));
    const int points = form.info().font.pointSize();
    size->setEditText(QStringLiteral("0"));

    const OvRovivizeRoreInfo info = form.info();
    EXPECT_EQ(info.transitionDuration, 100);
    EXPECT_EQ(info.stayDuration, 30000);
    EXPECT_DOUBLE_EQ(info.font.letterSpacing(), 150);
    EXPECT_EQ(info.font.letterSpacingType(), QFont::PercentageSpacing);
    EXPECT_EQ(points, 33);
    EXPECT_EQ(info.font.pointSize(), 33) << "a size below 1 leaves the size";
    EXPECT_EQ(info.displaySize, QSize(800, 120));
    EXPECT_EQ(form.previewEngine()->picture().size(), QSize(800, 120));
}

TEST(OvRovivizeRoreSetter, TypingUpdatesThePreviewAndTheHints)
{
    OvRovivizeRoreSetter form(plainInfo(QStringLiteral("x")));
    child<QPlainTextEdit>(form, "input_text")->setPlainText(QStringLiteral("one\ntwo\nthree"));
    EXPECT_EQ(form.info().text, QStringLiteral("one\ntwo\nthree"));
    EXPECT_EQ(form.previewEngine()->lineCount(), 3);
    EXPECT_EQ(child<QLabel>(form, "page_info")->text(), QStringLiteral("3页"));
    EXPECT_TRUE(child<QLabel>(form, "info")->text().startsWith(QStringLiteral("提示：当前文字宽度")));
}

TEST(OvRovivizeRoreSetter, FillPaneOpensOnTheRecordsFillKind)
{
    QLinearGradient gradient(0, 0, 10, 10);
    gradient.setColorAt(0, Qt::red);
    gradient.setColorAt(1, Qt::blue);
    const struct
    {
        const char *what;
        QBrush brush;
        const char *type; // null: none checked
    } cases[] = {
        {"transparent", QBrush(Qt::transparent, Qt::SolidPattern), "none_type"},
        {"solid", QBrush(QColor(10, 200, 30)), "pure_type"},
        {"gradient", QBrush(gradient), "gradient_type"},
        {"texture", QBrush(OvRovivizeRoreSetter::presetTextures()[2]), "image_type"},
        {"no brush", QBrush(Qt::NoBrush), nullptr},
    };
    for (const auto &c : cases) {
        OvRovivizeRoreInfo info = plainInfo(QStringLiteral("x"));
        info.fillBrush = c.brush;
        OvRovivizeRoreSetter form(info);
        for (const char *type : {"none_type", "pure_type", "gradient_type", "image_type"})
            EXPECT_EQ(checked(form, type), c.type && qstrcmp(type, c.type) == 0) << c.what << " " << type;
        EXPECT_EQ(form.info().fillBrush.style(), c.brush.style()) << c.what;
        if (!c.type) {
            for (const char *pane : {"none_pane", "pure_pane", "gradient_pane", "imag_pane"})
                EXPECT_TRUE(child<QWidget>(form, pane)->isHidden()) << pane;
        }
    }
    OvRovivizeRoreInfo info = plainInfo(QStringLiteral("x"));
    info.fillBrush = QBrush(QColor(10, 200, 30));
    OvRovivizeRoreSetter form(info);
    EXPECT_EQ(form.info().fillBrush.color(), QColor(10, 200, 30));
    for (int i = 1; i <= 5; ++i)
        EXPECT_FALSE(checked(form, qPrintable(QStringLiteral("pure%1").arg(i))));
    child<QAbstractButton>(form, "pure3")->click();
    EXPECT_EQ(form.info().fillBrush.color(), QColor(Qt::red));
}

TEST(OvRovivizeRoreSetter, TextureFillTakesTheCustomPictureThenAClickedPreset)
{
    QImage custom(6, 6, QImage::Format_ARGB32);
    custom.fill(Qt::yellow);
    OvRovivizeRoreInfo info = plainInfo(QStringLiteral("x"));
    info.textureImage = custom;
    OvRovivizeRoreSetter form(info);
    child<QAbstractButton>(form, "image_type")->click();
    EXPECT_EQ(form.info().fillBrush.style(), Qt::TexturePattern);
    EXPECT_EQ(form.info().fillBrush.textureImage().convertToFormat(QImage::Format_ARGB32), custom);
    child<QAbstractButton>(form, "image4")->click();
    EXPECT_EQ(form.info().fillBrush.textureImage(), OvRovivizeRoreSetter::presetTextures()[3]);
}

TEST(OvRovivizeRoreSetter, ChosenPictureFileAppliesAtOnce)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("texture.png"));
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::cyan);
    ASSERT_TRUE(picture.save(file));
    OvRovivizeRoreInfo info = plainInfo(QStringLiteral("x"));
    info.fillBrush = QBrush(OvRovivizeRoreSetter::presetTextures()[0]);
    OvRovivizeRoreSetter form(info);
    form.setFilePicker([&](QWidget *) { return file; });
    child<QAbstractButton>(form, "select_image")->click();
    EXPECT_EQ(form.info().textureImage.pixel(0, 0), picture.pixel(0, 0));
    EXPECT_EQ(form.info().fillBrush.textureImage().pixel(0, 0), picture.pixel(0, 0));
    EXPECT_FALSE(checked(form, "self_image"));
}

TEST(OvRovivizeRoreSetter, ColourButtonsAndOutlineAndShadowPanes)
{
    OvRovivizeRoreSetter form(plainInfo(QStringLiteral("x")));
    form.setColourPicker([](QColor &colour) {
        colour = QColor(1, 2, 3);
        return true;
    });
    EXPECT_FALSE(child<QWidget>(form, "profix_set")->isEnabled());
    child<QAbstractButton>(form, "profix_check_button")->click();
    EXPECT_TRUE(child<QWidget>(form, "profix_set")->isEnabled());
    EXPECT_TRUE(form.info().outlineEnabled);
    child<QAbstractButton>(form, "profix_color")->click();
    EXPECT_EQ(form.info().outlinePen.color(), QColor(1, 2, 3));
    child<QAbstractButton>(form, "shadow_check_button")->click();
    child<QSpinBox>(form, "offset_x")->setValue(-12);
    EXPECT_TRUE(form.info().shadowEnabled);
    EXPECT_EQ(form.info().shadowOffsetX, -12);
    child<QAbstractButton>(form, "back_color")->click();
    EXPECT_EQ(form.info().backgroundColor, QColor(1, 2, 3));
    form.setColourPicker([](QColor &) { return false; });
    child<QAbstractButton>(form, "shadow_color")->click();
    EXPECT_EQ(form.info().shadowColor, QColor(Qt::white)) << "a cancelled choice changes nothing";
}

TEST(OvRovivizeRoreSetter, AHugeTextureIsBroughtDownToTheLargestSideKeepingItsShape)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("wide.png"));
    QImage picture(8192, 40, QImage::Format_RGB32);
    picture.fill(Qt::magenta);
    ASSERT_TRUE(picture.save(file));
    OvRovivizeRoreSetter form(plainInfo(QStringLiteral("x")));
    form.setFilePicker([&](QWidget *) { return file; });
    child<QAbstractButton>(form, "select_image")->click();
    EXPECT_EQ(form.info().textureImage.size(), QSize(4096, 20));
    EXPECT_EQ(form.info().textureImage.pixelColor(100, 10), QColor(Qt::magenta));
    EXPECT_TRUE(OvRovivizeRoreSetter::loadTexture(folder.filePath(QStringLiteral("none.png"))).isNull());
}

TEST(OvRovivizeRoreSetter, PreviewRunsOnlyWhileTheFormIsShown)
{
    OvRovivizeRoreSetter form(plainInfo(QStringLiteral("x")));
    EXPECT_FALSE(form.isPreviewRunning());
    form.show();
    EXPECT_TRUE(form.isPreviewRunning());
    form.hide();
    EXPECT_FALSE(form.isPreviewRunning());
}
