#include "widgets/OvButtonStyle.h"
#include "widgets/OvColorSelectBtn.h"
#include "widgets/OvSubColorDialog.h"

#include "support/OvDialogAutoAnswer.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace OvUILIB;

namespace {

struct TransparencyCase
{
    QColor start;
    QColor picked;
    QColor expected;
};

void PrintTo(const TransparencyCase &c, std::ostream *os)
{
    *os << c.start.name(QColor::HexArgb).toStdString() << "->" << c.picked.name(QColor::HexArgb).toStdString();
}

class TransparentStart : public ::testing::TestWithParam<TransparencyCase>
{};

TEST_P(TransparentStart, PickedColourFollowsTheRule)
{
    OvSubColorDialog dialog;
    dialog.setColor(GetParam().start);
    dialog.setCurrentColor(GetParam().picked); // what the user does
    EXPECT_EQ(dialog.currentColor().rgba(), GetParam().expected.rgba());
}

INSTANTIATE_TEST_SUITE_P(
    Alpha, TransparentStart,
    ::testing::Values(TransparencyCase{QColor(255, 0, 0, 0), QColor(0, 0, 255, 0), QColor(0, 0, 255, 255)},
                      TransparencyCase{QColor(255, 0, 0, 0), QColor(255, 0, 0, 0), QColor(255, 0, 0, 0)},
                      TransparencyCase{QColor(255, 0, 0, 128), QColor(255, 0, 0, 0), QColor(255, 0, 0, 0)},
                      TransparencyCase{QColor(1, 2, 3, 40), QColor(9, 8, 7, 90), QColor(9, 8, 7, 90)}));

TEST(OvSubColorDialog, RelabelsAndStylesTheDialog)
{
    OvSubColorDialog dialog;
    EXPECT_TRUE(dialog.testOption(QColorDialog::ShowAlphaChannel));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("选择颜色"));
    QStringList texts;
    for (QPushButton *b : dialog.findChildren<QPushButton *>())
        texts << b->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("确定"))) << texts.join(',').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("取消")));
    EXPECT_TRUE(texts.contains(QStringLiteral("添加到自定义颜色(&A)")));
    EXPECT_FALSE(texts.contains(QStringLiteral("OK")));
    EXPECT_TRUE(dialog.styleSheet().contains(QLatin1String("#2687FE")));
    // The alpha label is ours even without Qt's Chinese catalogue.
    QStringList labels;
    for (QLabel *l : dialog.findChildren<QLabel *>())
        labels << l->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("透明度(&A)："))) << labels.join(',').toStdString();
    EXPECT_FALSE(labels.contains(QStringLiteral("A&lpha channel:")));
}

TEST(ColourButton, ClickOpensTheColourDialogAndTakesTheChoice)
{
    OvToolButton button;
    makeColorButton(&button, QColor(10, 20, 30));
    QSignalSpy spy(&button, &OvToolButton::colorChanged);
    OvDialogAutoAnswer answer;
    answer.run([](QWidget *dialog) {
        auto *colourDialog = qobject_cast<QColorDialog *>(dialog);
        ASSERT_TRUE(colourDialog);
        EXPECT_EQ(colourDialog->currentColor(), QColor(10, 20, 30));
        colourDialog->setCurrentColor(QColor(200, 100, 50));
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确定"));
    });
    button.click();
    EXPECT_EQ(answer.answered(), 1);
    EXPECT_EQ(answer.timedOut(), 0);
    EXPECT_EQ(buttonColor(&button), QColor(200, 100, 50));
    EXPECT_EQ(spy.count(), 1);

    answer.clickButton(QStringLiteral("取消"));
    button.click();
    EXPECT_EQ(buttonColor(&button), QColor(200, 100, 50));
}

QString writeStrip(const QTemporaryDir &dir, int frames, int w, int h)
{
    QImage strip(frames * w, h, QImage::Format_ARGB32);
    QPainter p(&strip);
    const QList<QColor> colours = {Qt::darkGray, Qt::green, Qt::yellow, Qt::red};
    for (int i = 0; i < frames; ++i)
        p.fillRect(i * w, 0, w, h, colours.at(i + 4 - frames));
    p.end();
    const QString path = dir.filePath(QStringLiteral("strip%1.png").arg(frames));
    strip.save(path);
    return path;
}

TEST(OvColorSelectBtn, ShrinksAndCentresAFrameLargerThanTheButton)
{
    QTemporaryDir dir;
    OvColorSelectBtn button;
    button.resize(20, 20);
    button.setStateImage(writeStrip(dir, 4, 40, 20), 4);
    EXPECT_EQ(button.frameRect(), QRect(0, 5, 20, 10));
    EXPECT_FALSE(button.disabledPixmap().isNull());

    button.show(); // a hidden widget gets its resize events only when shown
    button.resize(60, 30);
    EXPECT_EQ(button.frameRect(), QRect(10, 5, 40, 20));
}

TEST(OvColorSelectBtn, ThreeFramesLeaveNoDisabledPicture)
{
    QTemporaryDir dir;
    OvColorSelectBtn button;
    button.resize(25, 22);
    button.setStateImage(writeStrip(dir, 3, 25, 22), 3);
    EXPECT_TRUE(button.disabledPixmap().isNull());
    button.setColor(QColor(0, 0, 255));
    const QImage normal = button.grab().toImage();
    EXPECT_EQ(normal.pixelColor(10, 5), QColor(Qt::green));
    EXPECT_EQ(normal.pixelColor(10, 19), QColor(0, 0, 255)); // the colour bar
    button.setEnabled(false);
    const QImage disabled = button.grab().toImage();
    EXPECT_NE(disabled.pixelColor(10, 5), QColor(Qt::green)); // no picture, only the bar
    EXPECT_EQ(disabled.pixelColor(10, 19), QColor(0, 0, 255));
}

TEST(OvColorSelectBtn, TicksShowThroughATransparentColour)
{
    OvColorSelectBtn button;
    button.resize(25, 22);
    button.setColor(QColor(255, 0, 0, 0));
    const QImage image = button.grab().toImage();
    EXPECT_EQ(image.pixelColor(6, 18), QColor(Qt::gray));
    EXPECT_EQ(image.pixelColor(10, 18), QColor(Qt::gray));
}

} // namespace
