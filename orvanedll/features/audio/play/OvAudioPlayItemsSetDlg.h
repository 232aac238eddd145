#pragma once
// Volume and play mode for several background-audio entries at once; it
// opens at volume 100 and "next after the end" whatever the entries hold.
#include "dialogs/OvDialogContentBase.h"

class OvAudioVolumeRow;
class QComboBox;

class OvAudioPlayItemsSetDlg : public OvDialogContentBase
{
    Q_OBJECT
public:
    explicit OvAudioPlayItemsSetDlg(QWidget *parent = nullptr);

    int getVolume() const;
    int getPlayMode() const;

    QComboBox *cbMode;
    OvAudioVolumeRow *volumeRow;
};
