#include "ui/propertypanels/OvFileSoundChannelSetDlg.h"

#include "programs/OvProgramFileItem.h"

#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QGridLayout>
#include <QLabel>

OvFileSoundChannelSetDlg::OvFileSoundChannelSetDlg(int mediaChannels, int cardChannels, const QBitArray &routing,
                                                   QWidget *parent)
    : OvDialogContentBase(parent), m_mediaChannels(qMax(0, mediaChannels)), m_cardChannels(qMax(0, cardChannels))
{
    setObjectName(QStringLiteral("OvFileSoundChannelSetDlg"));
    auto *grid = new QGridLayout(this);
    for (int card = 0; card < m_cardChannels; ++card)
        grid->addWidget(new QLabel(tr("声卡声道%1").arg(card + 1), this), 0, card + 1, Qt::AlignCenter);
    for (int media = 0; media < m_mediaChannels; ++media) {
        grid->addWidget(new QLabel(tr("音轨声道%1").arg(media + 1), this), media + 1, 0);
        for (int card = 0; card < m_cardChannels; ++card) {
            auto *check = new OvUILIB::OvToolButton(this);
            check->setObjectName(QStringLiteral("channel_%1_%2").arg(media).arg(card));
            check->setCheckable(true);
            OvUILIB::setCheckBoxStyle(check);
            const int bit = media * m_cardChannels + card;
            check->setChecked(bit < routing.size() && routing.testBit(bit));
            grid->addWidget(check, media + 1, card + 1, Qt::AlignCenter);
            m_cells.append(check);
        }
    }
}

OvFileSoundChannelSetDlg *OvFileSoundChannelSetDlg::forFile(const OvProgramFileItem *file, int cardChannels,
                                                            QWidget *parent)
{
    return new OvFileSoundChannelSetDlg(file->mediaChannelCount(), cardChannels, file->record().soundChannelArray,
                                        parent);
}

QBitArray OvFileSoundChannelSetDlg::selectedChannels() const
{
    QBitArray bits(m_cells.size());
    for (int index = 0; index < m_cells.size(); ++index)
        bits.setBit(index, m_cells.at(index)->isChecked());
    return bits;
}

QAbstractButton *OvFileSoundChannelSetDlg::cell(int mediaChannel, int cardChannel) const
{
    const int index = mediaChannel * m_cardChannels + cardChannel;
    return mediaChannel < m_mediaChannels && cardChannel < m_cardChannels ? m_cells.value(index) : nullptr;
}
