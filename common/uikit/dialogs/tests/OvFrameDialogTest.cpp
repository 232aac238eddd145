#include "OvShadowPolicyScope.h"
#include "dialogs/OvCompositor.h"
#include "dialogs/OvDialogContentBase.h"
#include "dialogs/OvFrameDialog.h"

#include "support/OvDialogAutoAnswer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using FD = OvFrameDialog;

OvFrameDialog *frameIn(QWidget *dialog)
{
    return dialog->findChild<OvFrameDialog *>();
}

// The row's button texts in the order the row shows them.
QStringList rowTexts(OvFrameDialog *frame)
{
    QStringList texts;
    QLayout *layout = frame->findChild<QFrame *>(QStringLiteral("buttonGroup"))->layout();
    for (int i = 0; layout && i < layout->count(); ++i)
        if (auto *b = qobject_cast<QAbstractButton *>(layout->itemAt(i)->widget()))
            if (b->isVisibleTo(frame))
                texts << b->text();
    return texts;
}

enum class Action { ClickOk, ClickCancel, ClickNo, ClickClose, Escape, Reject, Accept, Done7, Done0 };

void act(QWidget *dialog, Action action)
{
    OvFrameDialog *frame = frameIn(dialog);
    switch (action) {
    case Action::ClickOk: OvDialogAutoAnswer::click(dialog, QStringLiteral("确认")); break;
    case Action::ClickCancel: OvDialogAutoAnswer::click(dialog, QStringLiteral("取消")); break;
    case Action::ClickNo: OvDialogAutoAnswer::click(dialog, QStringLiteral("否")); break;
    case Action::ClickClose: OvDialogAutoAnswer::click(dialog, QStringLiteral("close")); break;
    case Action::Escape: OvDialogAutoAnswer::sendKey(dialog, Qt::Key_Escape); break;
    case Action::Reject: frame->reject(); break;
    case Action::Accept: frame->accept(); break;
    case Action::Done7: frame->done(7); break;
    case Action::Done0: frame->done(0); break;
    }
}

struct ResultCase
{
    const char *name;
    int buttons;
    Action action;
    int expected;
    QStringList texts;
};

void PrintTo(const ResultCase &c, std::ostream *os)
{
    *os << c.name;
}

class ButtonSets : public ::testing::TestWithParam<ResultCase>
{};

TEST_P(ButtonSets, RowTextsAndResult)
{
    const ResultCase &c = GetParam();
    OvFrameDialog frame;
    frame.setWindowTitle(QStringLiteral("测试"));
    frame.addButtons(FD::StandardButtons(c.buttons));
    OvDialogAutoAnswer answer;
    QStringList shown;
    answer.run([&](QWidget *dialog) {
        shown = rowTexts(frameIn(dialog));
        act(dialog, c.action);
    });
    EXPECT_EQ(frame.exec(), c.expected);
    EXPECT_EQ(answer.timedOut(), 0);
    EXPECT_EQ(shown, c.texts);
    EXPECT_EQ(frame.parentWidget(), nullptr); // detached from the wrapper again
}

const QStringList okCancel = {"确认", "取消"};
const QStringList yesNo = {"是", "否"};
const QStringList yesNoCancel = {"是", "否", "取消"};

INSTANTIATE_TEST_SUITE_P(
    Frame, ButtonSets,
    ::testing::Values(
        ResultCase{"OkCancel_ok", FD::Ok | FD::Cancel, Action::ClickOk, FD::Ok, okCancel},
        ResultCase{"OkCancel_cancel", FD::Ok | FD::Cancel, Action::ClickCancel, FD::Cancel, okCancel},
        ResultCase{"OkCancel_close", FD::Ok | FD::Cancel, Action::ClickClose, FD::Cancel, okCancel},
        ResultCase{"OkCancel_escape", FD::Ok | FD::Cancel, Action::Escape, FD::Cancel, okCancel},
        ResultCase{"OkCancel_reject", FD::Ok | FD::Cancel, Action::Reject, FD::Cancel, okCancel},
        ResultCase{"OkCancel_accept", FD::Ok | FD::Cancel, Action::Accept, 1, okCancel},
        ResultCase{"OkCancel_done7", FD::Ok | FD::Cancel, Action::Done7, 7, okCancel},
        ResultCase{"OkCancel_done0", FD::Ok | FD::Cancel, Action::Done0, FD::Cancel, okCancel},
        ResultCase{"Ok_close", FD::Ok, Action::ClickClose, FD::Ok, {"确认"}},
        ResultCase{"Ok_escape", FD::Ok, Action::Escape, FD::Ok, {"确认"}},
        ResultCase{"YesNo_close", FD::Yes | FD::No, Action::ClickClose, FD::No, yesNo},
        ResultCase{"YesNo_escape", FD::Yes | FD::No, Action::Escape, FD::No, yesNo},
        ResultCase{"YesNo_no", FD::Yes | FD::No, Action::ClickNo, FD::No, yesNo},
        ResultCase{"YesNoCancel_close", FD::Yes | FD::No | FD::Cancel, Action::ClickClose, FD::Cancel,
                   yesNoCancel},
        ResultCase{"YesNoCancel_no", FD::Yes | FD::No | FD::Cancel, Action::ClickNo, FD::No, yesNoCancel},
        ResultCase{"Roles_order", FD::Save | FD::Discard | FD::Cancel | FD::Apply | FD::Help,
                   Action::ClickClose, FD::Cancel, {"应用", "保存", "放弃", "取消", "帮助"}},
        ResultCase{"NoButtons_close", 0, Action::ClickClose, 0, {}}));

TEST(OvFrameDialog, ButtonSizesAndProperties)
{
    OvFrameDialog frame;
    QAbstractButton *yes = frame.button(FD::Yes);
    QAbstractButton *no = frame.button(FD::No);
    QAbstractButton *ok = frame.button(FD::Ok);
    EXPECT_EQ(yes->size(), QSize(48, 26));
    EXPECT_EQ(no->size(), QSize(48, 26));
    EXPECT_EQ(ok->size(), QSize(60, 26));
    EXPECT_EQ(ok->property("_button_role_").toInt(), FD::AcceptRole);
    EXPECT_EQ(ok->property("_standard_button_").toInt(), FD::Ok);
    EXPECT_EQ(FD::buttonRole(no), FD::NoRole);
    EXPECT_EQ(frame.button(FD::Ok), ok); // made once
    EXPECT_EQ(frame.button(FD::NoButton), nullptr);
    EXPECT_TRUE(frame.rowButtons().isEmpty()); // button() does not add to the row
    frame.addButton(FD::Ok);
    frame.addButton(FD::Ok);
    EXPECT_EQ(frame.rowButtons().size(), 2);
    // A value outside the table: empty text, role 0.
    QAbstractButton *odd = frame.button(FD::StandardButton(0x2));
    EXPECT_TRUE(odd->text().isEmpty());
    EXPECT_EQ(FD::buttonRole(odd), FD::ApplyRole);
}

TEST(OvFrameDialog, UpdateButtonMaskHidesAndChangesTheDismissal)
{
    OvFrameDialog frame;
    frame.addButtons(FD::Ok | FD::Cancel);
    frame.updateButtonMask(FD::Ok);
    EXPECT_TRUE(frame.button(FD::Cancel)->isHidden());
    OvDialogAutoAnswer answer;
    QStringList shown;
    answer.run([&](QWidget *dialog) {
        shown = rowTexts(frameIn(dialog));
        act(dialog, Action::ClickClose);
    });
    EXPECT_EQ(frame.exec(), FD::Ok);
    EXPECT_EQ(shown, QStringList({"确认"}));
}

TEST(OvFrameDialog, GuardianStopsEveryClickButNotEscape)
{
    OvFrameDialog frame;
    frame.addButtons(FD::Ok | FD::Cancel);
    QList<int> seen;
    frame.setGuardian([&](QAbstractButton *b) {
        seen << FD::standardButton(b);
        return true;
    });
    OvDialogAutoAnswer answer;
    bool stayedOpen = false;
    answer.run([&](QWidget *dialog) {
        act(dialog, Action::ClickOk);
        act(dialog, Action::ClickCancel);
        act(dialog, Action::ClickClose);
        QApplication::processEvents();
        stayedOpen = dialog->isVisible();
        act(dialog, Action::Escape);
    });
    EXPECT_EQ(frame.exec(), FD::Cancel);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(seen, QList<int>({FD::Ok, FD::Cancel, 0}));
}

TEST(OvFrameDialog, StandardGuardianSeesTheDismissalValueForClose)
{
    OvFrameDialog frame;
    frame.addButtons(FD::Yes | FD::No);
    QList<int> seen;
    frame.setStandardGuardian([&](FD::StandardButton b) {
        seen << b;
        return false;
    });
    OvDialogAutoAnswer answer;
    answer.clickButton(QStringLiteral("close"));
    EXPECT_EQ(frame.exec(), FD::No);
    EXPECT_EQ(seen, QList<int>({FD::No}));
}

TEST(OvFrameDialog, CallersButtonEndsTheRunLikeADismissal)
{
    OvFrameDialog frame;
    frame.addButtons(FD::Ok | FD::Cancel);
    auto *own = new QPushButton(QStringLiteral("导出"));
    frame.addButton(own, FD::ApplyRole);
    EXPECT_EQ(FD::standardButton(own), FD::NoButton);
    OvDialogAutoAnswer answer;
    QStringList shown;
    answer.run([&](QWidget *dialog) {
        shown = rowTexts(frameIn(dialog));
        OvDialogAutoAnswer::click(dialog, QStringLiteral("导出"));
    });
    EXPECT_EQ(frame.exec(), FD::Cancel);
    EXPECT_EQ(shown, QStringList({"导出", "确认", "取消"}));
}

TEST(OvFrameDialog, DefaultButton)
{
    OvFrameDialog frame;
    frame.addButtons(FD::Ok | FD::Cancel);
    frame.setDefaultButton(FD::NoButton);
    EXPECT_EQ(frame.highlightedButton(), frame.button(FD::Ok)); // first added
    EXPECT_TRUE(static_cast<QPushButton *>(frame.button(FD::Ok))->isDefault());
    frame.setDefaultButton(FD::Cancel);
    EXPECT_EQ(frame.highlightedButton(), frame.button(FD::Cancel));

    OvFrameDialog empty;
    empty.setDefaultButton(static_cast<QAbstractButton *>(nullptr));
    EXPECT_EQ(empty.highlightedButton(), nullptr);
}

TEST(OvFrameDialog, ExecSizesTheWrapperAroundTheFrame)
{
    // The shadow is drawn as where a compositor runs.
    const OvShadowPolicyScope shadows(OvFrameDialog::ShadowPolicy::Always);
    auto *body = new QWidget;
    body->resize(300, 100);
    RECT margins{20, 26, 20, 26};
    OvFrameDialog frame(QStringLiteral("控件"), body, nullptr, FD::Ok, FD::NoButton, FD::ResizeFlags(),
                        false, margins);
    OvDialogAutoAnswer answer;
    QSize wrapperSize, frameSize;
    QMargins wrapperMargins;
    answer.run([&](QWidget *dialog) {
        wrapperSize = dialog->size();
        frameSize = frameIn(dialog)->size();
        wrapperMargins = dialog->layout()->contentsMargins();
        act(dialog, Action::ClickOk);
    });
    EXPECT_EQ(frame.exec(), FD::Ok);
    EXPECT_EQ(frameSize, QSize(4 + 40 + 300, 4 + 52 + 100 + 28 + 55));
    EXPECT_EQ(wrapperSize, frameSize + QSize(36, 36));
    EXPECT_EQ(wrapperMargins, QMargins(18, 18, 18, 18));

    // Without a shadow the frame fills the wrapper, in this run and later ones.
    answer.run([&](QWidget *dialog) {
        wrapperSize = dialog->size();
        wrapperMargins = dialog->layout()->contentsMargins();
        act(dialog, Action::ClickOk);
    });
    frame.exec(nullptr, true);
    EXPECT_EQ(wrapperMargins, QMargins(0, 0, 0, 0));
    EXPECT_EQ(wrapperSize, frameSize);
    answer.run([&](QWidget *dialog) {
        wrapperMargins = dialog->layout()->contentsMargins();
        act(dialog, Action::ClickOk);
    });
    frame.exec();
    EXPECT_EQ(wrapperMargins, QMargins(0, 0, 0, 0));
}

TEST(OvFrameDialog, WithoutACompositorTheWrapperHasNoShadowMargin)
{
    // The test platform composes nothing: a translucent margin would show
    // as a black band, so none is made. Never does the same everywhere.
    ASSERT_FALSE(OvCompositor::isRunning());
    for (auto policy : {OvFrameDialog::ShadowPolicy::FollowCompositor, OvFrameDialog::ShadowPolicy::Never}) {
        const OvShadowPolicyScope shadows(policy);
        auto *body = new QWidget;
        body->resize(300, 100);
        RECT margins{20, 26, 20, 26};
        OvFrameDialog frame(QStringLiteral("控件"), body, nullptr, FD::Ok, FD::NoButton, FD::ResizeFlags(), false,
                            margins);
        OvDialogAutoAnswer answer;
        bool translucent = true;
        QSize wrapperSize, frameSize;
        answer.run([&](QWidget *dialog) {
            translucent = dialog->testAttribute(Qt::WA_TranslucentBackground);
            wrapperSize = dialog->size();
            frameSize = frameIn(dialog)->size();
            act(dialog, Action::ClickOk);
        });
        EXPECT_EQ(frame.exec(), FD::Ok);
        EXPECT_FALSE(translucent);
        EXPECT_EQ(wrapperSize, frameSize);
        EXPECT_EQ(frame.wrapperMargin(), 0);
        // The shadow width itself is kept for a screen that composes.
        EXPECT_EQ(frame.shadowSize(), 18);
    }
}

TEST(OvFrameDialog, TheFirstFieldOfTheBodyHasTheFocus)
{
    struct Case { const char *name; bool withField; };
    for (const Case c : {Case{"fields", true}, Case{"buttons only", false}}) {
        SCOPED_TRACE(c.name);
        auto *body = new QWidget;
        auto *column = new QVBoxLayout(body);
        auto *extra = new QPushButton(QStringLiteral("浏览..."), body);
        column->addWidget(extra);
        QLineEdit *first = nullptr;
        if (c.withField) {
            first = new QLineEdit(body);
            first->setObjectName(QStringLiteral("first"));
            column->addWidget(first);
            column->addWidget(new QLineEdit(body));
        }
        body->resize(300, 100);
        RECT margins{20, 26, 20, 26};
        OvFrameDialog frame(QStringLiteral("控件"), body, nullptr, FD::Ok | FD::Cancel, FD::Ok, FD::ResizeFlags(),
                            false, margins);
        OvDialogAutoAnswer answer;
        QWidget *focused = nullptr;
        answer.run([&](QWidget *dialog) {
            focused = dialog->focusWidget();
            act(dialog, Action::ClickOk);
        });
        frame.exec();
        if (c.withField)
            EXPECT_EQ(focused, first);
        else
            EXPECT_TRUE(focused == nullptr || qobject_cast<QAbstractButton *>(focused));
    }
}

TEST(OvFrameDialog, WindowTitleShowsInTheTitleBar)
{
    OvFrameDialog frame;
    EXPECT_EQ(frame.findChild<QLabel *>(QStringLiteral("label"))->text(), QStringLiteral("Titile"));
    frame.setWindowTitle(QStringLiteral("新建窗口布局"));
    EXPECT_EQ(frame.findChild<QLabel *>(QStringLiteral("label"))->text(), QStringLiteral("新建窗口布局"));
}

TEST(OvFrameDialog, ModelessFrameClosesOnAButton)
{
    auto *frame = new OvFrameDialog;
    frame->setAttribute(Qt::WA_DeleteOnClose, false);
    frame->addButtons(FD::Ok);
    frame->show();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->windowFlags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);
    frame->button(FD::Ok)->click();
    EXPECT_FALSE(frame->isVisible());
    frame->accept(); // not in a wrapper: nothing
    delete frame;
}

TEST(OvFrameDialog, NeverNotifyStrip)
{
    OvFrameDialog frame;
    auto *strip = frame.findChild<QFrame *>(QStringLiteral("notifyFrame"));
    EXPECT_TRUE(strip->isHidden());
    frame.setNeverNotifyVisible();
    EXPECT_FALSE(strip->isHidden());
    EXPECT_FALSE(frame.getNeverNotifyResult());
    auto *check = frame.findChild<QAbstractButton *>(QStringLiteral("neverNotify"));
    EXPECT_EQ(check->text(), QStringLiteral("不再提醒"));
    check->click();
    EXPECT_TRUE(frame.getNeverNotifyResult());
}

} // namespace
