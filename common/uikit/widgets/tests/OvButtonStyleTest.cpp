#include "style/OvUikitResources.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace OvUILIB;

namespace {

// A strip whose four frames are flat colours, so a grab tells which frame
// was drawn.
QImage colourStrip(int frame, const QList<QColor> &colours)
{
    QImage strip(4 * frame, frame, QImage::Format_ARGB32);
    QPainter p(&strip);
    for (int i = 0; i < 4; ++i)
        p.fillRect(i * frame, 0, frame, frame, colours.at(i));
    return strip;
}

const QList<QColor> plainColours = {Qt::darkGray, Qt::green, Qt::yellow, Qt::red};
const QList<QColor> checkedColours = {Qt::gray, Qt::blue, Qt::cyan, Qt::magenta};

struct FrameCase
{
    int state;
    qreal expectedX;
};

void PrintTo(const FrameCase &c, std::ostream *os)
{
    *os << "state" << c.state;
}

class StateFrame : public ::testing::TestWithParam<FrameCase>
{};

TEST_P(StateFrame, PicksTheFrameOfAHundredPixelStrip)
{
    const QImage strip(100, 10, QImage::Format_ARGB32);
    const QRectF source = stateFrameRect(GetParam().state, strip);
    EXPECT_DOUBLE_EQ(source.x(), GetParam().expectedX);
    EXPECT_DOUBLE_EQ(source.width(), 25.0);
    EXPECT_DOUBLE_EQ(source.height(), 10.0);
}

INSTANTIATE_TEST_SUITE_P(
    Strip, StateFrame,
    ::testing::Values(FrameCase{0, 25}, FrameCase{StateDisabled, 0}, FrameCase{StateHovered, 50},
                      FrameCase{StatePressed, 75}, FrameCase{StateDisabled | StatePressed, 0},
                      FrameCase{StatePressed | StateHovered, 75},
                      FrameCase{StateChecked | StateHovered, 50},
                      FrameCase{StateChecked | StateFocused, 25}));

QColor centre(OvToolButton &button)
{
    const QImage image = button.grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

void hover(QWidget &w, bool in)
{
    QEvent e(in ? QEvent::Enter : QEvent::Leave);
    QApplication::sendEvent(&w, &e);
}

TEST(OvToolButton, CheckImagesChooseStripByCheckedAndFrameByState)
{
    OvToolButton button;
    button.resize(20, 20);
    setCheckImages(&button, colourStrip(20, plainColours), colourStrip(20, checkedColours));
    EXPECT_TRUE(button.isCheckable());
    EXPECT_EQ(centre(button), QColor(Qt::green));
    hover(button, true);
    EXPECT_EQ(centre(button), QColor(Qt::yellow));
    button.setChecked(true);
    EXPECT_EQ(centre(button), QColor(Qt::cyan)); // checked and hovered: frame 2 of the checked strip
    button.setDown(true);
    EXPECT_EQ(centre(button), QColor(Qt::magenta));
    button.setEnabled(false);
    EXPECT_EQ(centre(button), QColor(Qt::gray)); // disabled wins over pressed
    hover(button, false);
    EXPECT_FALSE(button.isHovered());
}

// Pictures of the resources are decoded once and shared; a file on disk is
// read again for each button, so a changed file shows its new picture.
TEST(OvToolButton, ImageFilesShowTheResourcePictureAndAChangedFileAnew)
{
    const QString resource = QStringLiteral(":/public/Resources/public/btn_notradio_dis_nor_hot_pre.png");
    OvToolButton first, second;
    for (OvToolButton *button : {&first, &second}) {
        button->resize(20, 20);
        setButtonImageFile(button, resource);
    }
    OvUikitResources::ensureLoaded();
    ASSERT_FALSE(QImage(resource).isNull());
    const QImage firstShot = first.grab().toImage();
    EXPECT_EQ(firstShot, second.grab().toImage());
    OvToolButton plain;
    plain.resize(20, 20);
    EXPECT_NE(firstShot, plain.grab().toImage()) << "the resource's picture is drawn";

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("strip.png"));
    ASSERT_TRUE(colourStrip(20, plainColours).save(file));
    OvToolButton before;
    before.resize(20, 20);
    setButtonImageFile(&before, file);
    EXPECT_EQ(centre(before), QColor(Qt::green));
    ASSERT_TRUE(colourStrip(20, checkedColours).save(file));
    OvToolButton after;
    after.resize(20, 20);
    setButtonImageFile(&after, file);
    EXPECT_EQ(centre(after), QColor(Qt::blue));
    EXPECT_EQ(centre(before), QColor(Qt::green)) << "a button keeps the picture it was made with";
}

TEST(OvToolButton, WithoutPainterLooksLikeAPushButton)
{
    QWidget host;
    OvToolButton tool(&host);
    QPushButton push(&host);
    tool.setText(QStringLiteral("Play"));
    push.setText(QStringLiteral("Play"));
    tool.resize(80, 26);
    push.resize(80, 26);
    EXPECT_EQ(tool.grab().toImage(), push.grab().toImage());
}

TEST(OvToolButton, StateWordCombinesBits)
{
    OvToolButton button;
    button.setCheckable(true);
    button.setChecked(true);
    button.setDown(true);
    hover(button, true);
    EXPECT_EQ(button.stateWord(), StateChecked | StatePressed | StateHovered);
    button.setEnabled(false);
    EXPECT_TRUE(button.stateWord() & StateDisabled);
}

TEST(OvToolButton, BackgroundPainterRunsBeforePainter)
{
    OvToolButton button;
    button.resize(10, 10);
    QStringList order;
    setBackgroundPainter(&button, [&](QPainter &, int) { order << "background"; });
    setButtonPainter(&button, [&](QPainter &, int) { order << "painter"; });
    button.grab();
    EXPECT_EQ(order, QStringList({"background", "painter"}));
}

TEST(DrawStateText, DisabledTextIsGreyEvenWithAWhitePen)
{
    for (int state : {0, int(StateDisabled)}) {
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter p(&image);
        QFont font = p.font();
        font.setPixelSize(30);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        drawStateText(p, state, QStringLiteral("MM"), TextDrawer());
        EXPECT_EQ(p.pen().color(), QColor(Qt::white)); // the caller's pen is restored
        p.end();
        bool sawWhite = false, sawGrey = false;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                sawWhite |= c == QColor(Qt::white);
                sawGrey |= c == QColor(Qt::gray);
            }
        EXPECT_EQ(sawWhite, state == 0);
        EXPECT_EQ(sawGrey, state != 0);
    }
}

TEST(SlicedImageDrawer, StretchesOnlyTheMiddle)
{
    // One 10-pixel frame: 2 red, 6 green, 2 blue columns (frame 1 is the normal one).
    QImage strip(40, 4, QImage::Format_ARGB32);
    strip.fill(Qt::black);
    QPainter sp(&strip);
    sp.fillRect(10, 0, 2, 4, Qt::red);
    sp.fillRect(12, 0, 6, 4, Qt::green);
    sp.fillRect(18, 0, 2, 4, Qt::blue);
    sp.end();

    QImage target(50, 4, QImage::Format_ARGB32);
    target.fill(Qt::white);
    QPainter p(&target);
    drawStateImage(p, 0, QRectF(0, 0, 50, 4), strip, slicedImageDrawer(2));
    p.end();
    for (int x = 0; x < 50; ++x) {
        const QColor expected = x < 2 ? QColor(Qt::red) : x >= 48 ? QColor(Qt::blue) : QColor(Qt::green);
        EXPECT_EQ(target.pixelColor(x, 2), expected) << "column " << x;
    }
}

struct BackgroundCase
{
    int state;
    bool highlighted;
    const char *colour;
};

void PrintTo(const BackgroundCase &c, std::ostream *os)
{
    *os << "state" << c.state << (c.highlighted ? "_highlighted" : "");
}

class ButtonBackground : public ::testing::TestWithParam<BackgroundCase>
{};

TEST_P(ButtonBackground, ColourFollowsStateFirstMatchWins)
{
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    drawButtonBackground(p, GetParam().state, QRectF(image.rect()), GetParam().highlighted);
    p.end();
    EXPECT_EQ(image.pixelColor(15, 10), QColor(GetParam().colour));
}

INSTANTIATE_TEST_SUITE_P(
    Dialog, ButtonBackground,
    ::testing::Values(BackgroundCase{0, false, "#4E4E50"}, BackgroundCase{StateHovered, false, "#5ea6ff"},
                      BackgroundCase{StateHovered, true, "#2687fe"},
                      BackgroundCase{StatePressed | StateHovered, true, "#1666c9"}));

TEST(ColourButton, SameColourEmitsNothing)
{
    OvToolButton button;
    QSignalSpy spy(&button, &OvToolButton::colorChanged);
    setButtonColor(&button, QColor());
    EXPECT_FALSE(button.buttonPainter());
    EXPECT_FALSE(button.property("__color").isValid());

    setButtonColor(&button, Qt::red);
    EXPECT_TRUE(button.buttonPainter());
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(buttonColor(&button), QColor(Qt::red));

    setButtonColor(&button, Qt::red);
    EXPECT_EQ(spy.count(), 1);
    setButtonColor(&button, Qt::blue);
    EXPECT_EQ(spy.count(), 2);
}

TEST(ColourButton, BarShowsTheColourUnderTheSwatch)
{
    OvToolButton button;
    button.resize(24, 24);
    makeColorButton(&button, QColor(200, 10, 30));
    const QImage image = button.grab().toImage();
    EXPECT_EQ(image.pixelColor(12, 24 - 3), QColor(200, 10, 30));
    EXPECT_EQ(image.pixelColor(4, 24 - 4), QColor(200, 10, 30));
}

TEST(ColourButton, ColourFromOtherPropertyTypes)
{
    QObject object;
    object.setProperty("__color", QStringLiteral("#102030"));
    EXPECT_EQ(buttonColor(&object), QColor(0x10, 0x20, 0x30));
    object.setProperty("__color", 12);
    EXPECT_FALSE(buttonColor(&object).isValid());
    EXPECT_FALSE(buttonColor(nullptr).isValid());
}

TEST(TextButtonStyle, PenFollowsState)
{
    OvToolButton button;
    button.resize(40, 20);
    setTextButtonStyle(&button);
    const QImage image = button.grab().toImage();
    EXPECT_EQ(image.pixelColor(1, 1), QColor(78, 78, 80));
}

TEST(CheckBoxStyle, DrawsTheBoxAtTheLeftAndTheText)
{
    OvToolButton button;
    button.setText(QStringLiteral("不再提醒"));
    button.resize(120, 24);
    setCheckBoxStyle(&button);
    EXPECT_TRUE(button.isCheckable());
    EXPECT_FALSE(checkBoxCheckedImage().isNull());
    QImage unchecked = button.grab().toImage();
    button.setChecked(true);
    QImage checked = button.grab().toImage();
    // The box (left 16 pixels) changes; the text area is painted too.
    EXPECT_NE(unchecked.copy(0, 0, 16, 24), checked.copy(0, 0, 16, 24));
    bool textPixels = false;
    for (int x = 20; x < 120 && !textPixels; ++x)
        for (int y = 0; y < 24; ++y)
            textPixels |= qAlpha(checked.pixel(x, y)) > 0 && checked.pixelColor(x, y) != checked.pixelColor(119, 0);
    EXPECT_TRUE(textPixels);
}

} // namespace
