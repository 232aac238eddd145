#include "ui/settings/CacheClearUI.h"

#include "ui/settings/OvSettingsForm.h"

#include "dialogs/OvFrameDialog.h"
#include "widgets/OvToolButton.h"

#include <QGridLayout>
#include <QLabel>

namespace {
QLabel *explanation(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: rgb(98, 98, 98);"));
    return label;
}
}

CacheClearUI::CacheClearUI(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CacheClearUI"));
    setWindowTitle(tr("清理缓存"));
    resize(387, 54);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    cbClearMedia = OvSettingsForm::checkButton(this, "cbClearMedia", QStringLiteral("MediaCache"));
    cbClearFile = OvSettingsForm::checkButton(this, "cbClearFile", tr("文件缓存"));
    for (OvUILIB::OvToolButton *button : {cbClearMedia, cbClearFile})
        button->setMinimumSize(103, 23);
    grid->addWidget(cbClearMedia, 0, 0);
    grid->addWidget(explanation(this, tr("（历史传输的素材库文件）")), 0, 1);
    grid->addWidget(cbClearFile, 1, 0);
    grid->addWidget(explanation(this, tr("（文件的缩略图等缓存信息，清理后建议重启工程）")), 1, 1);
}

int CacheClearUI::mask() const
{
    return (cbClearMedia->isChecked() ? MediaCache : 0) | (cbClearFile->isChecked() ? FileCache : 0);
}

int CacheClearUI::ask(QWidget *parent)
{
    auto *form = new CacheClearUI;
    OvFrameDialog dialog(tr("清空缓存"), form, parent, OvFrameDialog::Ok | OvFrameDialog::Cancel, OvFrameDialog::Ok,
                         OvFrameDialog::ResizeFlags(), false, RECT{20, 26, 20, 10});
    if (dialog.exec(parent) != OvFrameDialog::Ok)
        return -1;
    return form->mask();
}
