// The configuration page over the manager's stored modules: adding,
// renaming, hiding, moving and deleting modules, the two pictures and
// their limits, export and import of the list (and imports that fail
// without changing the page), and the dialog's save and close.
#include "CfgPanelSupport.h"

#include "control/centralcontrol/OvCCtrlCommonCfgPanel.h"
#include "control/centralcontrol/OvCCtrlSplicerCfgPanel.h"
#include "control/centralcontrol/OvCentralControlManager.h"
#include "control/centralcontrol/OvCentralCtrlWidget.h"
#include "control/centralcontrol/OvCentralCtrlWidgetForm.h"
#include "control/centralcontrol/OvModuleListItemWidget.h"
#include "dialogs/OvTipDlg.h"
#include "ovconfig/OvConfiger.h"
#include "support/OvBusRecorder.h"
#include "support/OvDialogAutoAnswer.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "widgets/OvToolButton.h"

namespace CentralPageTest {

using namespace CentralControl;
using Manager = OvCentralControlManager;

QByteArray storedList(const QStringList &names)
{
    Manager::ModuleList modules;
    for (const QString &name : names)
        modules << Manager::createModule(name, name == QStringLiteral("拼接器") ? 2 : 0);
    return QJsonDocument(Manager::moduleListToJson(modules)).toJson(QJsonDocument::Compact);
}

class OvCentralCtrlWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override { storeAndLoad({"模块1", "模块3", "拼接器"}); }
    static void storeAndLoad(const QStringList &names)
    {
        OvConfiger::instance()->setConfigValue(Manager::dataKey, storedList(names));
        Manager::instance()->load();
    }
    static QStringList names(const OvCentralCtrlWidget &page)
    {
        QStringList found;
        for (const auto &module : page.modules())
            found << module->moduleName();
        return found;
    }
    static QString messageOf(QWidget *dialog)
    {
        auto *tip = qobject_cast<OvTipDlg *>(dialog);
        if (!tip)
            tip = dialog->findChild<OvTipDlg *>();
        return tip ? tip->text() : QString();
    }
    // Queues an answer that notes the message box's text and closes it.
    void expectMessage()
    {
        answers.run([this](QWidget *dialog) {
            messages << messageOf(dialog);
            OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
        });
    }
    QString file(const QString &name) const { return folder.filePath(name); }
    void writeBytes(const QString &name, const QByteArray &bytes) const
    {
        QFile out(file(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    OvDialogAutoAnswer answers;
    QStringList messages;
    QTemporaryDir folder;
};

TEST_F(OvCentralCtrlWidgetTest, ItListsCopiesOfTheManagersModulesWithTheirPanels)
{
    OvCentralCtrlWidget page;
    EXPECT_EQ(names(page), QStringList({"模块1", "模块3", "拼接器"}));
    EXPECT_NE(page.modules().first().data(), Manager::instance()->modules().first().data());
    EXPECT_NE(qobject_cast<OvCCtrlCommonCfgPanel *>(page.panelOf(page.modules().at(0))), nullptr);
    EXPECT_NE(qobject_cast<OvCCtrlSplicerCfgPanel *>(page.panelOf(page.modules().at(2))), nullptr);
    EXPECT_EQ(page.form().listWidget->currentRow(), 0);
    EXPECT_EQ(page.form().stackedWidget->currentWidget(), page.panelOf(page.modules().at(0)));
    EXPECT_EQ(page.form().listWidget->item(0)->data(Qt::UserRole).userType(), QMetaType::type("ModulePtr"));
    page.form().listWidget->setCurrentRow(2);
    EXPECT_EQ(page.form().stackedWidget->currentWidget(), page.panelOf(page.modules().at(2)));
}

TEST_F(OvCentralCtrlWidgetTest, NewModulesTakeTheFirstFreeNumber)
{
    OvCentralCtrlWidget page;
    page.addModule();
    page.addModule();
    EXPECT_EQ(names(page), QStringList({"模块1", "模块3", "拼接器", "模块2", "模块4"}));
    EXPECT_EQ(page.form().listWidget->currentRow(), 4);
    EXPECT_EQ(page.form().stackedWidget->count(), 5);
    auto *common = qobject_cast<OvCCtrlCommonModule *>(page.modules().last().data());
    ASSERT_NE(common, nullptr);
    EXPECT_EQ(common->rootCmdLet()->children.at(0)->name, QStringLiteral("组1"));
}

TEST_F(OvCentralCtrlWidgetTest, RenamesAreCutToSixAndNeedTwoCharacters)
{
    OvCentralCtrlWidget page;
    page.show();
    OvModuleListItemWidget *row = page.itemWidget(0);
    QSignalSpy renamed(row->module().data(), &OvAbstractCentralCtrlModule::moduleNameChangedSignal);
    const struct
    {
        QString typed, kept;
        int emitted;
    } cases[] = {{"投影机与灯光控制台", "投影机与灯光", 1}, {"A", "投影机与灯光", 1}, {"投影机与灯光", "投影机与灯光", 1}, {"屏幕", "屏幕", 2}};
    for (const auto &c : cases) {
        row->startRename();
        EXPECT_TRUE(row->renameEditor()->isVisible());
        row->renameEditor()->setText(c.typed);
        row->finishRename();
        EXPECT_EQ(row->module()->moduleName(), c.kept) << c.typed.toStdString();
        EXPECT_EQ(row->nameLabel()->text(), c.kept);
        EXPECT_EQ(renamed.count(), c.emitted);
        EXPECT_FALSE(row->renameEditor()->isVisible());
    }
}

TEST_F(OvCentralCtrlWidgetTest, TheVisibilityToggleHidesTheModuleFromClients)
{
    OvCentralCtrlWidget page;
    page.itemWidget(1)->visibilityButton()->click();
    EXPECT_FALSE(page.modules().at(1)->isVisible());
    page.itemWidget(1)->visibilityButton()->click();
    EXPECT_TRUE(page.modules().at(1)->isVisible());
}

TEST_F(OvCentralCtrlWidgetTest, DeletingAsksAndTheSplicerStays)
{
    OvCentralCtrlWidget page;
    page.show();
    EXPECT_TRUE(page.itemWidget(2)->deleteButton()->isHidden());
    EXPECT_FALSE(page.itemWidget(0)->deleteButton()->isHidden());
    page.form().listWidget->setCurrentRow(2);
    emit page.itemWidget(2)->deleteItemSignal(page.form().listWidget->item(2));
    EXPECT_EQ(answers.answered(), 0) << "nothing is asked for the splicer";
    answers.clickButton(QStringLiteral("取消"));
    page.itemWidget(0)->deleteButton()->click();
    EXPECT_EQ(names(page), QStringList({"模块1", "模块3", "拼接器"}));
    answers.clickButton(QStringLiteral("确认"));
    QWidget *panel = page.panelOf(page.modules().at(0));
    page.itemWidget(0)->deleteButton()->click();
    EXPECT_EQ(answers.answered(), 2);
    EXPECT_EQ(names(page), QStringList({"模块3", "拼接器"}));
    EXPECT_EQ(page.form().stackedWidget->indexOf(panel), -1);
    EXPECT_EQ(page.form().listWidget->count(), 2);
}

TEST_F(OvCentralCtrlWidgetTest, RowsMoveWithTheirModulesAndStopAtTheEnds)
{
    OvCentralCtrlWidget page;
    page.form().listWidget->setCurrentRow(0);
    page.moveCurrentRow(-1);
    EXPECT_EQ(names(page), QStringList({"模块1", "模块3", "拼接器"}));
    page.moveCurrentRow(1);
    EXPECT_EQ(names(page), QStringList({"模块3", "模块1", "拼接器"}));
    EXPECT_EQ(page.form().listWidget->currentRow(), 1);
    EXPECT_EQ(page.itemWidget(1)->nameLabel()->text(), QStringLiteral("模块1"));
    EXPECT_EQ(page.form().stackedWidget->currentWidget(), page.panelOf(page.modules().at(1)));
    page.form().listWidget->setCurrentRow(2);
    page.moveCurrentRow(1);
    EXPECT_EQ(names(page).last(), QStringLiteral("拼接器"));
    // The new row widgets still act.
    page.itemWidget(0)->visibilityButton()->click();
    EXPECT_FALSE(page.modules().at(0)->isVisible());
}

TEST_F(OvCentralCtrlWidgetTest, PicturesUpTo51200BytesThatDecodeAreTaken)
{
    QImage picture(40, 10, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(file("seed.png")));
    QFile seed(file("seed.png"));
    ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
    const QByteArray png = seed.readAll();
    // A PNG reader stops at IEND, so padding sets the size exactly.
    writeBytes("exact.png", png + QByteArray(51200 - png.size(), '\0'));
    writeBytes("over.png", png + QByteArray(51201 - png.size(), '\0'));
    writeBytes("text.png", QByteArray("not a picture"));
    QImage wide(5000, 1, QImage::Format_Mono);
    wide.fill(0);
    ASSERT_TRUE(wide.save(file("wide.png")));
    OvCentralCtrlWidget page;
    const QString before = page.images().value(OvCentralCtrlWidget::Logo);
    EXPECT_TRUE(page.takePicture(OvCentralCtrlWidget::Logo, file("exact.png")));
    EXPECT_EQ(page.images().value(OvCentralCtrlWidget::Logo), file("exact.png"));
    EXPECT_EQ(page.picture(OvCentralCtrlWidget::Logo).size(), QSize(40, 10));
    for (const char *refused : {"over.png", "text.png", "wide.png"}) {
        expectMessage();
        EXPECT_FALSE(page.takePicture(OvCentralCtrlWidget::PlatformName, file(refused))) << refused;
    }
    EXPECT_EQ(messages, QStringList({"图片大小不能超过50KB!", "图片加载失败", "图片加载失败"}));
    EXPECT_EQ(page.images().value(OvCentralCtrlWidget::PlatformName), Manager::defaultNamePicture);
    EXPECT_NE(before, file("exact.png"));
}

TEST_F(OvCentralCtrlWidgetTest, AnExportedListImportsAsItWas)
{
    OvCentralCtrlWidget page;
    page.modules().at(1)->setVisible(false);
    auto *common = qobject_cast<OvCCtrlCommonModule *>(page.modules().at(0).data());
    CfgPanelSupport::addButton(*common, {CfgPanelSupport::command("开机", 1)});
    // A module made on the page has its id already, so it reads back the same.
    page.addModule();
    const QJsonObject exported = Manager::moduleListToJson(page.modules());
    ASSERT_TRUE(page.exportTo(file("list.ini")));
    QFile written(file("list.ini"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    EXPECT_TRUE(text.contains("\r\n    \"ModuleList\""));
    EXPECT_FALSE(text.contains("\n\n"));
    page.addModule();
    page.moveCurrentRow(-1);
    ASSERT_TRUE(page.importFrom(file("list.ini")));
    EXPECT_EQ(Manager::moduleListToJson(page.modules()), exported);
    EXPECT_EQ(page.form().listWidget->count(), 4);
    EXPECT_EQ(page.form().stackedWidget->count(), 4);
    EXPECT_TRUE(page.itemWidget(1)->visibilityButton()->isChecked());
    EXPECT_EQ(answers.answered(), 0);
}

TEST_F(OvCentralCtrlWidgetTest, AFailedImportOrExportSaysSoAndChangesNothing)
{
    writeBytes("array.ini", "[1, 2]");
    writeBytes("broken.ini", "{\"ModuleList\": [");
    writeBytes("other.ini", "{\"name\": 1}");
    writeBytes("huge.ini", "{\"ModuleList\": []}" + QByteArray(OvCentralCtrlWidget::maxImportBytes, ' '));
    OvCentralCtrlWidget page;
    const QJsonObject before = Manager::moduleListToJson(page.modules());
    for (const char *name : {"missing.ini", "array.ini", "broken.ini", "other.ini", "huge.ini"}) {
        expectMessage();
        EXPECT_FALSE(page.importFrom(file(name))) << name;
    }
    EXPECT_EQ(messages.size(), 5);
    EXPECT_EQ(Manager::moduleListToJson(page.modules()), before);
    EXPECT_EQ(page.form().listWidget->count(), 3);
    expectMessage();
    EXPECT_FALSE(page.exportTo(file("no/such/folder/list.ini")));
    EXPECT_EQ(messages.size(), 6);
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("导出失败")));
}

TEST_F(OvCentralCtrlWidgetTest, TheDialogStoresOnSaveAndNothingOnClose)
{
    const QByteArray stored = OvConfiger::instance()->getConfigByteArray(Manager::dataKey);
    OvBusRecorder bus{Manager::ModulesStored};
    const auto addAndClick = [](const QStringList &buttons) {
        return [buttons](QWidget *dialog) {
            auto *page = dialog->findChild<OvCentralCtrlWidget *>();
            ASSERT_NE(page, nullptr);
            page->addModule();
            for (const QString &button : buttons)
                ASSERT_TRUE(OvDialogAutoAnswer::click(dialog, button)) << button.toStdString();
        };
    };
    answers.run(addAndClick({"关闭"}));
    Manager::instance()->showConfigDialog();
    QCoreApplication::processEvents();
    EXPECT_EQ(OvConfiger::instance()->getConfigByteArray(Manager::dataKey), stored);
    EXPECT_TRUE(bus.ids.isEmpty());
    answers.run(addAndClick({"保存", "关闭"}));
    Manager::instance()->showConfigDialog();
    QCoreApplication::processEvents();
    EXPECT_EQ(bus.ids, QList<int>({Manager::ModulesStored}));
    EXPECT_EQ(Manager::instance()->modules().size(), 4);
    EXPECT_EQ(Manager::instance()->modules().last()->moduleName(), QStringLiteral("模块2"));
    const QJsonObject saved = QJsonDocument::fromJson(OvConfiger::instance()->getConfigByteArray(Manager::dataKey)).object();
    EXPECT_EQ(saved.value(QStringLiteral("ModuleList")).toArray().size(), 4);
    answers.run([](QWidget *dialog) { ASSERT_TRUE(OvDialogAutoAnswer::click(dialog, QStringLiteral("保存并关闭"))); });
    Manager::instance()->showConfigDialog();
    QCoreApplication::processEvents();
    EXPECT_EQ(bus.ids.size(), 1) << "saving without a change stores nothing";
    EXPECT_EQ(answers.timedOut(), 0);
}

} // namespace CentralPageTest
