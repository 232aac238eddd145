// The analogue clock face and its editor, offscreen, at a fixed time of the
// synchronised clock: the face square, the hand angles and colours at the
// tips, the lower texts, and the editor's controls writing into the preview.
#include "features/clock/OvCheckButton.h"
#include "features/clock/OvClockWidget.h"
#include "features/clock/OvColorButton.h"
#include "features/clock/OvColourChoice.h"
#include "features/clock/SimulateClock.h"
#include "media/OvAnalogClockPainter.h"
#include "shell/OvLanguageManager.h"
#include "shell/OvShellExtensions.h"

#include "clock/OvSyncClock.h"
#include "widgets/OvColorSelectBtn.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QtMath>

#include <gtest/gtest.h>

namespace ClockTest {

using Look = st_SimulateClockMediaStru::_SimulateClockInfo;

class FixedClock : public OvClockSource
{
public:
    explicit FixedClock(const QDateTime &at) : at(at) {}
    bool clockTime(qint64 *msecs) override
    {
        *msecs = at.toMSecsSinceEpoch();
        return true;
    }
    QDateTime at;
};

struct ClockFace : testing::Test
{
    void at(const QDateTime &time) { OvSyncClock::setClockSource(std::make_shared<FixedClock>(time)); }
    void TearDown() override
    {
        OvSyncClock::setClockSource(nullptr);
        OvColourChoice::setChooser(nullptr);
    }
    static QImage face(const Look &look, QSize size = QSize(800, 800))
    {
        QImage picture(size, QImage::Format_ARGB32_Premultiplied);
        picture.fill(0);
        QPainter painter(&picture);
        SimulateClock::paintClock(&painter, look);
        painter.end();
        return picture.convertToFormat(QImage::Format_ARGB32);
    }
    // The pixel at `radius` logical units from the centre of an 800 x 800
    // face, in the direction `degrees` clockwise from twelve.
    static QColor along(const QImage &face, double degrees, double radius)
    {
        const double a = qDegreesToRadians(degrees);
        return face.pixelColor(int(400 + radius * std::sin(a)), int(400 - radius * std::cos(a)));
    }
    static Look bare()
    {
        Look look;
        look.state = 0;
        look.fixedText.clear();
        return look;
    }
};

TEST_F(ClockFace, FaceTakesTheLargestCentredSquareAndOnlyItGetsTheBackground)
{
    Look look = bare();
    look.backColor = QColor(10, 20, 30);
    const QImage picture = face(look, QSize(300, 200));
    EXPECT_EQ(OvAnalogClockPainter::faceSquare(QRect(0, 0, 300, 200)), QRect(50, 0, 200, 200));
    EXPECT_EQ(qAlpha(picture.pixel(49, 100)), 0);
    EXPECT_EQ(qAlpha(picture.pixel(250, 100)), 0);
    EXPECT_EQ(picture.pixelColor(52, 2), QColor(10, 20, 30));
    EXPECT_EQ(picture.pixelColor(247, 197), QColor(10, 20, 30));
}

TEST_F(ClockFace, HandAnglesFollowTheTime)
{
    const struct
    {
        QTime time;
        double hour, minute, second;
    } cases[] = {
        {QTime(15, 30, 0), 465, 180, 0},
        {QTime(10, 8, 59), 304, 53.9, 354},
        {QTime(10, 9, 0), 304.5, 54, 0},
    };
    for (const auto &c : cases) {
        EXPECT_NEAR(OvAnalogClockPainter::hourAngle(c.time), c.hour, 1e-9) << c.time.toString().toStdString();
        EXPECT_NEAR(OvAnalogClockPainter::minuteAngle(c.time), c.minute, 1e-9);
        EXPECT_NEAR(OvAnalogClockPainter::secondAngle(c.time), c.second, 1e-9);
    }
}

TEST_F(ClockFace, HandTipsShowTheirColoursOnATransparentPicture)
{
    at(QDateTime(QDate(2026, 3, 4), QTime(15, 30, 0)));
    Look look = bare();
    look.hourHandColor = QColor(200, 10, 10);
    look.minuteHandColor = QColor(10, 200, 10);
    look.secondHandColor = QColor(10, 10, 200);
    const QImage picture = face(look);
    EXPECT_EQ(along(picture, 105, 100), QColor(200, 10, 10)) << "hour hand between 3 and 4";
    EXPECT_EQ(along(picture, 180, 200), QColor(10, 200, 10)) << "minute hand at six";
    EXPECT_EQ(along(picture, 0, 300), QColor(10, 10, 200)) << "second hand at twelve";
    EXPECT_EQ(picture.pixelColor(400, 400), QColor(Qt::black)) << "centre disc";
    EXPECT_EQ(qAlpha(along(picture, 285, 100).rgba()), 0) << "nothing at the hour hand's far side";
    EXPECT_EQ(qAlpha(along(picture, 105, 170).rgba()), 0) << "the hour hand ends at 160";
    EXPECT_EQ(qAlpha(picture.pixel(5, 5)), 0) << "a transparent background paints nothing";
}

TEST_F(ClockFace, TicksUseTheirPointColours)
{
    at(QDateTime(QDate(2026, 3, 4), QTime(0, 0, 0)));
    Look look = bare();
    const QImage picture = face(look);
    EXPECT_EQ(along(picture, 90, 335), look.minutePointColor) << "long tick at three";
    EXPECT_EQ(along(picture, 96, 370), look.secondPointColor) << "short tick at sixteen minutes";
    EXPECT_EQ(qAlpha(along(picture, 96, 335).rgba()), 0) << "short ticks end at 352";
}

TEST_F(ClockFace, LowerTextJoinsDateWeekDayAndLunarPartsByState)
{
    const QDate wednesday(2018, 3, 7);
    const struct
    {
        int state;
        QString text;
    } cases[] = {
        {11, QStringLiteral("3/7\n星期三 ")},
        {3, QStringLiteral("3/7\t星期三 ")},
        {2, QStringLiteral("\t星期三 ")},
        {1, QStringLiteral("3/7")},
        {0, QString()},
        {12, QStringLiteral("\n戊戌[狗]年正月二十")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(OvAnalogClockPainter::lowerText(wednesday, c.state), c.text) << c.state;
}

TEST_F(ClockFace, RecordFontChangesTheTextsButNotTheNumerals)
{
    at(QDateTime(QDate(2026, 3, 4), QTime(0, 0, 0)));
    Look small = bare();
    Look large = bare();
    large.font.setPointSize(90);
    EXPECT_EQ(face(small), face(large)) << "no texts: the font reaches nothing";
    small.fixedText = large.fixedText = QStringLiteral("北京");
    EXPECT_NE(face(small), face(large));
}

TEST_F(ClockFace, PreviewTicksOnlyWhileShown)
{
    SimulateClock clock;
    EXPECT_FALSE(clock.isTicking());
    clock.show();
    EXPECT_TRUE(clock.isTicking());
    clock.hide();
    EXPECT_FALSE(clock.isTicking());
}

struct ClockEditor : ClockFace
{
    template <class W>
    W *child(QWidget &form, const char *name)
    {
        W *found = form.findChild<W *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
};

TEST_F(ClockEditor, ShellGivesTheEditorAndItReadsAndGivesTheRecord)
{
    std::unique_ptr<QWidget> body(OvShellExtensions::shared().createContent(QStringLiteral("OvClockWidget"), nullptr));
    auto *editor = qobject_cast<OvClockWidget *>(body.get());
    ASSERT_NE(editor, nullptr);
    Look look;
    look.fixedText = QStringLiteral("上海");
    look.state = 3;
    look.hourHandColor = QColor(1, 2, 3, 128);
    editor->setParam(&look);
    EXPECT_EQ(child<QLineEdit>(*editor, "fixedText")->text(), QStringLiteral("上海"));
    EXPECT_TRUE(child<QAbstractButton>(*editor, "checkWeek")->isChecked());
    EXPECT_FALSE(child<QAbstractButton>(*editor, "checkMult")->isChecked());
    Look read;
    editor->getParam(&read);
    EXPECT_EQ(read.fixedText, look.fixedText);
    EXPECT_EQ(read.state, 3);
    EXPECT_EQ(read.hourHandColor, look.hourHandColor);
    EXPECT_EQ(read.font, look.font) << "loading the controls is no edit";
}

TEST_F(ClockEditor, ControlsEditTheRecord)
{
    OvClockWidget editor;
    child<QAbstractButton>(editor, "checkMult")->click();
    EXPECT_EQ(editor.clockInfo().state, 3);
    child<QAbstractButton>(editor, "checkLuar")->click();
    EXPECT_EQ(editor.clockInfo().state, 7);
    child<QAbstractButton>(editor, "bold")->click();
    EXPECT_TRUE(editor.clockInfo().font.bold());
    child<QLineEdit>(editor, "fixedText")->setText(QStringLiteral("东京"));
    EXPECT_EQ(editor.clockInfo().fixedText, QStringLiteral("东京"));
    auto *size = child<QComboBox>(editor, "fontSize");
    EXPECT_EQ(size->count(), 17);
    size->setCurrentText(QStringLiteral("24"));
    EXPECT_EQ(editor.clockInfo().font.pointSize(), 24);
    size->setCurrentText(QString());
    size->setCurrentText(QStringLiteral("x"));
    EXPECT_EQ(editor.clockInfo().font.pointSize(), 24) << "no number leaves the size";
    int position = 0;
    QString big = QStringLiteral("101");
    EXPECT_NE(size->validator()->validate(big, position), QValidator::Acceptable);
}

TEST_F(ClockEditor, ColourButtonsPickShowAlphaAndKeepACancelledColour)
{
    OvClockWidget editor;
    OvColourChoice::setChooser([](QColor &colour) {
        colour = QColor(10, 20, 30, 128);
        return true;
    });
    child<QAbstractButton>(editor, "hourHand")->click();
    EXPECT_EQ(editor.clockInfo().hourHandColor, QColor(10, 20, 30, 128));
    EXPECT_EQ(child<QWidget>(editor, "hourHand")->styleSheet(), QStringLiteral("background-color:rgba(10,20,30,128);"));
    child<QAbstractButton>(editor, "backColor")->click();
    EXPECT_EQ(child<OvUILIB::OvColorSelectBtn>(editor, "backColor")->color(), QColor(10, 20, 30, 128));

    OvColourChoice::setChooser([](QColor &colour) {
        colour = Qt::yellow;
        return false;
    });
    child<QAbstractButton>(editor, "secondHand")->click();
    EXPECT_EQ(editor.clockInfo().secondHandColor, QColor(0, 0, 255, 255));
    EXPECT_EQ(child<QWidget>(editor, "secondHand")->styleSheet(), QStringLiteral("background-color:rgba(0,0,255,255);"));
}

TEST_F(ClockEditor, EnglishInterfaceOffersNoLunarDate)
{
    OvLanguageManager *languages = OvLanguageManager::instance();
    languages->setLanguage(QStringLiteral("en"));
    {
        OvClockWidget editor;
        editor.show();
        EXPECT_FALSE(child<QWidget>(editor, "checkLuar")->isVisible());
        EXPECT_TRUE(child<QWidget>(editor, "checkWeek")->isVisible());
    }
    languages->setLanguage(QStringLiteral("zh_cn"));
    OvClockWidget editor;
    editor.show();
    EXPECT_TRUE(child<QWidget>(editor, "checkLuar")->isVisible());
}

TEST_F(ClockEditor, CheckButtonFramesHoverCheckedAndPlain)
{
    OvCheckButton button;
    EXPECT_EQ(button.frameColour(), QColor(Qt::black));
    button.setChecked(true);
    EXPECT_EQ(button.frameColour(), QColor(0, 160, 233));
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&button, &move);
    EXPECT_EQ(button.frameColour(), QColor(52, 58, 71));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&button, &leave);
    EXPECT_EQ(button.frameColour(), QColor(0, 160, 233));
}

TEST_F(ClockEditor, ColorButtonSwatchClicksAndTheDialogOnlyOnAcceptance)
{
    OvColorButton button;
    QSignalSpy clicks(&button, &OvColorButton::clicked);
    int dialogs = 0;
    bool accept = false;
    OvColourChoice::setChooser([&](QColor &colour) {
        ++dialogs;
        colour = Qt::red;
        return accept;
    });
    button.swatch()->click();
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(dialogs, 0);
    button.chooseButton()->click();
    EXPECT_EQ(clicks.count(), 1) << "a cancelled dialog emits nothing";
    EXPECT_EQ(button.color(), QColor(Qt::white));
    accept = true;
    button.chooseButton()->click();
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(button.color(), QColor(Qt::red));
}

} // namespace ClockTest
