// Pictures of the five colour panels in their frames, in Chinese and English
// at the two screen sizes, written to OV_SCREENSHOT_DIR when it is set (to be
// looked at); without it the panels are still laid out and checked: no label
// or button text is cut, and Tab walks each panel's controls from top to
// bottom. The same cases run again on a private X display.
#include "ColorPanelsTestSupport.h"

#include "features/creation/OvPicColorDlg.h"

#include "support/OvXvfbChildRun.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QTranslator>

#include <gtest/gtest.h>

namespace ColorPanelsScreenshotCases {

using namespace ColorPanelsTest;

const QList<int> colourTypes{1, 10, 19, 28, 30};

// The controls Tab reaches inside the widget, in the order it reaches them.
QList<QWidget *> tabOrder(QWidget *root)
{
    QList<QWidget *> order;
    for (QWidget *next = root->nextInFocusChain(); next && next != root; next = next->nextInFocusChain())
        if (root->isAncestorOf(next) && (next->focusPolicy() & Qt::TabFocus) && next->isEnabled()
            && next->isVisibleTo(root))
            order << next;
    return order;
}

void checkTextsWhole(QWidget *frame)
{
    for (QLabel *label : frame->findChildren<QLabel *>())
        if (label->isVisibleTo(frame) && !label->text().isEmpty() && label->wordWrap() == false)
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
                << "label " << qPrintable(label->objectName()) << " " << qPrintable(label->text());
    for (QPushButton *button : frame->findChildren<QPushButton *>())
        if (button->isVisibleTo(frame) && !button->text().isEmpty())
            EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()) + (button->isCheckable() ? 18 : 0))
                << "button " << qPrintable(button->objectName()) << " " << qPrintable(button->text());
}

void checkTabWalksDown(QWidget *frame, int type)
{
    QWidget *body = static_cast<OvEffectPanelBase *>(frame)->body();
    const QList<QWidget *> order = tabOrder(body);
    EXPECT_GE(order.size(), type == 30 ? 2 : 4) << type;
    int lastRow = -1;
    for (QWidget *control : order) {
        QWidget *rowFrame = control;
        while (rowFrame->parentWidget() != body)
            rowFrame = rowFrame->parentWidget();
        const int row = rowFrame->y();
        EXPECT_GE(row, lastRow) << type << " " << qPrintable(control->objectName()) << " is reached after the rows below it";
        lastRow = row;
    }
}

// The five frames side by side on one canvas.
QImage framesPicture(const QSize &screen)
{
    const int width = qMax(341, screen.width() / 4);
    QList<QPixmap> pictures;
    for (int type : colourTypes) {
        OvEffectPanelBase frame(type);
        frame.setParams(OvEffectPanelBase::defaultEffectParams(type));
        // The page is never narrower than its widest panel needs.
        frame.resize(qMax(width, frame.minimumSizeHint().width()), frame.sizeHint().height());
        frame.show();
        QCoreApplication::processEvents();
        checkTextsWhole(&frame);
        checkTabWalksDown(&frame, type);
        pictures << frame.grab();
    }
    OvPicColorDlg picker;
    picker.resize(width, 120);
    pictures << picker.grab();
    int height = 0;
    int widest = width;
    for (const QPixmap &picture : pictures) {
        height += picture.height() + 8;
        widest = qMax(widest, picture.width());
    }
    QImage canvas(QSize(widest, height), QImage::Format_RGB32);
    canvas.fill(QColor(0x26, 0x26, 0x2a));
    QPainter painter(&canvas);
    int y = 0;
    for (const QPixmap &picture : pictures) {
        painter.drawPixmap(0, y, picture);
        y += picture.height() + 8;
    }
    return canvas;
}

TEST(ColorPanelsScreenshot, EveryColourPanelInBothLanguagesAndSizes)
{
    EffectRows rows;
    g_EffectStringList() = OvHostEffectTable::rows();
    const QString folder = qEnvironmentVariable("OV_SCREENSHOT_DIR");
    const QString translations = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/Language/en/");
    for (const char *language : {"zh", "en"}) {
        QTranslator library;
        if (QLatin1String(language) == QLatin1String("en")) {
            ASSERT_TRUE(library.load(translations + QStringLiteral("orvanedll.qm"))) << qPrintable(translations);
            QCoreApplication::installTranslator(&library);
        }
        for (const QSize &screen : {QSize(1024, 768), QSize(1920, 1080)}) {
            SCOPED_TRACE(testing::Message() << language << " " << screen.width());
            const QImage picture = framesPicture(screen);
            if (!folder.isEmpty())
                picture.save(QStringLiteral("%1/colour-panels-%2-%3x%4.png")
                                 .arg(folder, QLatin1String(language))
                                 .arg(screen.width())
                                 .arg(screen.height()));
        }
        QCoreApplication::removeTranslator(&library);
    }
}

TEST(ColorPanelsOnX11, PicturesAndTabOnARealDisplay)
{
    const OvXvfbChildResult run = runChildOnXvfb(QStringLiteral("ColorPanelsScreenshot.*"), 1920, 1080,
                                                 screenshotFolderEnvironment());
    ASSERT_TRUE(run.started) << qPrintable(run.output);
    EXPECT_TRUE(run.passed) << qPrintable(run.output);
}

} // namespace ColorPanelsScreenshotCases
