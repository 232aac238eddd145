#include "ui/settings/OvSoundCardWidget.h"

#include "ui/settings/OvSettingsForm.h"

#include "programs/OvAudioMixerManager.h"

#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

OvSoundCardWidget::OvSoundCardWidget(const QStringList &cardNames, int card, int channels, QWidget *parent)
    : QWidget(parent), m_hasDefault(OvAudioMixerManager::shared()->hasDefaultDevice())
{
    setObjectName(QStringLiteral("OvSoundCardWidget"));
    setFixedHeight(28);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    label_name = new QLabel(tr("第一声卡:"), this);
    label_name->setObjectName(QStringLiteral("label_name"));
    cbSoundCard = new QComboBox(this);
    cbSoundCard->setObjectName(QStringLiteral("cbSoundCard"));
    cbSoundCard->setMinimumWidth(300);
    cbSoundCard->setMaxVisibleItems(1000);
    cbSoundCard->addItem(tr("无"));
    if (m_hasDefault)
        cbSoundCard->addItem(tr("默认"));
    cbSoundCard->addItems(cardNames);
    cbSoundChannel = new QComboBox(this);
    cbSoundChannel->setObjectName(QStringLiteral("cbSoundChannel"));
    cbSoundChannel->addItems({tr("默认"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("6"), QStringLiteral("8")});
    btnDel = new OvUILIB::OvToolButton(this);
    btnDel->setObjectName(QStringLiteral("btnDel"));
    btnDel->setFixedSize(14, 14);
    OvUILIB::setButtonImageFile(btnDel, OvSettingsForm::deletePicture());
    btnDel->hide();
    row->addWidget(label_name);
    row->addWidget(cbSoundCard);
    row->addSpacing(16);
    row->addWidget(new QLabel(tr("声道数"), this));
    row->addWidget(cbSoundChannel);
    row->addWidget(btnDel);
    row->addStretch();
    selectCard(card);
    selectChannels(channels);
    connect(btnDel, &OvUILIB::OvToolButton::clicked, this, &OvSoundCardWidget::btnDelClicked);
    connect(cbSoundCard, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &OvSoundCardWidget::cbSoundCardChanged);
}

void OvSoundCardWidget::selectCard(int card)
{
    if (card == OvAudioMixerManager::noDevice || (card == OvAudioMixerManager::defaultDevice && !m_hasDefault))
        cbSoundCard->setCurrentIndex(0);
    else if (card == OvAudioMixerManager::defaultDevice)
        cbSoundCard->setCurrentIndex(1);
    else {
        const int position = card + 1 + (m_hasDefault ? 1 : 0);
        cbSoundCard->setCurrentIndex(position >= 0 && position < cbSoundCard->count() ? position : 0);
    }
}

void OvSoundCardWidget::selectChannels(int channels)
{
    const int position = channels == OvAudioMixerManager::defaultChannels
                             ? 0
                             : cbSoundChannel->findText(QString::number(channels));
    cbSoundChannel->setCurrentIndex(qMax(0, position));
}

int OvSoundCardWidget::card() const
{
    const int item = cbSoundCard->currentIndex();
    if (item <= 0)
        return OvAudioMixerManager::noDevice;
    return item - (m_hasDefault ? 2 : 1);
}

QString OvSoundCardWidget::cardText() const
{
    return cbSoundCard->currentText();
}

int OvSoundCardWidget::channels() const
{
    const int item = cbSoundChannel->currentIndex();
    return item <= 0 ? OvAudioMixerManager::defaultChannels : cbSoundChannel->currentText().toInt();
}

void OvSoundCardWidget::setName(const QString &text)
{
    label_name->setText(text);
}

void OvSoundCardWidget::setDelVisible(bool visible)
{
    btnDel->setVisible(visible);
}

void OvSoundCardWidget::cbSoundCardChanged(int)
{
    emit soundCardChanged();
}
