// The click-to-play settings dialog over a real store: what it shows after
// it is shown, cell selection, adding, editing, deleting and moving files,
// saving and exit, and export and import with their message boxes.
#include "ClickPlayTestSupport.h"

#include "features/clickplay/OvDemandAddFileFrm.h"
#include "features/clickplay/OvDemandDataHandleButton.h"
#include "features/clickplay/OvDemandDataLayoutThumbFrame.h"
#include "features/clickplay/OvDemandExportFile.h"
#include "features/clickplay/OvDemandPassword.h"
#include "features/clickplay/OvDemandSettingDlg.h"

#include "support/OvWaitUntil.h"

#include "dialogs/OvFrameDialogAIO.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace DemandSettingDlgTests {

struct Box
{
    OvDemandSettingDlg::Box kind;
    QString title;
    QString text;
};

class DemandSettingDlg : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ClickPlayTest::wipeStore();
        OvDemandSettingDlg::useFormRunner([this](OvDemandAddFileFrm *form, const QString &title) {
            formTitles.append(title);
            shownPaths.append(form->edtMediaPath->text());
            form->edtMediaPath->setText(nextMedia);
            form->edtThumbPath->setText(nextCover);
            return acceptForms;
        });
        OvDemandSettingDlg::useBoxRunner([this](QWidget *, OvDemandSettingDlg::Box kind, const QString &title,
                                                const QString &text) {
            boxes.append({kind, title, text});
            return answerYes;
        });
    }
    void TearDown() override
    {
        dialog.reset();
        OvDemandSettingDlg::useFormRunner({});
        OvDemandSettingDlg::useBoxRunner({});
        ClickPlayTest::wipeStore();
    }

    void openDialog()
    {
        dialog = std::make_unique<OvDemandSettingDlg>();
        dialog->show();
        ASSERT_TRUE(OvTest::turnEventsUntil([&] { return dialog->tblLayout->rowCount() > 0; }, 5000));
    }

    void select(int row, int col) { dialog->tblLayout->setCurrentCell(row, col); }

    QStringList fileColumn() const
    {
        QStringList rows;
        for (int i = 0; i < dialog->tblFiles->rowCount(); ++i)
            rows.append(dialog->tblFiles->item(i, 0)->text() + QLatin1Char(' ') + dialog->tblFiles->item(i, 2)->text());
        return rows;
    }

    void addFiles(int count)
    {
        for (int i = 0; i < count; ++i) {
            nextMedia = QStringLiteral("/m/%1.mp4").arg(fileCounter);
            nextCover = QStringLiteral("/c/%1.png").arg(fileCounter++);
            QTest::mouseClick(dialog->btnAddFile, Qt::LeftButton);
        }
    }

    std::unique_ptr<OvDemandSettingDlg> dialog;
    QTemporaryDir dir;
    QStringList formTitles;
    QStringList shownPaths;
    QString nextMedia;
    QString nextCover;
    bool acceptForms = true;
    bool answerYes = true;
    int fileCounter = 1;
    QList<Box> boxes;
};

TEST_F(DemandSettingDlg, TheStoredValuesShowOnlyAfterTheDialogIsShown)
{
    OvDemandData data;
    data.bgImg = QStringLiteral("/pics/bg.png");
    data.marginTop = 15;
    data.stayTime = 12;
    data.layoutRow = 3;
    data.layoutCol = 4;
    OvDemandStore::save(data);
    dialog = std::make_unique<OvDemandSettingDlg>();
    EXPECT_TRUE(dialog->edtBgImg->text().isEmpty());
    EXPECT_EQ(dialog->tblLayout->rowCount(), 0);
    dialog->show();
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return dialog->tblLayout->rowCount() == 3; }, 5000));
    EXPECT_EQ(dialog->tblLayout->columnCount(), 4);
    EXPECT_EQ(dialog->edtBgImg->text(), QStringLiteral("/pics/bg.png"));
    EXPECT_EQ(dialog->frmBtnTop->field()->text(), QStringLiteral("15"));
    EXPECT_EQ(dialog->frmBtnStayTime->field()->text(), QStringLiteral("12s"));
    EXPECT_EQ(dialog->record().marginTop, 15);
    EXPECT_EQ(dialog->record().stayTime, 12);
    EXPECT_FALSE(dialog->btnAddFile->isEnabled());
}

TEST_F(DemandSettingDlg, SelectingACellAddsItAndNamesItsPlace)
{
    openDialog();
    select(1, 2);
    EXPECT_TRUE(dialog->btnAddFile->isEnabled());
    EXPECT_EQ(dialog->lblPositionInfo->text(), QStringLiteral("当前位置：第2行第3列"));
    EXPECT_TRUE(dialog->record().layoutCellData.contains(QStringLiteral("1-2")));
    EXPECT_EQ(dialog->currentCellKey(), QStringLiteral("1-2"));
    auto *frame = qobject_cast<OvDemandDataLayoutThumbFrame *>(dialog->tblLayout->cellWidget(1, 2));
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->selected);
    select(0, 0);
    frame = qobject_cast<OvDemandDataLayoutThumbFrame *>(dialog->tblLayout->cellWidget(1, 2));
    EXPECT_FALSE(frame->selected);
}

TEST_F(DemandSettingDlg, FilesAreAddedNumberedAndTheAddButtonHidesAtNine)
{
    openDialog();
    select(0, 1);
    addFiles(3);
    EXPECT_EQ(fileColumn(), QStringList({QStringLiteral("1 /m/1.mp4"), QStringLiteral("2 /m/2.mp4"),
                                         QStringLiteral("3 /m/3.mp4")}));
    EXPECT_EQ(formTitles.value(0), QStringLiteral("添加文件"));
    auto *frame = qobject_cast<OvDemandDataLayoutThumbFrame *>(dialog->tblLayout->cellWidget(0, 1));
    EXPECT_EQ(frame->path, QStringLiteral("/c/1.png"));
    EXPECT_FALSE(dialog->btnAddFile->isHidden());
    addFiles(6);
    EXPECT_TRUE(dialog->btnAddFile->isHidden());
    EXPECT_EQ(dialog->record().layoutCellData.value(QStringLiteral("0-1")).files.size(), 9);
    acceptForms = false;
    select(0, 0);
    addFiles(1);
    EXPECT_TRUE(dialog->record().layoutCellData.value(QStringLiteral("0-0")).files.isEmpty());
}

TEST_F(DemandSettingDlg, DeletingRenumbersAndANoKeepsTheFile)
{
    openDialog();
    select(0, 0);
    addFiles(3);
    answerYes = false;
    dialog->OnDeleteFile(1);
    EXPECT_EQ(fileColumn().size(), 3);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("确定删除当前文件?"));
    answerYes = true;
    dialog->OnDeleteFile(1);
    EXPECT_EQ(fileColumn(), QStringList({QStringLiteral("1 /m/1.mp4"), QStringLiteral("2 /m/3.mp4")}));
    addFiles(1);
    EXPECT_EQ(fileColumn().last(), QStringLiteral("3 /m/4.mp4"));
    dialog->OnDeleteFile(7);
    dialog->OnDeleteFile(-1);
    EXPECT_EQ(fileColumn().size(), 3);
}

TEST_F(DemandSettingDlg, EditingShowsTheFileAndKeepsItsPlace)
{
    openDialog();
    select(0, 0);
    addFiles(2);
    nextMedia = QStringLiteral("/m/edited.mp4");
    nextCover = QStringLiteral("/c/edited.png");
    dialog->OnModifyFile(0);
    EXPECT_EQ(formTitles.last(), QStringLiteral("编辑文件"));
    EXPECT_EQ(shownPaths.last(), QStringLiteral("/m/1.mp4"));
    EXPECT_EQ(fileColumn(), QStringList({QStringLiteral("1 /m/edited.mp4"), QStringLiteral("2 /m/2.mp4")}));
    EXPECT_EQ(dialog->tblFiles->currentRow(), 0);
}

TEST_F(DemandSettingDlg, MovingSwapsNeighboursAndStopsAtTheEnds)
{
    openDialog();
    select(0, 0);
    addFiles(3);
    dialog->tblFiles->selectRow(0);
    QTest::mouseClick(dialog->btnToUp, Qt::LeftButton);
    EXPECT_EQ(fileColumn().first(), QStringLiteral("1 /m/1.mp4"));
    QTest::mouseClick(dialog->btnToDown, Qt::LeftButton);
    EXPECT_EQ(fileColumn(), QStringList({QStringLiteral("1 /m/2.mp4"), QStringLiteral("2 /m/1.mp4"),
                                         QStringLiteral("3 /m/3.mp4")}));
    EXPECT_EQ(dialog->tblFiles->currentRow(), 1);
    dialog->tblFiles->selectRow(2);
    QTest::mouseClick(dialog->btnToDown, Qt::LeftButton);
    EXPECT_EQ(fileColumn().last(), QStringLiteral("3 /m/3.mp4"));
}

TEST_F(DemandSettingDlg, ExitAcceptsOnlyAfterASaveAndDropsLaterEdits)
{
    struct Case { bool saveFirst; int result; };
    for (const Case c : {Case{false, 0}, Case{true, 1}}) {
        ClickPlayTest::wipeStore();
        auto *body = new OvDemandSettingDlg;
        OvFrameDialogAIO frame(QStringLiteral("点播设置"), body, OvFrameDialog::NoButton, nullptr, false);
        QTimer::singleShot(200, body, [&, body] {
            body->frmBtnTop->setValue(33);
            if (c.saveFirst)
                QTest::mouseClick(body->btnSave, Qt::LeftButton);
            body->frmBtnTop->setValue(44);
            QTest::mouseClick(body->btnExit, Qt::LeftButton);
        });
        EXPECT_EQ(frame.exec(), c.result) << c.saveFirst;
        EXPECT_EQ(OvDemandStore::load().marginTop, c.saveFirst ? 33 : 10);
    }
}

TEST_F(DemandSettingDlg, ATypedPasswordIsSavedAsAHashAndNeverShown)
{
    openDialog();
    QTest::keyClicks(dialog->edtMgrPwd, QStringLiteral("abc;1 2"));
    EXPECT_EQ(dialog->edtMgrPwd->text(), QStringLiteral("abc12"));
    QTest::mouseClick(dialog->btnSave, Qt::LeftButton);
    const QString stored = OvConfiger::instance()->stringValue(OvDemandKeys::managerPassword());
    EXPECT_TRUE(OvDemandPassword::matches(QStringLiteral("abc12"), stored));
    dialog.reset();
    openDialog();
    EXPECT_TRUE(dialog->edtMgrPwd->text().isEmpty());
    QTest::mouseClick(dialog->btnSave, Qt::LeftButton);
    EXPECT_EQ(OvConfiger::instance()->stringValue(OvDemandKeys::managerPassword()), stored);
}

TEST_F(DemandSettingDlg, ExportAndImportCarryTheGridButNotThePassword)
{
    openDialog();
    QTest::keyClicks(dialog->edtMgrPwd, QStringLiteral("secret"));
    dialog->frmBtnRow->setValue(4);
    select(3, 1);
    addFiles(2);
    const QString path = dir.filePath(QStringLiteral("点播设置.ovdt"));
    dialog->exportTo(path);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].kind, OvDemandSettingDlg::Box::Information);
    EXPECT_EQ(boxes[0].text, QStringLiteral("数据导出成功!"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("secret"));

    dialog.reset();
    openDialog();
    dialog->importFrom(path);
    EXPECT_EQ(boxes.last().text, QStringLiteral("数据导入完成!"));
    EXPECT_EQ(dialog->tblLayout->rowCount(), 4);
    EXPECT_EQ(dialog->record().layoutCellData.value(QStringLiteral("3-1")).files.size(), 2);
    EXPECT_TRUE(dialog->record().mgrPwd.isEmpty());
}

TEST_F(DemandSettingDlg, AnImportThatFailsSaysWhyAndChangesNothing)
{
    const QString broken = dir.filePath(QStringLiteral("broken.ovdt"));
    const QString large = dir.filePath(QStringLiteral("large.ovdt"));
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\"layoutRow\":");
        QFile big(large);
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        big.write(QByteArray(int(OvDemandExportFile::maxBytes) + 1, ' '));
    }
    openDialog();
    const QJsonObject before = dialog->record().toJson();
    struct Case { QString path; const char *text; };
    const Case cases[] = {
        {broken, "文件数据解析失败!"},
        {large, "文件太大，不是点播设置文件!"},
        {dir.filePath(QStringLiteral("none.ovdt")), "文件打开失败!"},
    };
    for (const Case &c : cases) {
        dialog->importFrom(c.path);
        ASSERT_FALSE(boxes.isEmpty());
        EXPECT_EQ(boxes.last().kind, OvDemandSettingDlg::Box::Error);
        EXPECT_EQ(boxes.last().title, QStringLiteral("导入"));
        EXPECT_EQ(boxes.last().text, QString::fromUtf8(c.text));
        EXPECT_EQ(dialog->record().toJson(), before);
    }
}

} // namespace DemandSettingDlgTests
