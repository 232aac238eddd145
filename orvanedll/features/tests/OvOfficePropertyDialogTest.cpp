// The office settings page: it shows the item's values, hides what does not
// belong to the kind or the chosen mode, and hands back what the user chose;
// confirmed settings reach the item through its setting command.
#include "features/creation/OvOfficePropertyDialog.h"
#include "features/creation/OvOfficeSettingsDialog.h"
#include "media/OvPowerPointMediaItem.h"
#include "media/OvWordImageMediaItem.h"

#include "ovconfig/OvConfiger.h"
#include "support/OvDialogAutoAnswer.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QUuid>

namespace {

std::unique_ptr<OvPowerPointMediaItem> presentation(const QSize &resolution, bool imageMode)
{
    return std::make_unique<OvPowerPointMediaItem>(QUuid::createUuid().toString(), "/nonexistent/show.pptx",
                                                   resolution, OvPowerPointMediaItem::Settings{imageMode, -1},
                                                   nullptr, nullptr);
}

template <class T>
T *child(QWidget *page, const char *name)
{
    return page->findChild<T *>(QString::fromLatin1(name));
}

bool shown(QWidget *page, const char *name)
{
    QWidget *widget = child<QWidget>(page, name);
    return widget && widget->isVisibleTo(page);
}

} // namespace

TEST(OvOfficePropertyDialog, APresentationShowsItsValuesAndTheModeDecidesTheResolutionLines)
{
    auto show = presentation(QSize(1920, 1080), true);
    show->setAutoPlay(true, 7500);
    OvOfficePropertyDialog page(show.get());
    EXPECT_TRUE(page.autoPlayChecked());
    EXPECT_EQ(page.intervalMs(), 7000) << "the interval is shown in whole seconds";
    EXPECT_EQ(page.playMode(), 2);
    EXPECT_FALSE(shown(&page, "invertPane"));
    EXPECT_TRUE(shown(&page, "pptMode"));
    EXPECT_FALSE(shown(&page, "pixpane")) << "picture mode captures nothing";
    EXPECT_EQ(page.captureSize(), QSize(1920, 1080));
    EXPECT_EQ(child<QComboBox>(&page, "pix")->currentText(), "1920 x 1080");

    child<QRadioButton>(&page, "captureMode")->setChecked(true);
    EXPECT_EQ(page.playMode(), 1);
    EXPECT_TRUE(shown(&page, "pixpane"));
    EXPECT_FALSE(shown(&page, "frame_custom"));
    auto *pix = child<QComboBox>(&page, "pix");
    pix->setCurrentIndex(pix->count() - 1);
    EXPECT_TRUE(shown(&page, "frame_custom"));
    child<QSpinBox>(&page, "spinBoxW")->setValue(1000);
    child<QSpinBox>(&page, "spinBoxH")->setValue(500);
    EXPECT_EQ(page.captureSize(), QSize(1000, 500));
    child<QRadioButton>(&page, "imageMode")->setChecked(true);
    EXPECT_FALSE(shown(&page, "pixpane"));
    EXPECT_FALSE(shown(&page, "frame_custom"));
}

TEST(OvOfficePropertyDialog, AnUnlistedCaptureSizeOpensOnTheCustomLine)
{
    auto show = presentation(QSize(1000, 500), false);
    OvOfficePropertyDialog page(show.get());
    EXPECT_EQ(page.playMode(), 1);
    EXPECT_TRUE(shown(&page, "frame_custom"));
    EXPECT_EQ(page.captureSize(), QSize(1000, 500));
    EXPECT_EQ(child<QComboBox>(&page, "pix")->count(), 26);
}

TEST(OvOfficePropertyDialog, AWordItemShowsOnlyPagingAndInversion)
{
    OvWordImageMediaItem item(QUuid::createUuid().toString(), "/nonexistent/letter.docx", nullptr, nullptr);
    item.setInverted(true);
    OvOfficePropertyDialog page(&item);
    EXPECT_TRUE(page.invertChecked());
    EXPECT_TRUE(shown(&page, "invertPane"));
    EXPECT_EQ(child<QWidget>(&page, "pptMode"), nullptr);
    EXPECT_EQ(child<QWidget>(&page, "pixpane"), nullptr);
    EXPECT_EQ(page.height(), 80);
}

// The page against its description, one row a case: the interval shown in
// whole seconds (rounded down) and returned in milliseconds, the listed or
// custom capture size, the custom line only in animation mode, the mode
// buttons' width in English, and the Word page's height.
TEST(OvOfficePropertyDialog, TheTableOfShownAndReturnedValues)
{
    struct Case
    {
        const char *what;
        bool word;
        QSize capture;
        bool imageMode;
        int intervalMs;
        const char *language;
        int shownSeconds;
        const char *pixText;
        bool customShown;
        QSize returned;
        int buttonWidth;
    };
    const Case cases[] = {
        {"listed size", false, {1920, 1080}, false, 12500, "zh", 12, "1920 x 1080", false, {1920, 1080}, -1},
        {"custom size", false, {1000, 500}, false, 10000, "zh", 10, "自定义", true, {1000, 500}, -1},
        {"custom size in picture mode", false, {1000, 500}, true, 999, "zh", 0, "自定义", false, {1000, 500}, -1},
        {"English", false, {3840, 2160}, true, 4000, "en", 4, "3840 x 2160", false, {3840, 2160}, 120},
        {"word", true, {}, false, 12500, "zh", 12, "", false, {}, -1},
    };
    const QString before = OvConfiger::instance()->stringValue(QStringLiteral("Language"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        OvConfiger::instance()->setConfigValue(QStringLiteral("Language"), QLatin1String(c.language));
        std::unique_ptr<OvOfficeMedia> item;
        if (c.word)
            item = std::make_unique<OvWordImageMediaItem>(QUuid::createUuid().toString(), "/nonexistent/a.docx", nullptr,
                                                          nullptr);
        else
            item = presentation(c.capture, c.imageMode);
        item->setAutoPlay(false, c.intervalMs);
        OvOfficePropertyDialog page(item.get());
        // 0 s is below the box's range: it shows its least value.
        EXPECT_EQ(child<QSpinBox>(&page, "spaceTime")->value(), qMax(1, c.shownSeconds));
        EXPECT_EQ(page.intervalMs(), qMax(1, c.shownSeconds) * 1000);
        if (c.word) {
            EXPECT_EQ(page.height(), 80);
            EXPECT_TRUE(shown(&page, "invertPane"));
            continue;
        }
        EXPECT_EQ(page.size(), QSize(329, 223));
        EXPECT_EQ(child<QComboBox>(&page, "pix")->currentText(), QString::fromUtf8(c.pixText));
        EXPECT_EQ(shown(&page, "frame_custom"), c.customShown);
        EXPECT_EQ(page.captureSize(), c.returned);
        EXPECT_EQ(page.playMode(), c.imageMode ? 2 : 1);
        if (c.buttonWidth > 0) {
            EXPECT_EQ(child<QRadioButton>(&page, "captureMode")->maximumWidth(), c.buttonWidth);
            EXPECT_EQ(child<QRadioButton>(&page, "imageMode")->minimumWidth(), c.buttonWidth);
        } else {
            EXPECT_NE(child<QRadioButton>(&page, "captureMode")->maximumWidth(), 120);
        }
        EXPECT_EQ(child<QComboBox>(&page, "pix")->count(), 26);
        EXPECT_EQ(child<QSpinBox>(&page, "spinBoxW")->maximum(), 15360);
        EXPECT_EQ(child<QSpinBox>(&page, "spinBoxH")->minimum(), 100);
    }
    OvConfiger::instance()->setConfigValue(QStringLiteral("Language"), before);
}

TEST(OvOfficeSettingsDialog, OkAppliesTheChosenValuesAndCancelNothing)
{
    ASSERT_TRUE(OvOfficeSettingsPage::isInstalled()) << "the dialogs area installs the page when loaded";
    auto *dialog = dynamic_cast<OvOfficeSettingsDialog *>(OvOfficeSettingsPage::instance());
    ASSERT_NE(dialog, nullptr);
    auto show = presentation(QSize(1920, 1080), true);
    dialog->onBuilt = [](OvOfficePropertyDialog *page) {
        child<QCheckBox>(page, "autoPlay")->setChecked(true);
        child<QSpinBox>(page, "spaceTime")->setValue(4);
        child<QRadioButton>(page, "captureMode")->setChecked(true);
        auto *pix = child<QComboBox>(page, "pix");
        pix->setCurrentIndex(pix->findText("1280 x 720"));
    };
    OvDialogAutoAnswer answer;
    answer.clickButton(QStringLiteral("取消"));
    EXPECT_FALSE(show->showSettings(nullptr));
    EXPECT_FALSE(show->isAutoPlay());

    answer.clickButton(QStringLiteral("确认"));
    EXPECT_TRUE(show->showSettings(nullptr));
    dialog->onBuilt = nullptr;
    EXPECT_EQ(answer.answered(), 2);
    EXPECT_EQ(answer.timedOut(), 0);
    EXPECT_TRUE(show->isAutoPlay());
    EXPECT_EQ(show->timeInterval(), 4000);
    EXPECT_EQ(show->wantedMode(), int(OvPowerPointMediaItem::CaptureMode));
    EXPECT_EQ(show->captureResolution(), QSize(1280, 720));
}
