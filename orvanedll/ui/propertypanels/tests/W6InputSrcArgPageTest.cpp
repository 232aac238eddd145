// The W6 page on a W6 program of the real player core with the simulated
// W6 device: which selections it binds, the virtual item's rows, the crop
// shown by proportion and by pixels, position and size committed when a
// field is left, slider holds that write the device once, the lost-signal
// choice, the lock, rebinding to an item without effects, removal, and the
// layer buttons' menu commands.
#include "W6PageTestSupport.h"

#include "ui/mainwindow/OvSlider.h"

#include "commands/ProgramFileLock.h"
#include "support/OvMenuCommandMessages.h"
#include "support/OvSliderHandle.h"
#include "widgets/OvToolButton.h"

#include <QDoubleSpinBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

namespace W6InputSrcArgPageCases {

using namespace W6PageTest;

namespace {

struct W6Page : W6PageFixture
{
    QList<QFrame *> effectRows() const
    {
        return {page->frame_alpha, page->frame_cut, page->frame_cutUp, page->frame_cutDown, page->frame_cutLeft,
                page->frame_cutRight};
    }
    // Types into the field and leaves it with Enter.
    void typeInto(QLineEdit *field, const QString &text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        turn();
    }
    // Drags the slider from its left end to the fraction of its width in
    // steps, pressed with the left button; released unless told otherwise.
    // Presses the handle where it is and drags it to the fraction of the
    // slider's width in steps; released unless told otherwise.
    void drag(QSlider *slider, double to, int steps, bool release = true)
    {
        const QPoint start = OvTest::sliderHandleRect(slider).center();
        const int y = start.y();
        QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, start);
        for (int step = 1; step <= steps; ++step) {
            const QPoint at(int(start.x() + ((slider->width() - 2) * to - start.x()) * step / steps), y);
            QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(slider, &move);
        }
        if (release)
            QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, QPoint(int((slider->width() - 2) * to), y));
        turn();
    }
};

} // namespace

TEST_F(W6Page, BindsOnlyFilesOfAW6ProgramAndShowsTheirPlacement)
{
    OvProgramFileItem *window = placeWindow(program);
    OvProgramFileItem *plain = placeWindow(openProgram(false));
    ASSERT_TRUE(window && plain);
    EXPECT_FALSE(page->isEnabled()) << "nothing is bound before the first selection";
    select(window);
    EXPECT_EQ(page->boundItem(), window);
    EXPECT_TRUE(page->isEnabled());
    EXPECT_EQ(page->label_nameText->text(), QStringLiteral("机位一"));
    EXPECT_EQ(QStringList({page->lineEdit_X->text(), page->lineEdit_Y->text(), page->lineEdit_W->text(),
                           page->lineEdit_H->text()}),
              QStringList({"100", "50", "640", "360"}));
    EXPECT_EQ(page->slider_alpha->value(), 100);
    EXPECT_TRUE(page->radio_blackScreen->isChecked());
    for (OvProgramFileItem *other : {plain, static_cast<OvProgramFileItem *>(nullptr)}) {
        select(window);
        select(other);
        EXPECT_EQ(page->boundItem(), nullptr);
        EXPECT_FALSE(page->isEnabled());
        EXPECT_TRUE(page->label_nameText->text().isEmpty());
        EXPECT_TRUE(page->lineEdit_W->text().isEmpty());
        EXPECT_EQ(page->slider_alpha->value(), 0);
        for (int id : {1298, 1261, 1274, 1451})
            EXPECT_FALSE(OvMsgEngine::instance()->isSubscribed(page.get(), id)) << id;
    }
}

TEST_F(W6Page, AVirtualItemHasNoOpacityOrCropRows)
{
    OvProgramFileItem *screen = placeWindow(program, true, W6InputSrcArgPage::virtualKind);
    ASSERT_TRUE(screen);
    stack.show();
    select(screen);
    for (QFrame *row : effectRows())
        EXPECT_FALSE(row->isVisible()) << row->objectName().toStdString();
    for (QFrame *row : {page->frame_name, page->frame_layer, page->frame_sigLost, page->frame_pos, page->frame_size})
        EXPECT_TRUE(row->isVisible()) << row->objectName().toStdString();
    OvProgramFileItem *window = placeWindow(program);
    select(window);
    for (QFrame *row : effectRows())
        EXPECT_TRUE(row->isVisible()) << row->objectName().toStdString();
}

TEST_F(W6Page, TheCropIsShownByProportionOrByPixelsAndTheModeKeepsTheFraction)
{
    OvProgramFileItem *window = placeWindow(program);
    ASSERT_TRUE(window);
    addEffect(window, W6InputSrcArgPage::ClipEffect, {});
    select(window);
    page->spin_Top->setValue(25);
    turn();
    EXPECT_DOUBLE_EQ(paramOf(window, 26, "up").toDouble(), 0.25);
    EXPECT_EQ(page->slider_Top->value(), 25);
    EXPECT_EQ(page->spin_Top->decimals(), 4);

    page->radio_Pixel->click();
    turn();
    EXPECT_EQ(paramOf(window, 26, "mode").toInt(), 2);
    EXPECT_DOUBLE_EQ(paramOf(window, 26, "up").toDouble(), 0.25) << "the mode changes no fraction";
    EXPECT_TRUE(page->radio_Pixel->isChecked());
    EXPECT_EQ(page->slider_Top->value(), 270);
    EXPECT_DOUBLE_EQ(page->spin_Top->value(), 270);
    EXPECT_EQ(page->spin_Top->decimals(), 0);
    EXPECT_EQ(page->slider_Top->maximum(), kSourceHeight);
    EXPECT_EQ(page->slider_Left->maximum(), kSourceWidth);

    // 480 of 1920 pixels is a quarter of the width.
    page->spin_Left->setValue(480);
    turn();
    EXPECT_DOUBLE_EQ(paramOf(window, 26, "left").toDouble(), 0.25);
    page->btn_rstCut->click();
    turn();
    for (const char *side : {"up", "down", "left", "right"})
        EXPECT_DOUBLE_EQ(paramOf(window, 26, side).toDouble(), 0.0) << side;
    EXPECT_EQ(paramOf(window, 26, "mode").toInt(), 2) << "the reset keeps the mode";
}

TEST_F(W6Page, ClipParametersWithoutAModeAreShownByPixels)
{
    OvProgramFileItem *window = placeWindow(program, false);
    ASSERT_TRUE(window);
    addEffect(window, W6InputSrcArgPage::ClipEffect, {{QStringLiteral("up"), 0.5}});
    select(window);
    // The effect keeps the table's "mode" for a list without one: pixels.
    EXPECT_EQ(page->clipMode(), W6InputSrcArgPage::ByPixels);
    EXPECT_TRUE(page->radio_Pixel->isChecked());
    EXPECT_EQ(page->spin_Top->decimals(), 0);
    EXPECT_EQ(page->slider_Top->value(), 540);
}

TEST_F(W6Page, WithoutASourceSizeTheCropStaysInProportionAndNothingIsDividedByZero)
{
    OvProgramFileItem *window = placeWindow(program, false);
    ASSERT_TRUE(window);
    addEffect(window, W6InputSrcArgPage::ClipEffect,
              {{QStringLiteral("mode"), 2}, {QStringLiteral("up"), 0.1}, {QStringLiteral("left"), 0.0}});
    window->record().width = 0;
    window->record().height = 0;
    select(window);
    EXPECT_FALSE(page->radio_Pixel->isEnabled());
    EXPECT_TRUE(page->radio_Rate->isChecked());
    EXPECT_NEAR(page->spin_Top->value(), 10, 1e-4);
    page->spin_Left->setValue(20);
    turn();
    EXPECT_DOUBLE_EQ(paramOf(window, 26, "left").toDouble(), 0.2);
    EXPECT_EQ(paramOf(window, 26, "mode").toInt(), 2) << "the stored mode is kept";
}

TEST_F(W6Page, APositionOrSizeIsSentOnceWhenTheFieldIsLeftAndNeverAsZero)
{
    OvProgramFileItem *window = placeWindow(program);
    ASSERT_TRUE(window);
    stack.show();
    select(window);
    device.calls.clear();
    network.sent.clear();
    typeInto(page->lineEdit_W, QStringLiteral("1280"));
    EXPECT_EQ(relayed(510), 1) << "one command for the whole number";
    EXPECT_EQ(windowWrites(), 1);
    const PointRect moved = window->renderRect()->dstRect();
    EXPECT_FLOAT_EQ(moved.pt[0].x, 100);
    EXPECT_FLOAT_EQ(moved.pt[1].x - moved.pt[0].x, 1280);
    EXPECT_FLOAT_EQ(moved.pt[2].y - moved.pt[0].y, 360) << "the height stays";
    EXPECT_EQ(lastWindow().right, 1380);

    typeInto(page->lineEdit_X, QStringLiteral("300"));
    const PointRect shifted = window->renderRect()->dstRect();
    EXPECT_FLOAT_EQ(shifted.pt[0].x, 300);
    EXPECT_FLOAT_EQ(shifted.pt[1].x, 1580) << "all four corners move by the delta";
    EXPECT_EQ(relayed(510), 2);

    typeInto(page->lineEdit_H, QStringLiteral("0"));
    EXPECT_EQ(relayed(510), 2) << "no window of height 0";
    EXPECT_EQ(page->lineEdit_H->text(), QStringLiteral("360"));
    page->lineEdit_W->clear();
    QTest::keyClick(page->lineEdit_W, Qt::Key_Return);
    turn();
    EXPECT_EQ(relayed(510), 2) << "an emptied field sends nothing";
    EXPECT_EQ(page->lineEdit_W->text(), QStringLiteral("1280"));
    // Negative numbers cannot be typed; the range ends at 15000.
    QString text = QStringLiteral("-5");
    int at = 0;
    EXPECT_EQ(page->lineEdit_X->validator()->validate(text, at), QValidator::Invalid);
    text = QStringLiteral("15001");
    EXPECT_NE(page->lineEdit_W->validator()->validate(text, at), QValidator::Acceptable);
}

TEST_F(W6Page, ASliderDragWritesTheDeviceOnceAfterTheReleaseWithTheFinalValue)
{
    OvProgramFileItem *window = placeWindow(program);
    ASSERT_TRUE(window);
    stack.show();
    select(window);
    struct Case
    {
        QSlider *slider;
        int type;
    };
    for (const Case &c : {Case{page->slider_alpha, 25}, Case{page->slider_Top, 26}, Case{page->slider_Right, 26}}) {
        device.calls.clear();
        network.sent.clear();
        const int y = c.slider->height() / 2;
        drag(c.slider, 0.5, 20, false);
        EXPECT_TRUE(canvasHeld());
        EXPECT_EQ(windowWrites(), 0) << "held back while the slider is held";
        EXPECT_GT(relayed(522), 1) << "every step still runs its command";
        QTest::mouseRelease(c.slider, Qt::LeftButton, Qt::NoModifier, QPoint(c.slider->width() / 2, y));
        turn();
        EXPECT_FALSE(canvasHeld());
        EXPECT_EQ(windowWrites(), 1) << c.slider->objectName().toStdString();
        ASSERT_FALSE(network.sent.empty());
        EXPECT_EQ(network.sent.back().pack.firstChild().value(QStringLiteral("type")).toInt(), c.type)
            << "the release sends the released slider's effect";
    }
    // The last drag of the opacity: the device shows the final opacity.
    device.calls.clear();
    drag(page->slider_alpha, 0.3, 10);
    const int percent = page->slider_alpha->value();
    EXPECT_EQ(windowWrites(), 1);
    EXPECT_EQ(lastWindow().alpha, percent * 255 / 100);
    EXPECT_NEAR(paramOf(window, 25, "alpha").toDouble(), percent / 100.0, 1e-9);
}

TEST_F(W6Page, EndingAHoldAnyOtherWayLetsTheDeviceWritesThrough)
{
    OvProgramFileItem *window = placeWindow(program);
    ASSERT_TRUE(window);
    stack.show();
    select(window);
    struct Case
    {
        const char *how;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"page hidden", [&] { page->hide(); }},
        {"focus lost", [&] { QFocusEvent out(QEvent::FocusOut); QCoreApplication::sendEvent(page->slider_alpha, &out); }},
        {"grab lost", [&] { QEvent lost(QEvent::UngrabMouse); QCoreApplication::sendEvent(page->slider_alpha, &lost); }},
        {"page disabled", [&] { select(nullptr); }},
    };
    for (const Case &c : cases) {
        page->show();
        select(window);
        device.calls.clear();
        drag(page->slider_alpha, 0.4, 5, false);
        ASSERT_TRUE(canvasHeld()) << c.how;
        c.end();
        turn();
        EXPECT_FALSE(canvasHeld()) << c.how;
        EXPECT_FALSE(page->holdsSlider()) << c.how;
        device.calls.clear();
        // A change now reaches the device at once.
        OvMsgEngine::instance()->sendPointer(W6ProgramItem::MsgRectChanged, window->renderRect(), false);
        EXPECT_EQ(windowWrites(), 1) << c.how;
    }
}

TEST_F(W6Page, TheLostSignalChoiceIsStoredAnnouncedAndWritten)
{
    OvProgramFileItem *window = placeWindow(program);
    ASSERT_TRUE(window);
    stack.show();
    select(window);
    device.calls.clear();
    page->radio_stopLastFrame->click();
    turn();
    EXPECT_EQ(window->record().lostSigSrcState, 1);
    EXPECT_EQ(relayed(516), 1);
    EXPECT_TRUE(page->radio_stopLastFrame->isChecked());
    EXPECT_EQ(windowWrites(), 1);
    EXPECT_EQ(lastWindow().signal, 1);
    page->radio_blackScreen->click();
    turn();
    EXPECT_EQ(window->record().lostSigSrcState, 0);
    EXPECT_EQ(lastWindow().signal, 0);
}

TEST_F(W6Page, ALockedItemKeepsOnlyTheNameRowUsable)
{
    OvProgramFileItem *window = placeWindow(program);
    ASSERT_TRUE(window);
    stack.show();
    select(window);
    EXPECT_EQ(page->btn_Lock->toolTip(), QStringLiteral("锁定"));
    page->btn_Lock->click();
    turn();
    EXPECT_TRUE(window->isLocked());
    EXPECT_EQ(page->btn_Lock->toolTip(), QStringLiteral("解锁"));
    EXPECT_TRUE(page->frame_name->isEnabled());
    for (QFrame *row : {page->frame_layer, page->frame_sigLost, page->frame_pos, page->frame_size, page->frame_alpha,
                        page->frame_cut, page->frame_cutUp, page->frame_cutRight})
        EXPECT_FALSE(row->isEnabled()) << row->objectName().toStdString();
    page->btn_Lock->click();
    turn();
    EXPECT_FALSE(window->isLocked());
    for (QFrame *row : {page->frame_layer, page->frame_pos, page->frame_alpha, page->frame_cutRight})
        EXPECT_TRUE(row->isEnabled()) << row->objectName().toStdString();
}

TEST_F(W6Page, RebindingToAnItemWithoutEffectsSendsNoneOfThePreviousValues)
{
    OvProgramFileItem *first = placeWindow(program);
    OvProgramFileItem *bare = placeWindow(program, false);
    ASSERT_TRUE(first && bare);
    addEffect(first, W6InputSrcArgPage::HslaEffect, {{QStringLiteral("alpha"), 0.4}});
    select(first);
    ASSERT_FALSE(page->opacityParams().isEmpty());
    select(bare);
    EXPECT_TRUE(page->opacityParams().isEmpty());
    EXPECT_TRUE(page->clipParams().isEmpty());
    for (QFrame *row : effectRows())
        EXPECT_FALSE(row->isEnabled()) << row->objectName().toStdString();
    EXPECT_TRUE(page->frame_pos->isEnabled());
    network.sent.clear();
    page->spinBox_alpha->setValue(10);
    page->btn_rstCut->click();
    turn();
    EXPECT_EQ(relayed(522), 0);
}

TEST_F(W6Page, ARemovedItemIsDroppedWithEverySubscription)
{
    OvProgramFileItem *window = placeWindow(program);
    ASSERT_TRUE(window);
    select(window);
    ASSERT_TRUE(OvMsgEngine::instance()->isSubscribed(page.get(), 1274));
    window->layer()->removeFile(window);
    turn();
    EXPECT_EQ(page->boundItem(), nullptr);
    EXPECT_FALSE(page->isEnabled()) << "the page says it shows nothing";
    for (int id : {1298, 1261, 1274, 1451})
        EXPECT_FALSE(OvMsgEngine::instance()->isSubscribed(page.get(), id)) << id;
    EXPECT_TRUE(OvMsgEngine::instance()->isSubscribed(page.get(), 1004));
}

TEST_F(W6Page, TheLayerButtonsRunTheLayerMenuCommands)
{
    // Without the editing area in this program nobody takes the ids: they go
    // out on the bus, where the area would have run them.
    OvMenuCommandMessages sent;
    const QList<int> &ran = sent.ids;
    OvProgramFileItem *window = placeWindow(program);
    select(window);
    for (OvUILIB::OvToolButton *button :
         {page->btnMoveToTopLayer, page->btnMoveToButtonLayer, page->btnMoveUpLayer, page->btnMoveDownLayer})
        button->click();
    EXPECT_EQ(ran, QList<int>({1588, 1589, 1591, 1590}));
}

} // namespace W6InputSrcArgPageCases
