// Pictures of the cover panel on the program-file page with its mask editor
// in polygon and in file mode, in Chinese and English at the page widths of
// the two screen sizes, written to OV_SCREENSHOT_DIR when it is set (to be
// looked at). Without it the test still checks that no text of the panel is
// cut and that its controls lie inside the frame; on a private X display,
// Tab walks every control of the panel.
#include "EffectFrameTestSupport.h"

#include "effects/panels/OvCoverEffectPanelBody.h"
#include "effects/panels/OvMaskEffectEditForm.h"
#include "effects/panels/OvMaskEffectEditWidget.h"
#include "effects/panels/OvMaskEffectRenderArea.h"

#include "support/OvXvfbChildRun.h"
#include "ui/OvComboBox.h"
#include "widgets/OvToolButton.h"

#include <QLineEdit>
#include <QSpinBox>
#include <QTranslator>

namespace CoverPanelScreenshotCases {

using namespace EffectFrameTest;

struct CoverShotTest : FrameTest
{
    // A new page in the language (its texts are taken when it is built)
    // showing a clip with the cover.
    OvCoverEffectPanelBody *coverPanelIn(const QString &code)
    {
        bind(nullptr);
        QCoreApplication::removeTranslator(&english);
        if (code == QLatin1String("en")) {
            const QString qm = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/Language/en/orvanedll.qm");
            EXPECT_TRUE(english.load(qm)) << qm.toStdString();
            QCoreApplication::installTranslator(&english);
        }
        stack = std::make_unique<QStackedWidget>();
        page = new OvProgramFileArgPage(stack.get());
        stack->addWidget(page);
        stack->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(stack.get()));
        stack->activateWindow();
        QApplication::setActiveWindow(stack.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(stack.get()));
        clip = clipWith(2);
        OvEffectPanelBase *frame = frameOf(2);
        return frame ? dynamic_cast<OvCoverEffectPanelBody *>(frame->body()) : nullptr;
    }
    void TearDown() override
    {
        QCoreApplication::removeTranslator(&english);
        FrameTest::TearDown();
    }
    // The frame at the page's width for the screen, the page as tall as its
    // contents so that nothing is scrolled away or squeezed.
    QImage shot(OvCoverEffectPanelBody *body, const QSize &screen)
    {
        const QSize pageSize(qMax(341, screen.width() / 5), screen.height() * 3 / 4);
        for (int pass = 0; pass < 2; ++pass) {
            stack->resize(pageSize.expandedTo({0, ui().scrollAreaWidgetContents->sizeHint().height() + 4}));
            turn();
        }
        expectWhole(body);
        OvEffectPanelBase *frame = frameOf(2);
        EXPECT_GE(frame->height(), body->maskEditor()->height()) << "the editor is not cut";
        return frame->grab().toImage();
    }
    static void expectWhole(OvCoverEffectPanelBody *body)
    {
        OvEffectPanelBase *frame = body->frame();
        for (QLabel *label : body->findChildren<QLabel *>()) {
            if (!label->isVisibleTo(body) || label->wordWrap())
                continue;
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
                << label->objectName().toStdString() << ": " << label->text().toStdString();
        }
        auto *reverse = body->reverseButton();
        EXPECT_GE(reverse->width(), reverse->fontMetrics().horizontalAdvance(reverse->text()) + 22)
            << "the reverse text beside its 16 pixel box";
        auto *choose = body->maskEditor()->form().button_selectMaskFile;
        EXPECT_GE(choose->width(), choose->fontMetrics().horizontalAdvance(choose->text())) << "the file button's text";
        for (QWidget *control : body->findChildren<QWidget *>()) {
            if (!control->isVisibleTo(body) || control->inherits("QLabel") || !control->focusPolicy())
                continue;
            const QRect at(control->mapTo(frame, QPoint(0, 0)), control->size());
            EXPECT_TRUE(frame->rect().contains(at)) << control->objectName().toStdString();
        }
    }
    QTranslator english;
    OvProgramFileItem *clip = nullptr;
};

TEST_F(CoverShotTest, ThePanelInPolygonAndFileModeInBothLanguagesAndSizes)
{
    for (const char *code : {"zh", "en"}) {
        OvCoverEffectPanelBody *body = coverPanelIn(QLatin1String(code));
        ASSERT_TRUE(body) << code;
        for (const int index : {int(OvCoverEffectPanelBody::CustomShapeIndex), int(OvCoverEffectPanelBody::CustomLayerIndex)}) {
            body->coverMode()->setCurrentIndex(index);
            turn();
            ASSERT_TRUE(body->maskEditor()->isVisible());
            for (const QSize &screen : {QSize(1024, 768), QSize(1920, 1080)}) {
                const QImage picture = shot(body, screen);
                const QString folder = qEnvironmentVariable("OV_SCREENSHOT_DIR");
                if (!folder.isEmpty())
                    picture.save(QStringLiteral("%1/coverpanel_%2_%3_%4x%5.png")
                                     .arg(folder, index == OvCoverEffectPanelBody::CustomShapeIndex
                                                      ? QStringLiteral("polygon") : QStringLiteral("file"),
                                          QLatin1String(code))
                                     .arg(screen.width())
                                     .arg(screen.height()));
            }
        }
        if (QLatin1String(code) == QLatin1String("en"))
            EXPECT_EQ(body->coverMode()->itemText(6), QStringLiteral("Heart")) << "the English texts are shown";
    }
}

// On a real display: Tab from the shape combo reaches every control of the
// panel in polygon and in file mode.
TEST_F(CoverShotTest, DISABLED_TabReachesEveryControlOfThePanel)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    OvCoverEffectPanelBody *body = coverPanelIn(QStringLiteral("zh"));
    ASSERT_TRUE(body);
    stack->resize(384, 1400);
    const auto &form = body->maskEditor()->form();
    const std::pair<int, QList<QWidget *>> modes[] = {
        {OvCoverEffectPanelBody::CustomShapeIndex,
         {body->coverMode(), body->reverseButton(), form.spinBox_pointNum, form.lineEdit_xAxis, form.lineEdit_yAxis}},
        {OvCoverEffectPanelBody::CustomLayerIndex,
         {body->coverMode(), body->reverseButton(), form.lineEdit_maskFilePath, form.button_selectMaskFile}}};
    for (const auto &[index, wanted] : modes) {
        body->coverMode()->setCurrentIndex(index);
        turn();
        body->coverMode()->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([body] { return body->coverMode()->hasFocus(); }, 5000)) << index;
        QSet<QWidget *> reached;
        for (int step = 0; step < 200 && reached.size() < wanted.size(); ++step) {
            QWidget *focused = QApplication::focusWidget();
            ASSERT_TRUE(focused);
            for (QWidget *control : wanted)
                if (focused == control || control->isAncestorOf(focused))
                    reached << control;
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        EXPECT_EQ(reached.size(), wanted.size()) << index;
    }
    // The combo answers the keyboard: Down chooses the next shape.
    body->coverMode()->setCurrentIndex(5);
    turn();
    body->coverMode()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([body] { return body->coverMode()->hasFocus(); }, 5000));
    QTest::keyClick(body->coverMode(), Qt::Key_Down);
    turn();
    EXPECT_EQ(clip->record().coverShape.kind, 7) << "the heart, after the star";
}

TEST(CoverPanelOnX11, PicturesAndTabOnARealDisplay)
{
    // The Tab case is disabled here: it must have run, and passed, there.
    const QString tabCase = QStringLiteral("[       OK ] CoverShotTest.DISABLED_TabReachesEveryControlOfThePanel");
    const auto run = runChildOnXvfb(QStringLiteral("CoverShotTest.*"), 1920, 1080, screenshotFolderEnvironment());
    EXPECT_TRUE(run.started && run.passed && run.output.contains(tabCase)) << qPrintable(run.output);
}

} // namespace CoverPanelScreenshotCases
