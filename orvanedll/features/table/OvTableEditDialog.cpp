#include "features/table/OvTableEditDialog.h"

#include "features/table/OvTableForm.h"

#include "media/OvMediaCommands.h"
#include "media/OvTableMediaItem.h"

#include "dialogs/OvFrameDialog.h"
#include "dialogs/OvTipDlg.h"

#include <QApplication>

namespace {

QString dialogText(const char *text)
{
    return QCoreApplication::translate("OvTableEditDialog", text);
}

} // namespace

bool OvTableEditDialog::edit(OvTableMediaItem *item, QWidget *parent)
{
    if (!item)
        return false;
    auto *form = new OvTableForm(item->tableData());
    form->setMinimumSize(1000, 600);
    form->resize(1000, 600);

    QWidget *owner = parent ? parent : QApplication::activeWindow();
    OvFrameDialog frame(owner);
    frame.setWindowTitle(dialogText("表格"));
    frame.addButtons(OvFrameDialog::Ok | OvFrameDialog::Cancel);
    frame.setDefaultButton(OvFrameDialog::Ok);
    frame.setResizeFlags(OvFrameDialog::ResizeFlags());
    frame.setMargin(20, 26, 20, 10);
    frame.setCentralWidget(form, false);
    // OK waits for a table the item can store; the other buttons pass.
    frame.setStandardGuardian([&frame, form](OvFrameDialog::StandardButton which) {
        if (which != OvFrameDialog::Ok)
            return false;
        OvTableData stored;
        QString problem;
        if (OvTableData::fromBytes(form->tableData(), stored, &problem))
            return false;
        OvTipDlg::information(&frame, dialogText("提示"), dialogText("表格无法保存：%1").arg(problem),
                              OvFrameDialog::Ok);
        return true;
    });
    if (onBuilt)
        onBuilt(form);
    if (frame.exec(owner) != OvFrameDialog::Ok)
        return false;
    return OvMediaCommands::instance()->tableSetting(item, form->tableData(), OvMediaCommands::defaultSyncFlags);
}

namespace {

struct TableEditorInstallation
{
    TableEditorInstallation() { OvTableEditorPage::install(&dialog); }
    ~TableEditorInstallation() { OvTableEditorPage::install(nullptr); }
    OvTableEditDialog dialog;
};

const TableEditorInstallation tableEditorInstallation;

} // namespace
