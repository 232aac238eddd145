// The W6 page in a real window on a private Xvfb display, driven as the
// operator drives it: xdotool drags the opacity slider across its range
// (the simulated device takes one window write, after the release, with
// the final opacity), types a width and Enter (one command, one write),
// and hides the page in mid-drag (writes go through again). Tab reaches
// every field. Pictures of the page (plain and virtual item, locked and
// unlocked) and of the play-list view, in Chinese and English at both
// screen sizes, go to OV_SCREENSHOT_DIR when it is set. Without xdotool the
// cases are skipped.
#include "W6PageTestSupport.h"

#include "ui/mainwindow/OvSlider.h"
#include "ui/propertypanels/OvPlayListPropertyWidget.h"

#include "media/OvPlayListMediaItem.h"
#include "support/OvSliderHandle.h"
#include "support/OvXvfbChildRun.h"

#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>
#include <QTranslator>
#include <QTreeWidget>

namespace W6PageX11Cases {

using namespace W6PageTest;

namespace {

// Runs xdotool with the steps while this program goes on with its events.
void xdotool(const QStringList &steps)
{
    QProcess run;
    run.start(QStringLiteral("xdotool"), steps);
    for (int turn = 0; turn < 400 && run.state() != QProcess::NotRunning; ++turn)
        QTest::qWait(20);
    QTest::qWait(200);
}

QStringList pointerAt(const QPoint &at)
{
    return {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())};
}

// Pressing the slider's handle and moving the real pointer to the end of
// the range in steps; released when told.
QStringList dragSteps(QSlider *slider, double to, bool release)
{
    const QRect handle = OvTest::sliderHandleRect(slider);
    const QPoint from = slider->mapToGlobal(handle.center());
    const QPoint end = slider->mapToGlobal(QPoint(int(slider->width() * to), slider->height() / 2));
    QStringList steps = pointerAt(from) << QStringLiteral("mousedown") << QStringLiteral("1");
    for (int step = 1; step <= 20; ++step)
        steps << QStringLiteral("sleep") << QStringLiteral("0.02") << pointerAt(from + (end - from) * step / 20);
    if (release)
        steps << QStringLiteral("sleep") << QStringLiteral("0.1") << QStringLiteral("mouseup") << QStringLiteral("1");
    return steps;
}

struct PageOnX11 : W6PageFixture
{
    void SetUp() override
    {
        W6PageFixture::SetUp();
        if (!player)
            return;
        stack.setWindowFlags(Qt::FramelessWindowHint);
        stack.setGeometry(40, 40, 486, 640);
        stack.show();
        (void)QTest::qWaitForWindowExposed(&stack);
        stack.activateWindow();
        QTest::qWait(100);
    }
};

} // namespace

TEST(W6PageOnX11, TheOperatorsGesturesOnARealDisplay)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "needs xdotool";
    const OvXvfbChildResult run =
        runChildOnXvfb(QStringLiteral("PageOnX11.DISABLED_*"), 1920, 1080, screenshotFolderEnvironment());
    ASSERT_TRUE(run.started) << qPrintable(run.output);
    EXPECT_TRUE(run.passed) << qPrintable(run.output);
}

TEST_F(PageOnX11, DISABLED_DraggingTheOpacityWritesTheDeviceOnceWithTheFinalValue)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    OvProgramFileItem *window = placeWindow(program);
    ASSERT_TRUE(window);
    select(window);
    device.calls.clear();
    network.sent.clear();
    xdotool(dragSteps(page->slider_alpha, 0.0, true));
    EXPECT_LE(page->slider_alpha->value(), 5) << "dragged down to the start";
    const QStringList down = dragSteps(page->slider_alpha, 1.0, true);
    device.calls.clear();
    network.sent.clear();
    xdotool(down);
    QTest::qWait(200);
    EXPECT_FALSE(canvasHeld());
    EXPECT_GE(page->slider_alpha->value(), 95);
    EXPECT_GT(relayed(522), 2) << "each step ran its command";
    EXPECT_EQ(windowWrites(), 1) << "one write, after the release";
    EXPECT_EQ(lastWindow().alpha, page->slider_alpha->value() * 255 / 100);
}

TEST_F(PageOnX11, DISABLED_TypingAWidthAndEnterSendsOneCommandAndOneWrite)
{
    OvProgramFileItem *window = placeWindow(program);
    ASSERT_TRUE(window);
    select(window);
    device.calls.clear();
    network.sent.clear();
    const QPoint field = page->lineEdit_W->mapToGlobal(page->lineEdit_W->rect().center());
    xdotool(pointerAt(field) << QStringLiteral("click") << QStringLiteral("--repeat") << QStringLiteral("3")
                             << QStringLiteral("1"));
    page->lineEdit_W->selectAll();
    xdotool({QStringLiteral("type"), QStringLiteral("1280")});
    EXPECT_EQ(relayed(510), 0) << "nothing while typing";
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    EXPECT_EQ(relayed(510), 1);
    EXPECT_EQ(windowWrites(), 1);
    EXPECT_EQ(lastWindow().right - lastWindow().left, 1280);
}

TEST_F(PageOnX11, DISABLED_HidingThePageInMidDragLetsTheWritesThrough)
{
    OvProgramFileItem *window = placeWindow(program);
    ASSERT_TRUE(window);
    select(window);
    xdotool(dragSteps(page->slider_Top, 0.5, false));
    EXPECT_TRUE(canvasHeld());
    auto *other = new QWidget;
    stack.addWidget(other);
    stack.setCurrentWidget(other);
    QTest::qWait(100);
    EXPECT_FALSE(canvasHeld());
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    device.calls.clear();
    OvMsgEngine::instance()->sendPointer(W6ProgramItem::MsgRectChanged, window->renderRect(), false);
    EXPECT_EQ(windowWrites(), 1);
}

TEST_F(PageOnX11, DISABLED_TabReachesEveryField)
{
    OvProgramFileItem *window = placeWindow(program);
    ASSERT_TRUE(window);
    select(window);
    page->lineEdit_X->setFocus();
    QTest::qWait(50);
    QSet<QWidget *> reached;
    for (int press = 0; press < 40; ++press) {
        reached.insert(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    const QList<QWidget *> fields = {page->lineEdit_X,  page->lineEdit_Y,  page->lineEdit_W,    page->lineEdit_H,
                                     page->slider_alpha, page->spinBox_alpha, page->slider_Top, page->spin_Top,
                                     page->slider_Bottom, page->spin_Bottom, page->slider_Left, page->spin_Left,
                                     page->slider_Right,  page->spin_Right};
    for (QWidget *field : fields) {
        QWidget *focusable = field->focusProxy() ? field->focusProxy() : field;
        bool found = reached.contains(field);
        for (QWidget *child : field->findChildren<QWidget *>())
            found = found || reached.contains(child);
        EXPECT_TRUE(found || reached.contains(focusable)) << field->objectName().toStdString();
    }
}

TEST_F(PageOnX11, DISABLED_PicturesOfThePageAndThePlayListView)
{
    const QString folder = qEnvironmentVariable("OV_SCREENSHOT_DIR");
    OvProgramFileItem *window = placeWindow(program);
    OvProgramFileItem *screen = placeWindow(program, true, W6InputSrcArgPage::virtualKind);
    ASSERT_TRUE(window && screen);
    OvPlayListMediaItem *list = OvPlayListMediaItem::create(nullptr, createGuid(), QStringLiteral("晚会"), {});
    for (int times : {2, 1}) {
        st_PlayListParam::_PlayItemInfo entry;
        entry.resourceid = media->safeId();
        entry.playTimeType = times == 1;
        entry.times = times;
        entry.llPlayDuration = 3723000;
        list->addEntry(entry);
    }
    const QString translations = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/Language/en/");
    for (const char *language : {"zh", "en"}) {
        QTranslator english;
        if (QLatin1String(language) == QLatin1String("en")) {
            if (!english.load(translations + QStringLiteral("orvanedll.qm")))
                continue;
            QCoreApplication::installTranslator(&english);
        }
        for (const QSize &size : {QSize(1024, 768), QSize(1920, 1080)}) {
            // The properties area is a fifth of the work page, never
            // narrower than the page's form.
            stack.resize(qMax(341, size.width() / 5), size.height() * 3 / 4);
            int variant = 0;
            for (OvProgramFileItem *item : {window, screen}) {
                for (bool locked : {false, true}) {
                    // A fresh page, so its texts are those of the language.
                    W6InputSrcArgPage shown(&stack);
                    stack.addWidget(&shown);
                    stack.setCurrentWidget(&shown);
                    select(item);
                    if (locked != item->isLocked()) {
                        shown.btn_Lock->click();
                        turn();
                    }
                    QTest::qWait(50);
                    EXPECT_GE(shown.lineEdit_W->width(), 80);
                    QImage canvas(size, QImage::Format_RGB32);
                    canvas.fill(QColor(0x26, 0x26, 0x2a));
                    QPainter painter(&canvas);
                    painter.drawPixmap(0, 0, stack.grab());
                    OvPlayListPropertyWidget view;
                    view.setParam(list);
                    view.resize(400, 350);
                    view.show();
                    QTest::qWait(50);
                    painter.drawPixmap(stack.width() + 40, 40, view.grab());
                    view.hide();
                    painter.end();
                    if (!folder.isEmpty())
                        canvas.save(QStringLiteral("%1/w6page_%2_%3%4_%5x%6.png")
                                        .arg(folder, QLatin1String(language),
                                             item == screen ? QStringLiteral("virtual") : QStringLiteral("window"),
                                             locked ? QStringLiteral("_locked") : QString())
                                        .arg(size.width())
                                        .arg(size.height()));
                    if (item->isLocked())
                        shown.btn_Lock->click();
                    turn();
                    ++variant;
                }
            }
            EXPECT_EQ(variant, 4);
        }
        QCoreApplication::removeTranslator(&english);
    }
}

} // namespace W6PageX11Cases
