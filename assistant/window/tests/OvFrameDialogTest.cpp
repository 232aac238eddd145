// The assistant's framed dialog and message box offscreen: sizes around the
// body and of the holding window with its shadow, the button row, the
// result of a run closed without a button, the button colours, the body's
// hooks, and moving and resizing by the pointer.
#include "window/OvDialogContentBase.h"
#include "window/OvFrameDialog.h"
#include "window/OvRecordView.h"
#include "window/OvTipDlg.h"
#include "window/OvVideoSet.h"

#include "engine/TransSingle.h"
#include "invoker/InvokerHelper.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSet>
#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace FrameDialog {

// Runs `act` on the dialog's holding window once the run has started.
void duringRun(OvFrameDialog &dialog, const std::function<void(QDialog *)> &act)
{
    QTimer::singleShot(50, &dialog, [&dialog, act] {
        ASSERT_TRUE(dialog.holdingWindow());
        QTest::qWaitForWindowExposed(dialog.holdingWindow());
        act(dialog.holdingWindow());
    });
}

QAbstractButton *titleCloseMark(OvFrameDialog &dialog)
{
    return dialog.findChild<QAbstractButton *>(QStringLiteral("close"));
}

// The colour the button's painter fills its middle with.
QColor fillOf(QAbstractButton *button)
{
    const QImage image = button->grab().toImage();
    return image.pixelColor(image.width() / 2, 3);
}

class Body : public OvDialogContentBase
{
public:
    bool onOk() override
    {
        ++oks;
        return acceptOk;
    }
    void onCancel() override { ++cancels; }
    void getFixedSize(int &width, int &height) override
    {
        width = 300;
        height += 10;
    }
    int oks = 0;
    int cancels = 0;
    bool acceptOk = true;
};

TEST(OvFrameDialogTest, SizesAroundTheBodyAndTheHoldingWindow)
{
    auto *body = new OvDialogContentBase;
    body->resize(585, 343);
    OvFrameDialog dialog(QStringLiteral("参数设置"), body, OvFrameDialog::Ok | OvFrameDialog::Cancel, nullptr);
    dialog.setMargin(20, 18, 20, 11);
    EXPECT_EQ(dialog.size(), QSize(585 + 44, 343 + 116));
    QSize holding;
    QRect ok;
    QRect cancel;
    duringRun(dialog, [&](QDialog *window) {
        holding = window->size();
        ok = QRect(dialog.button(OvFrameDialog::Ok)->mapTo(&dialog, QPoint()), dialog.button(OvFrameDialog::Ok)->size());
        cancel = QRect(dialog.button(OvFrameDialog::Cancel)->mapTo(&dialog, QPoint()),
                       dialog.button(OvFrameDialog::Cancel)->size());
        titleCloseMark(dialog)->click();
    });
    EXPECT_EQ(dialog.exec(), OvFrameDialog::Cancel);
    EXPECT_EQ(holding, QSize(585 + 80, 343 + 152));
    EXPECT_EQ(ok.size(), QSize(64, 22));
    EXPECT_EQ(cancel.size(), QSize(64, 22));
    EXPECT_EQ(cancel.left() - ok.right() - 1, 10);
    // Centred across; in the 55 px row, centred over a bottom margin of 15 px.
    EXPECT_LE(qAbs(ok.left() - (dialog.width() - cancel.right() - 1)), 1);
    const int rowTop = dialog.height() - 2 - OvFrameDialog::kButtonRowHeight;
    EXPECT_EQ((dialog.height() - 2 - ok.bottom() - 1) - (ok.top() - rowTop), 15);

    OvFrameDialog log(QStringLiteral("日志面板"), new OvRecordView(QStringLiteral("ffmepg -y")), OvFrameDialog::Ok,
                      nullptr);
    EXPECT_EQ(log.size(), QSize(853, 631));
    duringRun(log, [&](QDialog *window) {
        holding = window->size();
        log.button(OvFrameDialog::Ok)->click();
    });
    EXPECT_EQ(log.exec(), OvFrameDialog::Ok);
    EXPECT_EQ(holding, QSize(889, 667));

    OvTipDlg box(OvTipDlg::Question, QStringLiteral("删除"), QStringLiteral("确定删除转码任务吗？"),
                 OvFrameDialog::Yes | OvFrameDialog::No);
    EXPECT_EQ(box.button(OvFrameDialog::Yes)->size(), QSize(48, 22));
    EXPECT_EQ(box.button(OvFrameDialog::No)->size(), QSize(48, 22));
    EXPECT_EQ(box.button(OvFrameDialog::Yes)->text(), QStringLiteral("是"));
    EXPECT_GE(box.width(), 150 + 92);
    EXPECT_GE(box.height(), 38 + 97);
}

TEST(OvFrameDialogTest, ARunClosedWithoutAButtonAnswersByItsButtons)
{
    using SB = OvFrameDialog::StandardButton;
    struct Case
    {
        OvFrameDialog::StandardButtons buttons;
        OvFrameDialog::StandardButtons visible;
        int answer;
    } cases[] = {
        {SB::Ok | SB::Cancel, SB::Ok, SB::Cancel}, // Cancel hidden still counts
        {SB::Ok, SB::Ok, SB::Ok},
        {SB::Yes | SB::No, SB::Yes | SB::No, SB::No},
        {SB::Ok | SB::Close, SB::Ok | SB::Close, SB::Close},
        {SB::Ok | SB::Save, SB::Ok | SB::Save, 0},
    };
    for (const Case &c : cases) {
        OvFrameDialog dialog(QStringLiteral("t"), new OvDialogContentBase, c.buttons, nullptr);
        dialog.updateButtonMask(c.visible);
        duringRun(dialog, [&](QDialog *) { titleCloseMark(dialog)->click(); });
        EXPECT_EQ(dialog.exec(), c.answer) << int(c.buttons);
    }
    // The keyboard's Escape is a close without a button too.
    OvTipDlg box(OvTipDlg::Question, QStringLiteral("关闭程序"), QStringLiteral("存在未完成任务，确定关闭？"),
                 SB::Ok | SB::Cancel);
    duringRun(box, [](QDialog *window) { QTest::keyClick(window, Qt::Key_Escape); });
    EXPECT_EQ(box.exec(), OvFrameDialog::Cancel);
}

TEST(OvFrameDialogTest, TheMajorButtonAndTheOthersHaveTheirColours)
{
    OvFrameDialog dialog(QStringLiteral("t"), new OvDialogContentBase, OvFrameDialog::Ok | OvFrameDialog::Cancel,
                         nullptr);
    QColor major;
    QColor other;
    QColor focused;
    duringRun(dialog, [&](QDialog *) {
        major = fillOf(dialog.button(OvFrameDialog::Ok));
        other = fillOf(dialog.button(OvFrameDialog::Cancel));
        dialog.button(OvFrameDialog::Cancel)->setFocus();
        focused = fillOf(dialog.button(OvFrameDialog::Cancel));
        dialog.button(OvFrameDialog::Ok)->click();
    });
    EXPECT_EQ(dialog.exec(), OvFrameDialog::Ok);
    EXPECT_EQ(major, QColor("#514464"));
    EXPECT_EQ(other, QColor("#080a1e"));
    EXPECT_EQ(focused, QColor("#413552"));

    // The message boxes are asked with no default: no major button.
    OvTipDlg box(OvTipDlg::Warning, QStringLiteral("启动失败"), QStringLiteral("FFMpeg启动失败"), OvFrameDialog::Ok);
    box.setDefaultButton(OvFrameDialog::NoButton, true);
    EXPECT_FALSE(box.defaultButton());
    EXPECT_EQ(fillOf(box.button(OvFrameDialog::Ok)), QColor("#080a1e"));
    EXPECT_EQ(box.icon(), OvTipDlg::Warning);
    EXPECT_FALSE(box.iconPixmap().isNull());
}

TEST(OvFrameDialogTest, TheBodyHearsItsButtonsAndSizesItself)
{
    auto *body = new Body;
    body->resize(100, 50);
    OvFrameDialog dialog(QStringLiteral("t"), body, OvFrameDialog::Ok | OvFrameDialog::Cancel, nullptr);
    EXPECT_EQ(body->size(), QSize(300, 60));
    EXPECT_EQ(body->frameDialog(), &dialog);
    body->acceptOk = false;
    duringRun(dialog, [&](QDialog *window) {
        dialog.button(OvFrameDialog::Ok)->click(); // refused: stays open
        EXPECT_TRUE(window->isVisible());
        body->acceptOk = true;
        titleCloseMark(dialog)->click(); // counts as Cancel for the body too
    });
    EXPECT_EQ(dialog.exec(), OvFrameDialog::Cancel);
    EXPECT_EQ(body->oks, 1);
    EXPECT_EQ(body->cancels, 1);
}

TEST(OvFrameDialogTest, TheTitleStripMovesAndAnEdgeResizesPastTheMinimum)
{
    OvFrameDialog dialog(QStringLiteral("t"), new OvDialogContentBase, OvFrameDialog::Ok, nullptr,
                         /*resizable=*/true);
    QRect moved;
    QRect resized;
    QRect start;
    duringRun(dialog, [&](QDialog *window) {
        window->move(300, 200);
        start = window->geometry();
        auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons, Qt::MouseButton button) {
            QMouseEvent event(type, at, dialog.mapToGlobal(at), button, buttons, Qt::NoModifier);
            QApplication::sendEvent(&dialog, &event);
        };
        auto drag = [&](QPoint from, QPoint by) {
            send(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
            const QPoint global = dialog.mapToGlobal(from);
            send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
            const QPoint to = global + by;
            QMouseEvent move(QEvent::MouseMove, dialog.mapFromGlobal(to), to, Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(&dialog, &move);
            send(QEvent::MouseButtonRelease, dialog.mapFromGlobal(to), Qt::NoButton, Qt::LeftButton);
        };
        // 35 px down lies in the central area's top margin, still the title strip.
        drag({200, 35}, {40, 30});
        moved = window->geometry();
        window->setMinimumWidth(window->width());
        // The left edge dragged inwards past the minimum width follows the pointer.
        drag({0, 150}, {100, 0});
        resized = window->geometry();
        dialog.button(OvFrameDialog::Ok)->click();
    });
    dialog.exec();
    EXPECT_EQ(moved, start.translated(40, 30));
    // The window keeps its minimum width, so it moves on with the pointer.
    EXPECT_EQ(resized.left(), moved.left() + 100);
    EXPECT_EQ(resized.width(), moved.width());
}

TEST(OvFrameDialogTest, ADialogCentredOverItsOwnerKeepsItsTitleOnScreen)
{
    QWidget owner;
    owner.setGeometry(0, 0, 600, 300); // near the screen's top, smaller than the dialog
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    OvFrameDialog log(QStringLiteral("日志面板"), new OvRecordView(QString()), OvFrameDialog::Ok, &owner);
    QRect frame;
    QRect screen;
    duringRun(log, [&](QDialog *window) {
        frame = QRect(log.mapToGlobal(QPoint()), log.size());
        screen = window->screen()->availableGeometry();
        log.button(OvFrameDialog::Ok)->click();
    });
    log.exec();
    EXPECT_GE(frame.top(), screen.top());
    EXPECT_GE(frame.left(), screen.left());
}

TEST(OvFrameDialogTest, TabReachesEveryControlOfTheParameterDialog)
{
    InvokerHelper::initOnLoad();
    auto *form = new OvVideoSet;
    form->setTask(QSharedPointer<TransSingle>::create());
    OvFrameDialog dialog(QStringLiteral("参数设置"), form, OvFrameDialog::Ok | OvFrameDialog::Cancel, nullptr);
    dialog.setMargin(20, 18, 20, 11);
    QStringList missed;
    int controls = 0;
    duringRun(dialog, [&](QDialog *window) {
        QSet<QWidget *> reached;
        QWidget *at = window;
        for (int i = 0; i < 300; ++i) {
            at = at->nextInFocusChain();
            if ((at->focusPolicy() & Qt::TabFocus) && at->isEnabled() && at->isVisibleTo(window))
                reached << at;
        }
        for (QWidget *control : window->findChildren<QWidget *>()) {
            const bool interactive = qobject_cast<QComboBox *>(control) || qobject_cast<QLineEdit *>(control)
                                     || qobject_cast<QAbstractButton *>(control);
            if (!interactive || !control->isEnabled() || !control->isVisibleTo(window)
                || control->focusPolicy() == Qt::NoFocus || qobject_cast<QComboBox *>(control->parentWidget()))
                continue;
            ++controls;
            if (!reached.contains(control))
                missed << control->objectName() + QLatin1Char('/') + control->metaObject()->className();
        }
        dialog.button(OvFrameDialog::Cancel)->click();
    });
    EXPECT_EQ(dialog.exec(), OvFrameDialog::Cancel);
    EXPECT_GE(controls, 10);
    EXPECT_TRUE(missed.isEmpty()) << missed.join(' ').toStdString();
}

TEST(OvFrameDialogTest, TheFrameIsPaintedByWhetherItsWindowIsActive)
{
    OvFrameDialog dialog(QStringLiteral("t"), new OvDialogContentBase, OvFrameDialog::Ok, nullptr);
    QColor active;
    QColor inactive;
    duringRun(dialog, [&](QDialog *window) {
        window->activateWindow();
        QTest::qWaitForWindowActive(window);
        active = dialog.grab().toImage().pixelColor(1, 100);
        QWidget other;
        other.show();
        other.activateWindow();
        QTest::qWaitForWindowActive(&other);
        inactive = dialog.grab().toImage().pixelColor(1, 100);
        dialog.button(OvFrameDialog::Ok)->click();
    });
    dialog.exec();
    EXPECT_EQ(active, QColor("#514464"));
    EXPECT_EQ(inactive, QColor("#2d2741"));
}

} // namespace FrameDialog

namespace FrameDialog {

TEST(OvFrameDialogTest, TheInputBoxAsksItsCheckAndKeepsTheEditor)
{
    // The first Ok is refused by the check, the second taken.
    int asked = 0;
    QTimer timer;
    timer.setInterval(50);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *box = widget->findChild<OvFrameDialog *>(); box && box->isVisible()) {
                box->findChild<QLineEdit *>()->setText(asked == 0 ? QStringLiteral("bad") : QStringLiteral("good"));
                box->button(OvFrameDialog::Ok)->click();
                return;
            }
    });
    timer.start();
    const QString typed = OvFrameDialog::getText(nullptr, QStringLiteral("名称"), QStringLiteral("名称："),
                                                 QStringLiteral("x"), [&](const QString &text) {
                                                     ++asked;
                                                     return text != QStringLiteral("good");
                                                 });
    timer.stop();
    EXPECT_EQ(typed, QStringLiteral("good"));
    EXPECT_EQ(asked, 2);

    OvFrameDialog dialog(QStringLiteral("t"), new OvDialogContentBase, OvFrameDialog::Ok, nullptr);
    EXPECT_FALSE(dialog.findChild<QWidget *>(QStringLiteral("notifyFrame"))->isVisibleTo(&dialog));
    dialog.setNeverNotifyVisible();
    EXPECT_TRUE(dialog.findChild<QWidget *>(QStringLiteral("notifyFrame"))->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.getNeverNotifyResult());
    // A placer of the caller's lays out the row.
    QList<QAbstractButton *> placed;
    dialog.setButtonPlacer([&](QWidget *, const QList<QAbstractButton *> &buttons) { placed = buttons; });
    duringRun(dialog, [&](QDialog *) { dialog.button(OvFrameDialog::Ok)->click(); });
    EXPECT_EQ(dialog.exec(), OvFrameDialog::Ok);
    EXPECT_EQ(placed, dialog.addedButtons());
}

} // namespace FrameDialog
