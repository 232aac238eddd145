#include "features/OvSequenceFolderDialog.h"

#include "media/OvSOFramesMediaItem.h"

#include "dialogs/OvFrameDialog.h"
#include "dialogs/OvTipDlg.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

QString pageText(const char *text)
{
    return QCoreApplication::translate("OvSequenceFolderDialog", text);
}

QLabel *fixedLabel(const QString &text)
{
    auto *label = new QLabel(text);
    label->setFixedWidth(60);
    return label;
}

} // namespace

bool OvSequenceFolderDialog::edit(const QString &title, QString &folder, int &fps, QWidget *parent)
{
    auto *page = new QWidget;
    page->setFixedSize(360, 60);
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(10);
    grid->setHorizontalSpacing(10);
    auto *path = new QLineEdit(folder);
    path->setObjectName("folder");
    auto *choose = new QPushButton(pageText("选择文件"));
    choose->setObjectName("choose");
    choose->setFixedWidth(72);
    choose->setStyleSheet("background-color : rgb(102, 102, 102)");
    auto *rate = new QSpinBox;
    rate->setObjectName("fps");
    rate->setRange(1, 60);
    rate->setValue(qBound(1, fps, 60));
    grid->addWidget(fixedLabel(pageText("文件夹:")), 0, 0);
    grid->addWidget(path, 0, 1);
    grid->addWidget(choose, 0, 2);
    grid->addWidget(fixedLabel(pageText("帧率:")), 1, 0);
    grid->addWidget(rate, 1, 1);
    QObject::connect(choose, &QPushButton::clicked, page, [page, path] {
        const QString chosen = QFileDialog::getExistingDirectory(page, pageText("选择目录"), QString(),
                                                                 QFileDialog::ShowDirsOnly);
        if (!chosen.isEmpty())
            path->setText(chosen);
    });

    QWidget *owner = parent ? parent : QApplication::activeWindow();
    OvFrameDialog frame(owner);
    frame.setWindowTitle(title);
    frame.addButtons(OvFrameDialog::Ok | OvFrameDialog::Cancel);
    frame.setDefaultButton(OvFrameDialog::Ok);
    frame.setResizeFlags(OvFrameDialog::ResizeFlags());
    frame.setMargin(20, 26, 20, 10);
    frame.setCentralWidget(page, false);
    // OK waits for a folder that holds pictures; the other buttons pass.
    frame.setStandardGuardian([&frame, path](OvFrameDialog::StandardButton which) {
        if (which != OvFrameDialog::Ok)
            return false;
        const QString problem = OvSOFramesMediaItem::folderProblem(path->text());
        if (problem.isEmpty())
            return false;
        OvTipDlg::information(&frame, pageText("提示"), problem, OvFrameDialog::Ok);
        return true;
    });
    if (onBuilt)
        onBuilt(page);
    if (frame.exec(owner) != OvFrameDialog::Ok)
        return false;
    folder = path->text();
    fps = rate->value();
    return true;
}

namespace {

struct SequencePageInstallation
{
    SequencePageInstallation() { OvSequenceFolderPage::install(&dialog); }
    ~SequencePageInstallation() { OvSequenceFolderPage::install(nullptr); }
    OvSequenceFolderDialog dialog;
};

const SequencePageInstallation sequencePageInstallation;

} // namespace
