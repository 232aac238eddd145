// The spreadsheet settings page: it shows the item's values, its edits reach
// the item through the setting command, and a background that is not a
// colour is refused.
#include "library/OvOfficeSettingsDialogs.h"

#include "media/OvExcelMediaItem.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QUuid>

TEST(OvOfficeSettingsDialogsTest, TheSheetPageShowsTheItemsValuesAndItsEditsReachTheItem)
{
    OvExcelMediaItem sheet(QUuid::createUuid().toString(), "/no/such/sheet.xlsx", nullptr, nullptr);
    OvSheetSettings start;
    start.pageSize = QSize(1280, 720);
    start.top = 12;
    sheet.applyClipSettings(start);
    sheet.setAutoPlay(true, 7000);

    OvSheetSettingsPage page(OvOfficeSettingsDialogs::spreadsheetValues(sheet));
    EXPECT_EQ(page.pageWidthBox()->value(), 1280);
    EXPECT_EQ(page.topBox()->value(), 12);
    EXPECT_TRUE(page.autoPlayBox()->isChecked());
    EXPECT_EQ(page.intervalBox()->value(), 7);
    EXPECT_EQ(page.modeBox()->currentIndex(), 0);

    page.modeBox()->setCurrentIndex(1);
    page.pageHeightBox()->setValue(600);
    page.leftBox()->setValue(20);
    page.gapBox()->setValue(80);
    page.backgroundEdit()->setText("#102030");
    page.invertedBox()->setChecked(true);
    page.autoPlayBox()->setChecked(false);
    page.intervalBox()->setValue(3);
    ASSERT_TRUE(page.onOk());
    ASSERT_TRUE(OvOfficeSettingsDialogs::applySpreadsheetPage(&sheet, page));

    const OvSheetSettings applied = sheet.sheetSettings();
    EXPECT_FALSE(applied.pageTurn);
    EXPECT_EQ(applied.pageSize, QSize(1280, 600));
    EXPECT_EQ(applied.left, 20);
    EXPECT_EQ(applied.gap, 80);
    EXPECT_EQ(applied.background, QColor("#102030"));
    EXPECT_TRUE(sheet.isInverted());
    EXPECT_FALSE(sheet.isAutoPlay());
    EXPECT_EQ(sheet.timeInterval(), 3000);
    EXPECT_EQ(QSize(sheet.record()->width, sheet.record()->height), QSize(1300, 612));
}

TEST(OvOfficeSettingsDialogsTest, ABackgroundThatIsNoColourIsRefusedAndAnUnloadedSheetOpensNoDialog)
{
    OvExcelMediaItem sheet(QUuid::createUuid().toString(), "/no/such/sheet.xlsx", nullptr, nullptr);
    OvSheetSettingsPage page(OvOfficeSettingsDialogs::spreadsheetValues(sheet));
    EXPECT_EQ(page.pageWidthBox()->value(), 1920) << "a page size not chosen shows the usual page";
    page.backgroundEdit()->setText("not a colour");
    EXPECT_FALSE(page.onOk());
    EXPECT_FALSE(OvOfficeSettingsDialogs::applySpreadsheetPage(&sheet, page));

    sheet.loadDocument();   // the document is missing: it never loads
    EXPECT_FALSE(OvOfficeSettingsDialogs::showSpreadsheetSettings(&sheet, nullptr));
    EXPECT_FALSE(OvOfficeSettingsDialogs::showSettings(nullptr, nullptr));
}
