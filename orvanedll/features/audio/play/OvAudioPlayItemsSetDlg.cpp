#include "features/audio/play/OvAudioPlayItemsSetDlg.h"

#include "features/audio/play/OvAudioPlayChoices.h"
#include "features/audio/play/OvAudioVolumeRow.h"
#include "ui/mainwindow/OvSlider.h"
#include "widgets/OvToolButton.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

OvAudioPlayItemsSetDlg::OvAudioPlayItemsSetDlg(QWidget *parent) : OvDialogContentBase(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("OvAudioPlayItemsSetDlg"));
    resize(350, 77);
    setWindowTitle(QStringLiteral("OvAudioPlayItemsSetDlg"));
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    grid->setVerticalSpacing(15);
    auto *volumeLabel = new QLabel(tr("音量："), this);
    volumeLabel->setObjectName(QStringLiteral("label_4"));
    volumeRow = new OvAudioVolumeRow(this, 100);
    grid->addWidget(volumeLabel, 0, 0);
    grid->addLayout(volumeRow->layout(), 0, 1);
    auto *modeLabel = new QLabel(tr("播放模式："), this);
    modeLabel->setObjectName(QStringLiteral("label_5"));
    cbMode = new QComboBox(this);
    cbMode->setObjectName(QStringLiteral("cbMode"));
    cbMode->addItems(OvAudioPlayChoices::texts("OvAudioPlayItemsSetDlg"));
    cbMode->setCurrentIndex(1);
    grid->addWidget(modeLabel, 1, 0);
    grid->addWidget(cbMode, 1, 1);
    setTabOrder(volumeRow->btnVol, volumeRow->sdVol);
    setTabOrder(volumeRow->sdVol, volumeRow->leVol);
    setTabOrder(volumeRow->leVol, cbMode);
}

int OvAudioPlayItemsSetDlg::getVolume() const
{
    return volumeRow->volume();
}

int OvAudioPlayItemsSetDlg::getPlayMode() const
{
    return cbMode->currentIndex();
}
