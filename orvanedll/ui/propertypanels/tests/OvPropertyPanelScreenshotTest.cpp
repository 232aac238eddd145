// Pictures of the setting panel with a pre-plan and its file list, and of
// both file menus, in Chinese and English at the two screen sizes, written
// to OV_SCREENSHOT_DIR when it is set (to be looked at); without it the test
// still lays the panel out at both sizes and checks that nothing is cut.
#include "PropertyPanelsTestSupport.h"

#include "ui/propertypanels/OvMediaInfoItem.h"
#include "ui/propertypanels/OvPrePlanInfoPage.h"
#include "ui/propertypanels/OvProgFileQuickSettingDlg.h"

#include "menus/OvDynamicMenu.h"
#include "msgbus/OvMsgEngine.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QTest>
#include <QTranslator>

namespace PropertyPanelScreenshotCases {

using namespace PropertyPanelsTest;

struct ScreenshotTest : PanelTest
{
    // The picture of the panel beside both menus, on a screen-sized canvas.
    QImage picture(const QSize &screen)
    {
        OvProgFileQuickSettingDlg panel;
        // The properties area is a fifth of the work page, never narrower than
        // the page's form.
        panel.resize(qMax(341, screen.width() / 5), screen.height() * 3 / 4);
        panel.show();
        OvMsgEngine::instance()->sendPointer(OvPrePlanInfoPage::ItemSelected, static_cast<void *>(cue), false);
        turn();
        OvPrePlanInfoPage *page = panel.prePlanPage();
        EXPECT_EQ(page->fileList()->count(), 3);
        QImage canvas(screen, QImage::Format_RGB32);
        canvas.fill(QColor(0x26, 0x26, 0x2a));
        QPainter painter(&canvas);
        painter.drawPixmap(0, 0, panel.grab());
        std::unique_ptr<OvDynamicMenu> fileMenu(page->buildFileMenu(page->fileRows()[0]));
        std::unique_ptr<OvDynamicMenu> endMenu(page->buildEndModeMenu(page->fileRows()[1]));
        int x = panel.width() + 20;
        for (OvDynamicMenu *menu : {fileMenu.get(), endMenu.get()}) {
            menu->refreshItems();
            menu->popup(QPoint(x, 40));
            turn();
            painter.drawPixmap(x, 40, menu->grab());
            x += menu->width() + 20;
            menu->hide();
        }
        if (QAction *jump = fileMenu->actionOf(OvMediaInfoItem::ChosenPrePlanMenu); jump && jump->menu()) {
            jump->menu()->popup(QPoint(x, 40));
            turn();
            painter.drawPixmap(x, 40, jump->menu()->grab());
            jump->menu()->hide();
        }
        EXPECT_GE(page->lineEdit_proPlanName->width(), 200) << "the name field is not squeezed";
        return canvas;
    }

    OvPrePlanMediaItem *cue = nullptr;
};

TEST_F(ScreenshotTest, ThePanelAndItsMenusInBothLanguagesAndSizes)
{
    OvMediaItemBase *video = addMedia(QStringLiteral("开场视频"), MT_Video);
    OvMediaItemBase *still = addMedia(QStringLiteral("舞台背景图片素材的很长的名称"), MT_Picture);
    prePlan(QStringLiteral("终场"), {});
    cue = prePlan(QStringLiteral("开场"), {{video, 0, 2}, {still, 4, 0, {}, true}, {video, 3, 1}});
    ASSERT_TRUE(cue);
    const QString folder = qEnvironmentVariable("OV_SCREENSHOT_DIR");
    const QString translations = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/Language/en/");
    for (const char *language : {"zh", "en"}) {
        QTranslator library;
        QTranslator toolkit;   // the menus' texts
        const bool english = QLatin1String(language) == QLatin1String("en");
        if (english) {
            if (!library.load(translations + QStringLiteral("orvanedll.qm"))
                || !toolkit.load(translations + QStringLiteral("ovuilib.qm")))
                continue;
            QCoreApplication::installTranslator(&library);
            QCoreApplication::installTranslator(&toolkit);
        }
        for (const QSize &screen : {QSize(1024, 768), QSize(1920, 1080)}) {
            const QImage shot = picture(screen);
            if (!folder.isEmpty())
                shot.save(QStringLiteral("%1/panel_%2_%3x%4.png")
                              .arg(folder, QLatin1String(language))
                              .arg(screen.width())
                              .arg(screen.height()));
        }
        QCoreApplication::removeTranslator(&toolkit);
        QCoreApplication::removeTranslator(&library);
    }
}

} // namespace PropertyPanelScreenshotCases
