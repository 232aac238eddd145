// The office settings dialogs: a sheet whose document is not loaded opens
// no dialog, and an item without settings here says so.
#include "library/OvOfficeSettingsDialogs.h"

#include "media/OvExcelMediaItem.h"

#include <gtest/gtest.h>

#include <QUuid>

TEST(OvOfficeSettingsDialogsTest, AnUnloadedSheetOpensNoDialog)
{
    OvExcelMediaItem sheet(QUuid::createUuid().toString(), "/no/such/sheet.xlsx", nullptr, nullptr);
    sheet.loadDocument();   // the document is missing: it never loads
    EXPECT_FALSE(OvOfficeSettingsDialogs::showSpreadsheetSettings(&sheet, nullptr));
    EXPECT_FALSE(OvOfficeSettingsDialogs::showSettings(nullptr, nullptr));
}
