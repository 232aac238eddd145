#include "dialogs/OvFrameDialog.h"

#include "support/OvDialogAutoAnswer.h"

#include <QApplication>
#include <QIntValidator>
#include <QLineEdit>
#include <QPointer>
#include <QTimeEdit>
#include <gtest/gtest.h>

namespace {

using FD = OvFrameDialog;

QLineEdit *lineEditIn(QWidget *dialog)
{
    return dialog->findChild<QLineEdit *>();
}

TEST(InputBox, RefusingCheckKeepsTheBoxOpenUntilTheInputIsAccepted)
{
    OvDialogAutoAnswer answer;
    QStringList checked;
    bool openWhenEmpty = false;
    answer.run([&](QWidget *dialog) {
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
        QApplication::processEvents();
        openWhenEmpty = dialog->isVisible();
        lineEditIn(dialog)->setText(QStringLiteral("  布局 1 "));
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
    });
    const QString text = FD::getText(nullptr, QStringLiteral("新建布局"), QStringLiteral("名称："), QString(),
                                     [&](const QString &t) {
                                         checked << t;
                                         return t.isEmpty();
                                     });
    EXPECT_TRUE(openWhenEmpty);
    EXPECT_EQ(text, QStringLiteral("  布局 1 ")); // as typed, not trimmed
    EXPECT_EQ(checked, QStringList({"", "  布局 1 "}));
}

TEST(InputBox, CancelledOrDismissedTextIsEmptyWithoutAskingTheCheck)
{
    OvDialogAutoAnswer answer;
    int checks = 0;
    auto check = [&](const QString &) {
        ++checks;
        return true;
    };
    answer.clickButton(QStringLiteral("取消"));
    EXPECT_TRUE(FD::getText(nullptr, QStringLiteral("t"), QStringLiteral("l"), QStringLiteral("原文"), check).isEmpty());
    answer.pressKey(Qt::Key_Escape);
    EXPECT_TRUE(FD::getText(nullptr, QStringLiteral("t"), QStringLiteral("l"), QStringLiteral("原文"), check).isEmpty());
    answer.clickButton(QStringLiteral("close"));
    EXPECT_TRUE(FD::getText(nullptr, QStringLiteral("t"), QStringLiteral("l"), QStringLiteral("原文"), check).isEmpty());
    EXPECT_EQ(checks, 0);
}

TEST(InputBox, StartTextAndValidator)
{
    QIntValidator validator(1, 999);
    OvDialogAutoAnswer answer;
    QString shown;
    const QValidator *used = nullptr;
    answer.run([&](QWidget *dialog) {
        shown = lineEditIn(dialog)->text();
        used = lineEditIn(dialog)->validator();
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
    });
    EXPECT_EQ(FD::getText(nullptr, QStringLiteral("时长"), QStringLiteral("秒："), QStringLiteral("30"),
                          FD::TextCheck(), &validator),
              QStringLiteral("30"));
    EXPECT_EQ(shown, QStringLiteral("30"));
    EXPECT_EQ(used, &validator);
}

TEST(InputBox, EditorOutlivesTheBoxAndTheBoxHasItsSize)
{
    QTimeEdit editor(QTime(0, 1, 30));
    QPointer<QTimeEdit> alive(&editor);
    OvDialogAutoAnswer answer;
    QSize frameSize;
    QString title;
    answer.run([&](QWidget *dialog) {
        auto *frame = dialog->findChild<OvFrameDialog *>();
        frameSize = frame->size();
        title = frame->windowTitle();
        dialog->findChild<QTimeEdit *>()->setTime(QTime(0, 2, 0));
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
    });
    EXPECT_EQ(FD::getInputValue(nullptr, QStringLiteral("节目时长"), QStringLiteral("时长："), &editor), FD::Ok);
    ASSERT_TRUE(alive);
    EXPECT_EQ(editor.parentWidget(), nullptr);
    EXPECT_EQ(editor.time(), QTime(0, 2, 0));
    EXPECT_EQ(title, QStringLiteral("节目时长"));
    EXPECT_EQ(frameSize, QSize(404, 179));
}

TEST(InputBox, CheckIsAskedOnlyForOk)
{
    QLineEdit editor;
    QList<QWidget *> asked;
    OvDialogAutoAnswer answer;
    answer.clickButton(QStringLiteral("取消"));
    EXPECT_EQ(FD::getInputValue(nullptr, QStringLiteral("t"), QStringLiteral("l"), &editor,
                                [&](QWidget *w) {
                                    asked << w;
                                    return false;
                                }),
              FD::Cancel);
    EXPECT_TRUE(asked.isEmpty());
    answer.clickButton(QStringLiteral("确认"));
    EXPECT_EQ(FD::getInputValue(nullptr, QStringLiteral("t"), QStringLiteral("l"), &editor,
                                [&](QWidget *w) {
                                    asked << w;
                                    return false;
                                }),
              FD::Ok);
    EXPECT_EQ(asked, QList<QWidget *>({&editor}));
}

} // namespace
