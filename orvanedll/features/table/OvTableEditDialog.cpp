#include "features/table/OvTableEditDialog.h"

#include "features/table/OvTableForm.h"

#include "media/OvMediaCommands.h"
#include "media/OvMediaLog.h"
#include "media/OvTableMediaItem.h"
#include "media/OvTableState.h"

#include "dialogs/OvFrameDialog.h"
#include "dialogs/OvTipDlg.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QThread>

namespace OvTableEditDialogText {

// Without widgets (a process with no widget application, or off the GUI
// thread) the picture keeps the table's size, black.
QImage blankPicture(const QByteArray &tableBytes)
{
    OvTableState state;
    if (!OvTableState::fromBytes(tableBytes, state))
        state = OvTableState();
    qint64 width = 0, height = 0;
    for (int size : state.columnWidths)
        width += size;
    for (int size : state.rowHeights)
        height += size;
    QImage picture(int(width) + 1, int(height) + 1, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::black);
    return picture;
}

} // namespace OvTableEditDialogText


bool OvTableEditDialog::edit(OvTableMediaItem *item, QWidget *parent)
{
    if (!item)
        return false;
    auto *form = new OvTableForm(item->tableData());
    const QString loadError = form->loadError();
    QWidget *owner = parent ? parent : QApplication::activeWindow();
    // 1000 x 600, or what a smaller screen leaves beside the frame's title,
    // margins and buttons.
    QSize size(1000, 600);
    if (QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() - QSize(60, 140));
    form->setMinimumSize(size);
    form->resize(size);

    OvFrameDialog frame(owner);
    frame.setWindowTitle(QCoreApplication::translate("OvTableEditDialog", "表格"));
    frame.addButtons(OvFrameDialog::Ok | OvFrameDialog::Cancel);
    frame.setDefaultButton(OvFrameDialog::Ok);
    frame.setResizeFlags(OvFrameDialog::ResizeFlags());
    frame.setMargin(20, 26, 20, 10);
    frame.setCentralWidget(form, false);
    // OK waits for a table the item can store; the other buttons pass.
    frame.setStandardGuardian([&frame, form](OvFrameDialog::StandardButton which) {
        if (which != OvFrameDialog::Ok)
            return false;
        OvTableState stored;
        QString problem;
        if (OvTableState::fromBytes(form->tableData(), stored, &problem))
            return false;
        OvTipDlg::information(&frame, QCoreApplication::translate("OvTableEditDialog", "提示"), QCoreApplication::translate("OvTableEditDialog", "表格无法保存：%1").arg(problem),
                              OvFrameDialog::Ok);
        return true;
    });
    if (onBuilt)
        onBuilt(form);
    if (!loadError.isEmpty())
        OvTipDlg::information(owner, QCoreApplication::translate("OvTableEditDialog", "提示"), QCoreApplication::translate("OvTableEditDialog", "表格数据已损坏，显示新表格：%1").arg(loadError),
                              OvFrameDialog::Ok);
    if (frame.exec(owner) != OvFrameDialog::Ok)
        return false;
    return OvMediaCommands::instance()->tableSetting(item, form->tableData(), OvMediaCommands::defaultSyncFlags);
}

QImage OvTableEditDialog::picture(const QByteArray &tableBytes)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()) ||
        QThread::currentThread() != QCoreApplication::instance()->thread()) {
        qCWarning(lcMedia) << "table: the picture is drawn on the GUI thread of a widget application only";
        return OvTableEditDialogText::blankPicture(tableBytes);
    }
    QString error;
    const QImage picture = OvTableForm::renderTablePicture(tableBytes, &error);
    if (!error.isEmpty())
        qCWarning(lcMedia) << "table data refused, the new table is shown:" << error;
    return picture;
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
