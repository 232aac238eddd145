#pragma once
// The body of the channel-mapping dialog of a placed file: one row per
// channel of the media, one check button per channel of the file's sound
// card; a pressed button routes that media channel to that card channel.
// Set up from the file's current routing; the selection comes back as the
// row-major bit array the file item keeps (media channels x card channels).
#include "dialogs/OvDialogContentBase.h"

#include <QBitArray>
#include <QList>

class OvProgramFileItem;
class QAbstractButton;

class OvFileSoundChannelSetDlg : public OvDialogContentBase
{
    Q_OBJECT
public:
    OvFileSoundChannelSetDlg(int mediaChannels, int cardChannels, const QBitArray &routing,
                             QWidget *parent = nullptr);
    // The file's media channels, card channels and routing.
    static OvFileSoundChannelSetDlg *forFile(const OvProgramFileItem *file, int cardChannels, QWidget *parent);

    QBitArray selectedChannels() const;
    QAbstractButton *cell(int mediaChannel, int cardChannel) const;

private:
    int m_mediaChannels;
    int m_cardChannels;
    QList<QAbstractButton *> m_cells;
};
