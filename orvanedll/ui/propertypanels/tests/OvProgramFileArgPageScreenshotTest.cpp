// Pictures of the program-file page with every group unfolded for a video,
// a picture, a play list, an office document and a locked file, side by
// side, in Chinese and English at the two screen sizes, written to
// OV_SCREENSHOT_DIR when it is set (to be looked at); without it the test
// still lays the page out and checks that no field is squeezed, and that
// no text beside a check or radio mark is cut. The same cases run again in
// a child process on a private X display, where Tab also walks the bound
// page's fields in a real window.
#include "ProgramFileArgPageTestSupport.h"

#include "ui/mainwindow/OvSlider.h"
#include "ui/propertypanels/OvDurationEdit.h"

#include "widgets/OvToolButton.h"

#include "support/OvXvfbChildRun.h"

#include <QApplication>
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
            QWidget *viewport = ui().scrollAreaWidgetContents->parentWidget();
            EXPECT_LE(ui().scrollAreaWidgetContents->minimumSizeHint().width(), viewport->width())
                << "the page's rows fit its width, so it never scrolls sideways";
            EXPECT_GE(ui().lineEdit_XAxis->width(), 40) << "the position field is not squeezed";
            EXPECT_GE(ui().timeEdit_PlayPos->width(), 160);
            pages << stack->grab();
            for (OvUILIB::OvToolButton *marked : page->findChildren<OvUILIB::OvToolButton *>())
                if (marked->isCheckable() && !marked->text().isEmpty() && marked->isVisibleTo(page)) {
                    EXPECT_GE(marked->width(), 18 + marked->fontMetrics().horizontalAdvance(marked->text()))
                        << "the text beside the mark is whole: " << marked->objectName().toStdString();
                }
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

// On a real display: with every group unfolded, Tab from the first field
// reaches the fields the operator types into from top to bottom.
TEST_F(ArgPageScreenshotTest, DISABLED_TabWalksTheBoundPagesFieldsDownward)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    OvMediaItemBase *video = addMedia(QStringLiteral("clip"), MT_Video);
    ASSERT_TRUE(video);
    bind(place(video));
    for (OvUILIB::OvToolButton *fold : {ui().btn_FoldClip, ui().btn_FoldHsLA, ui().btn_FoldTimeCode})
        if (fold->isChecked())
            fold->click();
    stack->resize(384, 2000);
    turn();
    ui().lineEdit_XAxis->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([this] { return ui().lineEdit_XAxis->hasFocus(); }, 5000));
    QStringList order;
    int lastY = -1;
    for (int step = 0; step < 40; ++step) {
        QWidget *focused = QApplication::focusWidget();
        ASSERT_TRUE(focused);
        if (!order.isEmpty() && focused == ui().lineEdit_XAxis)
            break;
        if (qobject_cast<QLineEdit *>(focused) && focused->isVisibleTo(page)) {
            const int y = focused->mapTo(page, QPoint(0, 0)).y();
            order << focused->objectName();
            EXPECT_GE(y, lastY) << order.join(QLatin1Char(' ')).toStdString();
            lastY = y;
        }
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    EXPECT_GE(order.size(), 6) << order.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(order.mid(0, 4) == (QStringList{QStringLiteral("lineEdit_XAxis"), QStringLiteral("lineEdit_YAxis"),
                                                QStringLiteral("lineEdit_Width"), QStringLiteral("lineEdit_Height")}))
        << order.join(QLatin1Char(' ')).toStdString();
}

TEST(ArgPageOnX11, PicturesAndTabOnARealDisplay)
{
    const OvXvfbChildResult run =
        runChildOnXvfb(QStringLiteral("ArgPageScreenshotTest.*"), 1920, 1080, screenshotFolderEnvironment());
    ASSERT_TRUE(run.started) << qPrintable(run.output);
    EXPECT_TRUE(run.passed) << qPrintable(run.output);
}

} // namespace ProgramFileArgPageScreenshotCases
