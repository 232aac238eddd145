// The clock page: the date styles by interface language, the two- and
// four-digit year formats written back, the date switched off, a format the
// language does not offer kept, the sizes, and the fields the page leaves.
#include "features/creation/OvClockSettingDlg.h"
#include "media/st_ClockMediaStru.h"

#include "ovconfig/OvConfiger.h"

#include <gtest/gtest.h>

#include <QComboBox>

namespace ClockSettingPageTest {

template <class T>
T *child(QWidget *page, const char *name)
{
    T *found = page->findChild<T *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

struct ClockPage : ::testing::Test
{
    void SetUp() override { saved = OvConfiger::instance()->stringValue(key); }
    void TearDown() override { OvConfiger::instance()->setConfigValue(key, saved); }
    static void useLanguage(const QString &code) { OvConfiger::instance()->setConfigValue(key, code); }

    static inline const QString key = QStringLiteral("Language");
    QString saved;
};

TEST_F(ClockPage, TheLanguageDecidesTheStylesAndTheLunarToggle)
{
    struct Case { const char *code; int index; int styles; bool lunar; };
    const Case cases[] = {{"zh_cn", 0, 3, true}, {"", 0, 3, true}, {"en", 1, 2, false}, {"en_us", 1, 2, false},
                          {"ru", 2, 2, true}, {"0", 0, 3, true}, {"1", 1, 2, false}};
    for (const Case &c : cases) {
        useLanguage(QLatin1String(c.code));
        EXPECT_EQ(OvClockSettingDlg::currentLanguage(), c.index) << c.code;
        OvClockSettingDlg page;
        auto *styles = child<QComboBox>(&page, "comboBox_dateFmt");
        EXPECT_EQ(styles->count(), c.styles) << c.code;
        EXPECT_EQ(child<QWidget>(&page, "checkBox_lunarDate")->isVisibleTo(&page), c.lunar) << c.code;
        EXPECT_EQ(styles->itemText(1), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    }
}

TEST_F(ClockPage, StoredFormatsSelectTheirStyleAndComeBackInTheirYearWidth)
{
    useLanguage(QStringLiteral("zh_cn"));
    struct Case { QString stored; int index; QString written; };
    const Case cases[] = {
        {QStringLiteral("dd/MM/yy"), 1, QStringLiteral("dd/MM/yy")},
        {QStringLiteral("yyyy-MM-dd"), 0, QStringLiteral("yyyy-MM-dd")},
        {QStringLiteral("yy-MM-dd"), 0, QStringLiteral("yy-MM-dd")},
        {st_ClockMediaStru()._fmtOfDate, 2, QStringLiteral("yyyy年MM月dd日")},
        {QString(), 2, QStringLiteral("yyyy年MM月dd日")},
    };
    for (const Case &c : cases) {
        st_ClockMediaStru clock;
        clock._fmtOfDate = c.stored;
        clock._bDate = true;
        OvClockSettingDlg page;
        page.setParam(&clock);
        EXPECT_EQ(child<QComboBox>(&page, "comboBox_dateFmt")->currentIndex(), c.index) << c.stored.toStdString();
        page.getParam(&clock);
        EXPECT_EQ(clock._fmtOfDate, c.written) << c.stored.toStdString();
    }
}

TEST_F(ClockPage, TheDateOffWritesNoFormat)
{
    useLanguage(QStringLiteral("zh_cn"));
    st_ClockMediaStru clock;
    OvClockSettingDlg page;
    page.setParam(&clock);
    child<QAbstractButton>(&page, "checkBox_date")->setChecked(false);
    page.getParam(&clock);
    EXPECT_TRUE(clock._fmtOfDate.isEmpty());
    EXPECT_FALSE(clock._bDate);
}

TEST_F(ClockPage, AChineseFormatOutsideChineseIsKept)
{
    useLanguage(QStringLiteral("en"));
    st_ClockMediaStru clock;
    const QString chinese = clock._fmtOfDate;
    ASSERT_TRUE(chinese.contains(QStringLiteral("年")));
    OvClockSettingDlg page;
    page.setParam(&clock);
    EXPECT_EQ(child<QComboBox>(&page, "comboBox_dateFmt")->currentIndex(), -1);
    page.getParam(&clock);
    EXPECT_EQ(clock._fmtOfDate, chinese);
}

TEST_F(ClockPage, SizesAreHeldToAHundredAndAFamilyKeepsTheSize)
{
    st_ClockMediaStru clock;
    clock.font = QFont(QStringLiteral("DejaVu Sans"), 36);
    OvClockSettingDlg page;
    page.setParam(&clock);
    auto *size = child<QComboBox>(&page, "cbFontSize");
    EXPECT_EQ(size->currentText(), QStringLiteral("36"));
    size->setEditText(QStringLiteral("300"));
    EXPECT_EQ(clock.font.pointSize(), 100);
    size->setEditText(QStringLiteral("0"));
    EXPECT_EQ(clock.font.pointSize(), 100);
    size->setEditText(QStringLiteral("45"));
    child<QComboBox>(&page, "fontComboBox")->setCurrentText(QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(clock.font.pointSize(), 45);
}

TEST_F(ClockPage, OkLeavesTheFieldsThePageDoesNotShow)
{
    useLanguage(QStringLiteral("zh_cn"));
    st_ClockMediaStru clock;
    clock._bAdvance = false;
    clock._iDayDiff = 3;
    clock._timeDiff = QTime(1, 2, 3);
    clock._bMultiLine = true;
    clock._iWidth = 777;
    clock._iHeight = 55;
    clock._fmtOfTime = QStringLiteral("hh:mm");
    clock._bHalfDay = true;
    clock._prefixStr = QStringLiteral(" 现在 ");
    clock._bWeek = true;
    const st_ClockMediaStru before = clock;
    OvClockSettingDlg page;
    page.setParam(&clock);
    page.getParam(&clock);
    EXPECT_EQ(clock._bAdvance, before._bAdvance);
    EXPECT_EQ(clock._iDayDiff, before._iDayDiff);
    EXPECT_EQ(clock._timeDiff, before._timeDiff);
    EXPECT_EQ(clock._bMultiLine, before._bMultiLine);
    EXPECT_EQ(clock._iWidth, before._iWidth);
    EXPECT_EQ(clock._iHeight, before._iHeight);
    EXPECT_EQ(clock._fmtOfTime, before._fmtOfTime);
    EXPECT_EQ(clock._bHalfDay, before._bHalfDay);
    EXPECT_EQ(clock._prefixStr, before._prefixStr);
    EXPECT_TRUE(clock._bWeek);
    OvClockSettingDlg unkept;
    unkept.setParam(nullptr);
    unkept.getParam(nullptr);
}

} // namespace ClockSettingPageTest
