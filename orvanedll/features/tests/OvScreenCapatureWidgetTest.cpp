// The screen capture's settings: what a new page shows, the region choice,
// the record it loads and gives back, and the capture that closes the dialog
// and hands the settings to the region picker.
#include "features/creation/OvScreenCapatureWidget.h"
#include "features/creation/OvScreenRegionPick.h"

#include "datapack/OvDataPack.h"
#include "dialogs/OvFrameDialog.h"
#include "widgets/OvToolButton.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace ScreenCapatureWidgetTest {

template <class Widget>
Widget *child(const QWidget &page, const char *name)
{
    auto *found = page.findChild<Widget *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

QStringList regionLabels(const QWidget &page)
{
    QStringList texts;
    for (const char *name : {"label_x", "label_y", "label_w", "label_h"})
        texts << child<QLabel>(page, name)->text();
    return texts;
}

QSize firstDisplay()
{
    return QGuiApplication::screens().first()->geometry().size();
}

TEST(ScreenCapatureWidget, ANewPageShowsTheDefaultsOfTheFirstDisplay)
{
    OvScreenCapatureWidget page;
    EXPECT_EQ(page.size(), QSize(344, 133));
    EXPECT_EQ(child<QLineEdit>(page, "lineEdit_Name")->text(), QStringLiteral("截屏1"));
    EXPECT_EQ(child<QLineEdit>(page, "lineEdit_Name")->maxLength(), 50);
    EXPECT_EQ(child<QComboBox>(page, "cmb_Screens")->currentIndex(), 0);
    EXPECT_TRUE(child<OvUILIB::OvToolButton>(page, "btn_Full")->isChecked());
    EXPECT_FALSE(child<QPushButton>(page, "btn_Capature")->isEnabled());
    const QSize display = firstDisplay();
    EXPECT_EQ(regionLabels(page), QStringList({"X:0", "Y:0", QStringLiteral("W:%1").arg(display.width()),
                                               QStringLiteral("H:%1").arg(display.height())}));

    QTest::mouseClick(child<OvUILIB::OvToolButton>(page, "btn_Part"), Qt::LeftButton);
    EXPECT_FALSE(child<OvUILIB::OvToolButton>(page, "btn_Full")->isChecked());
    EXPECT_TRUE(child<QPushButton>(page, "btn_Capature")->isEnabled());
    QTest::mouseClick(child<OvUILIB::OvToolButton>(page, "btn_Full"), Qt::LeftButton);
    EXPECT_FALSE(child<QPushButton>(page, "btn_Capature")->isEnabled());
}

TEST(ScreenCapatureWidget, TheDisplaysAreListedWithTheirSizeAndThePrimaryMark)
{
    OvScreenCapatureWidget page;
    auto *screens = child<QComboBox>(page, "cmb_Screens");
    ASSERT_EQ(screens->count(), QGuiApplication::screens().size());
    QScreen *first = QGuiApplication::screens().first();
    const QSize size = first->geometry().size();
    EXPECT_EQ(screens->itemText(0), QStringLiteral("1.%1(%2*%3%4)")
                                        .arg(first->name())
                                        .arg(size.width())
                                        .arg(size.height())
                                        .arg(first == QGuiApplication::primaryScreen() ? "-主屏" : ""));
    const st_ScreenShotMediaStru &record = page.mediaInfo();
    EXPECT_FALSE(record.name.contains(QStringLiteral("主屏")));
    if (!first->name().isEmpty())
        EXPECT_FALSE(record.name.contains(first->name()));
}

TEST(ScreenCapatureWidget, FullScreenStoresTheWholeDisplayAndABlankNameTheDefault)
{
    OvScreenCapatureWidget page;
    child<QLineEdit>(page, "lineEdit_Name")->setText(QStringLiteral("   "));
    st_ScreenShotMediaStru record;
    page.getParam(&record);
    EXPECT_EQ(record.name, QStringLiteral("截屏1"));
    EXPECT_TRUE(record.fullScreen);
    EXPECT_EQ(record.screenIndex, 0);
    OvDataPack pack;
    record.pack(pack);
    const QSize display = firstDisplay();
    EXPECT_EQ(pack.value(QStringLiteral("capatureRegion")).toString(),
              QStringLiteral("0,0,%1,%2").arg(display.width()).arg(display.height()));
    child<QLineEdit>(page, "lineEdit_Name")->setText(QStringLiteral("  舞台  "));
    EXPECT_EQ(page.mediaInfo().name, QStringLiteral("舞台"));
}

TEST(ScreenCapatureWidget, ARecordOfARegionLoadsItsCornersAndTheRegionChoice)
{
    OvScreenCapatureWidget page;
    st_ScreenShotMediaStru record;
    record.name = QStringLiteral("窗口");
    record.x1 = 100;
    record.y1 = 50;
    record.x2 = 500;
    record.y2 = 350;
    record.fullScreen = false;
    record.window = 77;
    page.setParam(&record);
    EXPECT_EQ(regionLabels(page), QStringList({"X:100", "Y:50", "W:400", "H:300"}));
    EXPECT_TRUE(child<OvUILIB::OvToolButton>(page, "btn_Part")->isChecked());
    EXPECT_TRUE(child<QPushButton>(page, "btn_Capature")->isEnabled());
    const st_ScreenShotMediaStru &back = page.mediaInfo();
    EXPECT_EQ(QList<int>({back.x1, back.y1, back.x2, back.y2}), QList<int>({100, 50, 500, 350}));
    EXPECT_EQ(back.name, QStringLiteral("窗口"));
    EXPECT_EQ(back.window, 77u) << "copied with the record";
}

TEST(ScreenCapatureWidget, RegionsAreNormalisedAndKeptOnTheDisplay)
{
    const struct {
        QRect region;
        QSize display;
        QRect kept;
    } table[] = {
        {{100, 50, 400, 300}, {1920, 1080}, {100, 50, 400, 300}},
        {QRect(QPoint(500, 350), QPoint(100, 50)), {1920, 1080}, QRect(QPoint(100, 50), QPoint(500, 350))},
        {{1800, 1000, 400, 300}, {1920, 1080}, {1800, 1000, 120, 80}},
        {{-50, -20, 100, 100}, {1920, 1080}, {0, 0, 50, 80}},
        {{3000, 10, 100, 100}, {1920, 1080}, {}},
        {{10, 10, 100, 100}, {}, {10, 10, 100, 100}},
    };
    for (const auto &row : table)
        EXPECT_EQ(OvScreenCapatureWidget::regionOnDisplay(row.region, row.display), row.kept)
            << row.region.x() << ',' << row.region.y() << ' ' << row.region.width() << 'x' << row.region.height();

    // A stored region larger than the display loads cut to it.
    OvScreenCapatureWidget page;
    st_ScreenShotMediaStru record;
    record.fullScreen = false;
    record.x1 = 10;
    record.y1 = 20;
    record.x2 = 100000;
    record.y2 = 100000;
    page.setMediaInfo(record);
    const QSize display = firstDisplay();
    EXPECT_EQ(page.editedRegion(), QRect(10, 20, display.width() - 10, display.height() - 20));
}

TEST(ScreenCapatureWidget, RegionTextsAsThePickerSendsThemAreNormalised)
{
    const struct {
        const char *text;
        QList<int> corners;
    } table[] = {
        {"10,20,330,200", {10, 20, 330, 200}},
        {"330,200,10,20", {10, 20, 330, 200}},
        {"1,2,3", {0, 0, 0, 0}},
        {"x,2,3,4", {0, 2, 3, 4}},
        {"0,0,99999999,10", {0, 0, 0, 0}},
    };
    for (const auto &row : table) {
        st_ScreenShotMediaStru record;
        record.setRegionText(QString::fromLatin1(row.text));
        EXPECT_EQ(QList<int>({record.x1, record.y1, record.x2, record.y2}), row.corners) << row.text;
    }
}

namespace {
OvScreenRegionRequest lastRequest;
int picks = 0;
QRect pickAnswer;
QRect recordPick(const OvScreenRegionRequest &request)
{
    lastRequest = request;
    ++picks;
    return pickAnswer;
}
} // namespace

TEST(ScreenCapatureWidget, CaptureClosesTheDialogAndTakesThePickersRegion)
{
    const OvScreenRegionPicker before = OvScreenRegionPick::installed();
    OvScreenRegionPick::install(&recordPick);
    picks = 0;
    pickAnswer = QRect(QPoint(300, 200), QPoint(40, 30));   // dragged up and left
    auto *page = new OvScreenCapatureWidget;
    OvFrameDialog frame(QStringLiteral("本地截屏"), page,
                        OvFrameDialog::StandardButtons(OvFrameDialog::Ok | OvFrameDialog::Cancel), nullptr);
    page->setEditTarget(1, QStringLiteral("{item}"));
    page->setFrameDialog(&frame);
    child<QLineEdit>(*page, "lineEdit_Name")->setText(QStringLiteral("舞台"));
    QTest::mouseClick(child<OvUILIB::OvToolButton>(*page, "btn_Part"), Qt::LeftButton);
    int result = -1;
    QTimer::singleShot(0, page, [page] { QTest::mouseClick(child<QPushButton>(*page, "btn_Capature"), Qt::LeftButton); });
    result = frame.exec();
    OvScreenRegionPick::install(before);
    EXPECT_EQ(result, OvFrameDialog::Cancel) << "the opener applies nothing";
    ASSERT_EQ(picks, 1);
    EXPECT_EQ(lastRequest.editMode, 1);
    EXPECT_EQ(lastRequest.editTarget, QStringLiteral("{item}"));
    EXPECT_EQ(lastRequest.name, QStringLiteral("舞台"));
    EXPECT_EQ(lastRequest.screenIndex, 0);
    EXPECT_FALSE(lastRequest.fullScreen);
    EXPECT_EQ(lastRequest.display, QGuiApplication::screens().first()->geometry());
    EXPECT_EQ(lastRequest.region, QRect(QPoint(0, 0), firstDisplay()));
    EXPECT_EQ(regionLabels(*page), QStringList({"X:40", "Y:30", "W:261", "H:171"}));
}

} // namespace ScreenCapatureWidgetTest
