// Pictures of the program-file page with every group unfolded for a video,
// a picture, a play list, an office document and a locked file, side by
// side, in Chinese and English at the two screen sizes, written to
// OV_SCREENSHOT_DIR when it is set (to be looked at); without it the test
// still lays the page out and checks that no field is squeezed.
#include "ProgramFileArgPageTestSupport.h"

#include "ui/mainwindow/OvSlider.h"
#include "ui/propertypanels/OvDurationEdit.h"

#include "widgets/OvToolButton.h"

#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QTranslator>

namespace ProgramFileArgPageScreenshotCases {

using namespace ProgramFileArgPageTest;

struct ArgPageScreenshotTest : ArgPageTest
{
    // The page bound to each file, unfolded and as tall as its contents,
    // beside one another on a canvas.
    QImage strip(const QList<OvProgramFileItem *> &shown, const QSize &screen)
    {
        const int width = qMax(341, screen.width() / 5);
        QList<QPixmap> pages;
        for (OvProgramFileItem *file : shown) {
            bind(file);
            for (OvUILIB::OvToolButton *fold : {ui().btn_FoldClip, ui().btn_FoldHsLA, ui().btn_FoldTimeCode})
                if (fold->isChecked())
                    fold->click();
            if (ui().btnBaseGroup->isChecked())
                ui().btnBaseGroup->click();
            stack->resize(width, screen.height() * 3 / 4);
            turn();
            const int tall = ui().scrollAreaWidgetContents->sizeHint().height() + 4;
            stack->resize(width, qMax(tall, screen.height() * 3 / 4));
            turn();
            EXPECT_GE(ui().lineEdit_XAxis->width(), 40) << "the position field is not squeezed";
            EXPECT_GE(ui().timeEdit_PlayPos->width(), 160);
            pages << stack->grab();
        }
        int height = 0;
        for (const QPixmap &picture : pages)
            height = qMax(height, picture.height());
        QImage canvas(QSize((width + 12) * pages.size(), height), QImage::Format_RGB32);
        canvas.fill(QColor(0x26, 0x26, 0x2a));
        QPainter painter(&canvas);
        for (int index = 0; index < pages.size(); ++index)
            painter.drawPixmap(index * (width + 12), 0, pages.at(index));
        return canvas;
    }
};

TEST_F(ArgPageScreenshotTest, EveryKindUnfoldedInBothLanguagesAndSizes)
{
    OvMediaItemBase *video = addMedia(QStringLiteral("开场视频"), MT_Video);
    OvMediaItemBase *still = addMedia(QStringLiteral("舞台背景图片素材的很长的名称"), MT_Picture);
    ASSERT_TRUE(video && still);
    const QString folder = qEnvironmentVariable("OV_SCREENSHOT_DIR");
    const QString translations = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/Language/en/");
    for (const char *language : {"zh", "en"}) {
        QTranslator library;
        const bool english = QLatin1String(language) == QLatin1String("en");
        if (english) {
            if (!library.load(translations + QStringLiteral("orvanedll.qm")))
                continue;
            QCoreApplication::installTranslator(&library);
        }
        // The form takes its texts when it is built.
        bind(nullptr);
        stack = std::make_unique<QStackedWidget>();
        page = new OvProgramFileArgPage(stack.get());
        stack->addWidget(page);
        stack->show();
        const QList<OvProgramFileItem *> shown{
            place(video, 0, [](st_ProgramFileInfoStru &r) {
                r.playMode = 2;
                r.playCount = 3;
                r.endMode = 0;
                r.enableTimeCut = true;
                r.endtime = 1500;
            }),
            place(still),
            place(nullptr, MT_PlayList),
            place(nullptr, MT_PowerPoint, [](st_ProgramFileInfoStru &r) { r.name = QStringLiteral("演示文稿"); }),
            place(video, 0, [](st_ProgramFileInfoStru &r) { r.locked = true; }),
        };
        for (const QSize &screen : {QSize(1024, 768), QSize(1920, 1080)}) {
            const QImage shot = strip(shown, screen);
            if (!folder.isEmpty())
                shot.save(QStringLiteral("%1/filepage_%2_%3x%4.png")
                              .arg(folder, QLatin1String(language))
                              .arg(screen.width())
                              .arg(screen.height()));
        }
        bind(nullptr);
        QCoreApplication::removeTranslator(&library);
    }
}

} // namespace ProgramFileArgPageScreenshotCases
