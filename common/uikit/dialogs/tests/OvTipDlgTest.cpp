#include "dialogs/OvTipDlg.h"

#include "support/OvDialogAutoAnswer.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using FD = OvFrameDialog;

TEST(OvTipDlg, ShortTextGivesTheSmallestBox)
{
    OvTipDlg box(OvTipDlg::Information, QStringLiteral("提示"), QStringLiteral("保存成功"), FD::Ok);
    EXPECT_EQ(box.size(), QSize(242, 135));
    EXPECT_EQ(box.icon(), OvTipDlg::Information);
    EXPECT_FALSE(box.iconPixmap().isNull());
    EXPECT_EQ(box.text(), QStringLiteral("保存成功"));
    EXPECT_EQ(int(box.resizeEdges()), 0);
}

TEST(OvTipDlg, ThreeLinesAndAWideLine)
{
    OvTipDlg box;
    const QFontMetrics metrics(box.font());
    box.setText(QStringLiteral("第一行\n\n第三行"));
    EXPECT_EQ(box.height(), qMax(3 * (metrics.height() + 8), 38) + 97);
    const QString wide = QStringLiteral("这是一行很长的提示文字，用来检查对话框的宽度是否随文字变宽");
    box.setText(wide);
    EXPECT_EQ(box.width(), metrics.horizontalAdvance(wide) + 92);
    box.setText(QString());
    EXPECT_EQ(box.size(), QSize(242, 135));
}

TEST(OvTipDlg, IconPixmapClearsTheIconValue)
{
    OvTipDlg box;
    box.setIcon(OvTipDlg::Warning);
    EXPECT_EQ(box.icon(), OvTipDlg::Warning);
    QPixmap own(20, 20);
    own.fill(Qt::red);
    box.setIconPixmap(own);
    EXPECT_EQ(box.icon(), OvTipDlg::NoIcon);
    EXPECT_EQ(box.iconPixmap().size(), QSize(20, 20));
    box.setIcon(OvTipDlg::NoIcon);
    EXPECT_TRUE(box.iconPixmap().isNull());
    EXPECT_TRUE(OvTipDlg::pixmap(OvTipDlg::Icon(9)).isEmpty());
}

TEST(OvTipDlg, InformationClosedReturnsOk)
{
    OvDialogAutoAnswer answer;
    answer.clickButton(QStringLiteral("close"));
    EXPECT_EQ(OvTipDlg::information(nullptr, QStringLiteral("提示"), QStringLiteral("完成"), FD::Ok), FD::Ok);
    EXPECT_EQ(answer.answered(), 1);
}

TEST(OvTipDlg, QuestionYesNo)
{
    OvDialogAutoAnswer answer;
    QStringList texts;
    QString highlighted;
    answer.run([&](QWidget *dialog) {
        auto *box = dialog->findChild<OvTipDlg *>();
        for (QAbstractButton *b : box->rowButtons())
            texts << b->text();
        highlighted = box->highlightedButton()->text();
        OvDialogAutoAnswer::sendKey(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(OvTipDlg::question(nullptr, QStringLiteral("询问"), QStringLiteral("是否保存？"), FD::Yes | FD::No,
                                 FD::Yes),
              FD::No);
    EXPECT_EQ(texts, QStringList({"是", "否"}));
    EXPECT_EQ(highlighted, QStringLiteral("是"));

    answer.clickButton(QStringLiteral("是"));
    EXPECT_EQ(OvTipDlg::question(nullptr, QStringLiteral("询问"), QStringLiteral("是否保存？")), FD::Yes);
}

TEST(OvTipDlg, WarningWithoutDefaultHighlightsTheFirstButton)
{
    OvDialogAutoAnswer answer;
    bool okDefault = false;
    answer.run([&](QWidget *dialog) {
        auto *box = dialog->findChild<OvTipDlg *>();
        okDefault = static_cast<QPushButton *>(box->button(FD::Ok))->isDefault() &&
                    box->highlightedButton() == box->button(FD::Ok);
        OvDialogAutoAnswer::sendKey(dialog, Qt::Key_Return); // the default button answers
    });
    EXPECT_EQ(OvTipDlg::warning(nullptr, QStringLiteral("警告"), QStringLiteral("磁盘空间不足"), FD::Ok | FD::Cancel),
              FD::Ok);
    EXPECT_TRUE(okDefault);
}

TEST(OvTipDlg, CriticalCancelled)
{
    OvDialogAutoAnswer answer;
    answer.clickButton(QStringLiteral("取消"));
    EXPECT_EQ(OvTipDlg::critical(nullptr, QStringLiteral("错误"), QStringLiteral("无法打开文件"), FD::Ok | FD::Cancel),
              FD::Cancel);
}

} // namespace
