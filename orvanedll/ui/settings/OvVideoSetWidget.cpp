#include "ui/settings/OvVideoSetWidget.h"

#include "ui/settings/OvSettingsForm.h"

#include "media/OvMediaItemBase.h"
#include "media/st_MediaInfoStru.h"
#include "shell/OvShellExtensions.h"
#include "ui/OvComboBox.h"

#include "widgets/OvToolButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Rows top to bottom: automatic, top field first, bottom field first.
constexpr int modeByRow[] = {2, 0, 1};
}

OvVideoSetWidget::OvVideoSetWidget(QWidget *parent) : OvDialogContentBase(parent)
{
    setObjectName(QStringLiteral("OvVideoSetWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QHBoxLayout *row = OvSettingsForm::row(layout, this);
    row->addWidget(new QLabel(tr("反交错："), this));
    deMode = new OvComboBox(this);
    deMode->setObjectName(QStringLiteral("deMode"));
    deMode->setFixedWidth(200);
    deMode->addItems({tr("自动"), tr("上场"), tr("下场")});
    row->addWidget(deMode);
    row->addStretch();
    Chk_hdrConvertToSdr = OvSettingsForm::checkButton(this, "Chk_hdrConvertToSdr", tr("HDR转SDR"));
    layout->addWidget(Chk_hdrConvertToSdr, 0, Qt::AlignLeft);
}

int OvVideoSetWidget::rowOfMode(int mode)
{
    for (int row = 0; row < 3; ++row)
        if (modeByRow[row] == mode)
            return row;
    return -1;
}

int OvVideoSetWidget::modeOfRow(int row)
{
    return row >= 0 && row < 3 ? modeByRow[row] : -1;
}

void OvVideoSetWidget::setParam(void *item)
{
    const auto *media = static_cast<OvMediaItemBase *>(item);
    if (!media)
        return;
    const int row = rowOfMode(media->interLacedMode());
    if (row >= 0)
        deMode->setCurrentIndex(row);
    Chk_hdrConvertToSdr->setChecked(media->hdrToSdr());
}

void OvVideoSetWidget::getParam(void *record)
{
    auto *info = static_cast<st_MediaInfoStru *>(record);
    const int mode = modeOfRow(deMode->currentIndex());
    info->interLacedMode = mode >= 0 ? mode : modeByRow[0];
    info->bHdrToSdr = Chk_hdrConvertToSdr->isChecked();
}

namespace {
// The media item's settings entry asks for this body by name.
const bool videoSettingsRegistered = [] {
    OvShellExtensions::shared().registerContent(QStringLiteral("OvVideoSetWidget"),
                                                [](QWidget *parent) { return new OvVideoSetWidget(parent); });
    return true;
}();
}
