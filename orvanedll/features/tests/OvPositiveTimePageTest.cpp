// The timer page: lengths in seconds by unit, both layouts writing both
// kinds of fields, blank unit labels, the font size floor, stored dates on
// the wrong side of now kept with a warning, and edited ones held to the
// allowed side.
#include "features/creation/OvPositiveTime.h"
#include "media/st_CountDownMediaStru.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace PositiveTimePageTest {

template <class T>
T *child(QWidget *page, const char *name)
{
    T *found = page->findChild<T *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

bool shown(QWidget *page, const char *name)
{
    return child<QWidget>(page, name)->isVisibleTo(page);
}

TEST(PositiveTimePage, TheLengthIsCountedInSecondsOfItsUnit)
{
    struct Case { int count; int unit; qint64 seconds; };
    const Case cases[] = {{2, 3, 172800}, {5, 1, 300}, {7, 0, 7}, {3, 2, 10800}, {9999, 3, 863913600}, {0, 3, 0}};
    for (const Case &c : cases) {
        OvPositiveTime page(OvPositiveTime::CountDown);
        st_CountDownMediaStru timer;
        page.setParam(&timer);
        child<QSpinBox>(&page, "spinBox")->setValue(c.count);
        child<QComboBox>(&page, "comboBox")->setCurrentIndex(c.unit);
        page.getParam(&timer);
        EXPECT_EQ(timer._timingLength, c.seconds) << c.count << " x " << c.unit;
        EXPECT_EQ(timer._iNum, c.count);
        EXPECT_EQ(timer._iUnit, c.unit);
    }
}

TEST(PositiveTimePage, BothLayoutsWriteTheLengthAndTheDate)
{
    const QDateTime target = QDateTime::currentDateTime().addDays(3);
    for (bool relative : {true, false}) {
        OvPositiveTime page(OvPositiveTime::CountDown);
        st_CountDownMediaStru timer;
        timer._bRelative = relative;
        timer._strTargetDate = target;
        timer._iNum = 4;
        timer._iUnit = 2;
        const QDateTime begin = timer._strBeginDate;
        page.setParam(&timer);
        EXPECT_EQ(shown(&page, "frame_2"), !relative);
        EXPECT_EQ(shown(&page, "frame_3"), relative);
        child<QSpinBox>(&page, "spinBox")->setValue(2);
        child<QComboBox>(&page, "comboBox")->setCurrentIndex(3);
        page.getParam(&timer);
        EXPECT_EQ(timer._timingLength, 172800) << relative;
        EXPECT_EQ(timer._strTargetDate.toSecsSinceEpoch(), target.toSecsSinceEpoch()) << relative;
        EXPECT_EQ(timer._strBeginDate, begin) << "a count-down leaves the start alone";
        EXPECT_EQ(timer._bRelative, relative);
    }
}

TEST(PositiveTimePage, BlankUnitLabelsFallBackToTheUnitNames)
{
    OvPositiveTime page(OvPositiveTime::CountUp);
    st_CountDownMediaStru timer;
    page.setParam(&timer);
    child<QLineEdit>(&page, "lineEdit_Day")->setText(QString());
    child<QLineEdit>(&page, "lineEdit_Hour")->setText(QStringLiteral("   "));
    child<QLineEdit>(&page, "lineEdit_Minute")->setText(QStringLiteral(" m "));
    child<QLineEdit>(&page, "lineEdit_Second")->setText(QString());
    EXPECT_FALSE(shown(&page, "frame_4")) << "the labels are written in every style";
    page.getParam(&timer);
    EXPECT_EQ(timer._dayStr, QStringLiteral("天"));
    EXPECT_EQ(timer._hourStr, QStringLiteral("小时"));
    EXPECT_EQ(timer._minuStr, QStringLiteral(" m "));
    EXPECT_EQ(timer._secStr, QStringLiteral("秒"));
}

TEST(PositiveTimePage, TheFontSizeIsAtLeastTenAndTheOtherValuesRoundTrip)
{
    OvPositiveTime page(OvPositiveTime::CountDown);
    st_CountDownMediaStru timer;
    timer.requestedName = QStringLiteral("开场倒计时");
    timer._endMode = 1;
    timer._bMultiLine = false;
    timer._modeIndex = 2;
    timer._color = QColor(1, 2, 3);
    timer._bkgColor = QColor(4, 5, 6, 7);
    timer._prefixStr = QStringLiteral(" 距开场 ");
    timer._bDayShow = true;
    page.setParam(&timer);
    EXPECT_TRUE(child<QAbstractButton>(&page, "continueCheck")->isChecked());
    EXPECT_TRUE(child<QAbstractButton>(&page, "SingleLineCHK")->isChecked());
    EXPECT_TRUE(shown(&page, "frame_4"));
    EXPECT_EQ(child<QLabel>(&page, "label_4")->text(), QStringLiteral("到达时间："));
    for (const char *typed : {"5", "500"}) {
        child<QComboBox>(&page, "cbFontSize")->setEditText(QLatin1String(typed));
        st_CountDownMediaStru out = timer;
        page.getParam(&out);
        EXPECT_EQ(out.font.pointSize(), QByteArray(typed) == "5" ? 10 : 500) << typed;
        EXPECT_EQ(out.requestedName, QStringLiteral("开场倒计时"));
        EXPECT_EQ(out._endMode, 1);
        EXPECT_FALSE(out._bMultiLine);
        EXPECT_EQ(out._modeIndex, 2);
        EXPECT_EQ(out._color, QColor(1, 2, 3));
        EXPECT_EQ(out._bkgColor, QColor(4, 5, 6, 7));
        EXPECT_EQ(out._prefixStr, QStringLiteral(" 距开场 "));
        EXPECT_TRUE(out._bDayShow);
    }
}

TEST(PositiveTimePage, AStoredDateOnTheWrongSideOfNowIsKeptWithAWarning)
{
    struct Case { int mode; qint64 offsetDays; bool warned; };
    for (const Case &c : {Case{OvPositiveTime::CountDown, -2, true}, Case{OvPositiveTime::CountDown, 2, false},
                          Case{OvPositiveTime::CountUp, 2, true}, Case{OvPositiveTime::CountUp, -2, false}}) {
        OvPositiveTime page(OvPositiveTime::CountDown);
        page.setProperty("mode", c.mode);
        st_CountDownMediaStru timer;
        timer._bRelative = false;
        const QDateTime stored = QDateTime::currentDateTime().addDays(c.offsetDays);
        (c.mode == OvPositiveTime::CountDown ? timer._strTargetDate : timer._strBeginDate) = stored;
        page.setParam(&timer);
        EXPECT_EQ(page.mode(), c.mode);
        EXPECT_EQ(child<QWidget>(&page, "dateWarning")->isVisibleTo(&page), c.warned) << c.mode << c.offsetDays;
        st_CountDownMediaStru out = timer;
        page.getParam(&out);
        const QDateTime written = c.mode == OvPositiveTime::CountDown ? out._strTargetDate : out._strBeginDate;
        EXPECT_EQ(written.toSecsSinceEpoch(), stored.toSecsSinceEpoch()) << "OK keeps the stored value";
    }
}

TEST(PositiveTimePage, AnEditedDateIsHeldToTheAllowedSideOfNow)
{
    struct Case { int mode; qint64 offsetDays; bool replaced; };
    for (const Case &c : {Case{OvPositiveTime::CountDown, -1, true}, Case{OvPositiveTime::CountDown, 5, false},
                          Case{OvPositiveTime::CountUp, 1, true}, Case{OvPositiveTime::CountUp, -5, false}}) {
        OvPositiveTime page(c.mode);
        st_CountDownMediaStru timer;
        timer._bRelative = false;
        page.setParam(&timer);
        const QDateTime before = QDateTime::currentDateTime();
        const QDateTime typed = before.addDays(c.offsetDays);
        child<QDateTimeEdit>(&page, "dateTimeEdit")->setDateTime(typed);
        const QDateTime after = QDateTime::currentDateTime();
        page.getParam(&timer);
        const QDateTime written = c.mode == OvPositiveTime::CountDown ? timer._strTargetDate : timer._strBeginDate;
        if (c.replaced) {
            EXPECT_GE(written.toSecsSinceEpoch(), before.toSecsSinceEpoch() - 1) << c.mode << c.offsetDays;
            EXPECT_LE(written.toSecsSinceEpoch(), after.toSecsSinceEpoch() + 1) << c.mode << c.offsetDays;
        } else {
            EXPECT_EQ(written.toSecsSinceEpoch(), typed.toSecsSinceEpoch()) << c.mode << c.offsetDays;
        }
        EXPECT_FALSE(child<QWidget>(&page, "dateWarning")->isVisibleTo(&page));
    }
}

TEST(PositiveTimePage, ANullRecordChangesNothing)
{
    OvPositiveTime page(OvPositiveTime::CountUp);
    page.setParam(nullptr);
    page.getParam(nullptr);
    EXPECT_EQ(child<QLabel>(&page, "timeLength_label")->text(), QStringLiteral("正计时长："));
}

} // namespace PositiveTimePageTest
