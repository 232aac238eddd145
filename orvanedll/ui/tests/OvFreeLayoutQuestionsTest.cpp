// The questions and refusals of the free layout, answered as a user would.
#include "support/OvDialogAutoAnswer.h"
#include "OvFreeLayoutTestSupport.h"
#include "ui/OvFreeLayoutManagerWidget.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Collects the texts a dialog shows, then closes it with the key.
OvDialogAutoAnswer::Answer readThenPress(QStringList* texts, int key)
{
    return [texts, key](QWidget* dialog) {
        for (QLabel* label : dialog->findChildren<QLabel*>())
            *texts << label->text();
        OvDialogAutoAnswer::sendKey(dialog, key);
    };
}

struct NameCase
{
    QString text;
    QString message;  // empty: accepted without a box
};

class NewLayoutName : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(NewLayoutName, RefusedNamesTellWhy)
{
    useTemporarySettings();
    OvFreeLayoutWidget layout;
    OvDialogAutoAnswer answers;
    QStringList texts;
    if (!GetParam().message.isEmpty())
        answers.run(readThenPress(&texts, Qt::Key_Return));
    QString text = GetParam().text;
    const bool keepOpen = layout.checkNewLayoutName(text, {"自定义布局1"});
    EXPECT_EQ(keepOpen, !GetParam().message.isEmpty());
    EXPECT_EQ(answers.timedOut(), 0);
    if (!GetParam().message.isEmpty()) {
        EXPECT_TRUE(texts.contains(GetParam().message)) << texts.join('|').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Names, NewLayoutName,
                         ::testing::Values(NameCase{"   ", "名字不能为空!"}, NameCase{"自定义布局1", "名字已经存在!"},
                                           NameCase{" 自定义布局1 ", "名字已经存在!"},
                                           NameCase{"系统布局", "名字已经存在!"}, NameCase{"实时布局", "名字已经存在!"},
                                           NameCase{"演出", QString()}));

TEST(LayoutManagerRename, ReservedNameIsRefusedWithItsMessage)
{
    useTemporarySettings();
    OvFreeLayoutWidget layout;
    layout.updateLayout("A");
    OvFreeLayoutManagerWidget manager;
    OvDialogAutoAnswer answers;
    QStringList texts;
    answers.run(readThenPress(&texts, Qt::Key_Return)).run(readThenPress(&texts, Qt::Key_Return));
    QString text = "系统布局";
    EXPECT_FALSE(manager.checkRename(text, "A"));
    text = " A ";
    EXPECT_FALSE(manager.checkRename(text, "A"));
    EXPECT_TRUE(texts.contains("不能使用系统布局名称!"));
    EXPECT_TRUE(texts.contains("该布局名称已存在!"));
    EXPECT_TRUE(manager.renames().isEmpty());
}

TEST(DockedItemClose, AsksFirstAndHidesOnlyOnOk)
{
    useTemporarySettings();
    OvFreeLayoutWidget layout;
    layout.show();
    OvFreeLayoutItem* item = layout.addChild("媒体库", new QLabel, placed(0, 0, 0.5, 0.5), placed(0, 0, 0.5, 0.5));
    layout.initialize();
    QSignalSpy visible(item, &OvFreeLayoutItem::visibleChanged);
    OvDialogAutoAnswer answers;
    QStringList texts;
    answers.run(readThenPress(&texts, Qt::Key_Escape)).run(readThenPress(&texts, Qt::Key_Return));
    item->on_close_clicked();
    EXPECT_TRUE(item->isVisible());
    EXPECT_EQ(visible.count(), 0);
    EXPECT_TRUE(texts.contains("关闭后可通过窗口菜单再次打开。\n确认关闭【媒体库】？"));
    item->on_close_clicked();
    EXPECT_FALSE(item->isVisible());
    EXPECT_TRUE(item->isHidden());
    ASSERT_EQ(visible.count(), 1);
    EXPECT_FALSE(visible.at(0).at(0).toBool());
    // The arrangement keeps the closed panel hidden; a restore shows it again.
    EXPECT_EQ(layout.toBuffer().at(0), char(0));
    layout.useLayout("系统布局");
    EXPECT_TRUE(item->isVisible());
}

}  // namespace

#include "shell/OvShellMenuServices.h"

#include <QMenu>

namespace {

QAction* entry(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

TEST(WindowMenuLayoutEntries, ShellMenuServicesReachTheWorkPagesLayoutAndItsEntriesWork)
{
    useTemporarySettings();
    OvConfiger::instance()->setConfigValue("WindowLayout", QString());
    QWidget window;
    auto* page = new QWidget(&window);
    page->setObjectName("PlayPageWidget");
    auto* layout = new OvFreeLayoutWidget(OvFreeLayoutWidget::RelativeRelayout, page);
    OvFreeLayoutItem* item = layout->addChild("A", new QLabel, placed(0, 0, 0.5, 0.5), placed(0, 0, 1, 1));
    layout->initialize();

    QMenu menu;
    OvShellMenuServices().appendWindowLayoutEntries(&menu);
    ASSERT_EQ(menu.actions().size(), 3);
    QMenu* save = menu.actions()[0]->menu();
    QMenu* restore = menu.actions()[1]->menu();
    ASSERT_TRUE(save && restore);

    // Saving to the real-mode layout asks first; the answer Yes stores it.
    OvDialogAutoAnswer answers;
    QStringList texts;
    answers.run(readThenPress(&texts, Qt::Key_Return));
    entry(save, "实时布局")->trigger();
    EXPECT_TRUE(texts.contains("确认保存到【实时布局】"));
    EXPECT_TRUE(layout->layoutBuffers().contains("实时布局"));
    EXPECT_TRUE(layout->layoutNames().isEmpty());

    entry(restore, "系统布局")->trigger();
    EXPECT_EQ(item->relativeGeomerty(), QRectF(0, 0, 1, 1));
}

}  // namespace
