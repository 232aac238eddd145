#pragma once
// The body of the channel-mapping dialog of a placed file: the channel grid
// of the sound-card mixer in a scroll area, its header column the file's
// channels ("输入", below) and its header row the card's channels ("输出",
// at the right). The routing comes back as the row-major bit array the file
// item keeps (file channels x card channels); the caller applies it.
#include "dialogs/OvDialogContentBase.h"

#include <QBitArray>

class OvChannelTableWidget;
class OvProgramFileItem;

class OvFileSoundChannelSetDlg : public OvDialogContentBase
{
    Q_OBJECT
public:
    explicit OvFileSoundChannelSetDlg(QWidget *parent = nullptr);

    // The grid takes the file's routing and its row and column counts.
    void setProgramFile(OvProgramFileItem *file);
    QBitArray soundChannels() const;
    OvChannelTableWidget *table() const { return m_table; }

private:
    OvChannelTableWidget *m_table;
};
