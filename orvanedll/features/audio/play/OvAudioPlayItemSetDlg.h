#pragma once
// The settings of one background-audio entry: its file (chosen again, or
// shown in the file manager), its shortcut key, its volume and its play
// mode. It changes nothing itself: the panel reads the record after OK.
// A key another entry uses is refused, and the dialog stays open.
#include "dialogs/OvDialogContentBase.h"

class OvAudioVolumeRow;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

class OvAudioPlayItemSetDlg : public OvDialogContentBase
{
    Q_OBJECT
public:
    explicit OvAudioPlayItemSetDlg(QWidget *parent = nullptr);

    // `param` and `result` are AudioPlayItem__ records.
    void setParam(void *param) override;
    void getParam(void *result) override;
    bool onOk() override;

    // The key in the field: a digit or capital letter, else 0.
    char getShortCut() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

    QLineEdit *lePath;
    QPushButton *btnSelect;
    QPushButton *btnOpen;
    QLineEdit *leShortCut;
    QComboBox *cbMode;
    OvAudioVolumeRow *volumeRow;

private slots:
    void on_btnOpen_clicked();
    void on_btnSelect_clicked();

private:
    void buildForm();

    // The entry's own key, which it may keep.
    char m_ownShortCut = 0;
};
