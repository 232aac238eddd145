// The picture-sequence folder page: OK is refused with a tip until the
// folder holds pictures; the confirmed folder and rate reach the caller.
#include "features/OvSequenceFolderDialog.h"
#include "media/OvSOFramesMediaItem.h"

#include "support/OvDialogAutoAnswer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>

TEST(OvSequenceFolderDialog, OkWaitsForAFolderWithPicturesThenGivesFolderAndRate)
{
    ASSERT_TRUE(OvSequenceFolderPage::isInstalled()) << "the dialogs area installs the page when loaded";
    QTemporaryDir empty, pictures;
    QImage frame(4, 4, QImage::Format_RGB32);
    frame.fill(Qt::green);
    ASSERT_TRUE(frame.save(pictures.filePath("0001.png")));

    QStringList tips;
    OvDialogAutoAnswer answer;
    // The page: OK on a folder without pictures (the tip below answers in
    // between), then OK on one with pictures.
    answer.run([&](QWidget *page) {
        auto *folder = page->findChild<QLineEdit *>("folder");
        ASSERT_NE(folder, nullptr);
        EXPECT_EQ(page->findChild<QSpinBox *>("fps")->value(), 60) << "the rate shown is kept within 1 .. 60";
        folder->setText(empty.path());
        OvDialogAutoAnswer::click(page, QStringLiteral("确认"));
        folder->setText(pictures.path());
        page->findChild<QSpinBox *>("fps")->setValue(12);
        OvDialogAutoAnswer::click(page, QStringLiteral("确认"));
    });
    answer.run([&](QWidget *tip) {
        for (QLabel *label : tip->findChildren<QLabel *>())
            if (label->text().contains(QStringLiteral("图片")))
                tips << label->text();
        OvDialogAutoAnswer::click(tip, QStringLiteral("确认"));
    });
    QString folder = "/nonexistent";
    int fps = 200;
    EXPECT_TRUE(OvSequenceFolderPage::instance()->edit("设置序列帧", folder, fps, nullptr));
    EXPECT_EQ(answer.answered(), 2);
    EXPECT_EQ(answer.timedOut(), 0);
    EXPECT_EQ(tips, QStringList{QStringLiteral("未发现支持的图片，当前仅支持bmp、jpg、png和tiff格式。")});
    EXPECT_EQ(folder, pictures.path());
    EXPECT_EQ(fps, 12);

    answer.clickButton(QStringLiteral("取消"));
    EXPECT_FALSE(OvSequenceFolderPage::instance()->edit("设置序列帧", folder, fps, nullptr));
    EXPECT_EQ(folder, pictures.path()) << "cancelled: nothing changes";
}

TEST(OvSequenceFolderDialog, AnItemTakesTheConfirmedFolderAndRate)
{
    QTemporaryDir first, second;
    QImage frame(4, 4, QImage::Format_RGB32);
    frame.fill(Qt::blue);
    ASSERT_TRUE(frame.save(first.filePath("1.jpg")));
    ASSERT_TRUE(frame.save(second.filePath("1.png")));
    OvSOFramesMediaItem item("{5e0f3b1a-0000-4000-8000-000000000001}", first.path(), 25);
    OvDialogAutoAnswer answer;
    answer.run([&](QWidget *page) {
        EXPECT_EQ(page->findChild<QLineEdit *>("folder")->text(), first.path());
        page->findChild<QLineEdit *>("folder")->setText(second.path());
        page->findChild<QSpinBox *>("fps")->setValue(50);
        OvDialogAutoAnswer::click(page, QStringLiteral("确认"));
    });
    EXPECT_TRUE(item.editSettings(nullptr));
    EXPECT_EQ(item.folder(), second.path());
    EXPECT_EQ(item.fps(), 50);
    answer.clickButton(QStringLiteral("取消"));
    EXPECT_FALSE(item.editSettings(nullptr));
    EXPECT_EQ(item.fps(), 50);
}
