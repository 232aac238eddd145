#pragma once
// The echo window as the host places it in its work page: the echo view, an
// audio level bar beside it and, below, the control pane for the output
// (copy output to pre-edit, pause, play, stop, mute, volume, black screen).
// Every button goes through the user-operation facade; the pane is hidden in
// real work mode.
#include <QWidget>

class OvProgramEchoWidget;
class OvSimpleButtonGroup;
class OvSlider;
class QFrame;
namespace OvUILIB {
class OvAudioIndicator;
class OvToolButton;
}

class Q_DECL_EXPORT OvProgramEchoContainer : public QWidget
{
    Q_OBJECT
public:
    explicit OvProgramEchoContainer(QWidget *parent = nullptr);
    ~OvProgramEchoContainer() override;

    OvProgramEchoWidget *view() const { return echoView; }
    OvSimpleButtonGroup *controlPane() const { return pane; }
    OvUILIB::OvToolButton *switchButton() const { return btnSwitch; }
    OvUILIB::OvToolButton *pauseButton() const { return btnPause; }
    OvUILIB::OvToolButton *playButton() const { return btnPlay; }
    OvUILIB::OvToolButton *stopButton() const { return btnStop; }
    OvUILIB::OvToolButton *muteButton() const { return btnMute; }
    OvUILIB::OvToolButton *blackButton() const { return btnBlack; }
    OvSlider *volumeSlider() const { return slider; }
    OvUILIB::OvAudioIndicator *levelBar() const { return level; }

    // Checks play (0), pause (1) or stop (2) and unchecks the other two.
    void setPlayState(int state);
    void setCtrlPaneDisalbed(bool disabled);

public Q_SLOTS:
    void onBtnSwitchClicked();
    void onBtnPlayClicked();
    void onBtnPauseClicked();
    void onBtnStopClicked();
    void onBtnVolumeToggled(bool mute);
    void onVolumeChanged(int volume);
    void onBtnBlackScreenClicked();

protected:
    void customEvent(QEvent *event) override;

private:
    void buildButtons();
    void buildLayout();
    void connectControls();
    static void buildPaneLayout(OvSimpleButtonGroup *group, const QList<QWidget *> &widgets);
    void followWorkMode();

    OvProgramEchoWidget *echoView = nullptr;
    OvSimpleButtonGroup *pane = nullptr;
    OvUILIB::OvToolButton *btnSwitch = nullptr;
    QFrame *separator = nullptr;
    OvUILIB::OvToolButton *btnPause = nullptr;
    OvUILIB::OvToolButton *btnPlay = nullptr;
    OvUILIB::OvToolButton *btnStop = nullptr;
    OvUILIB::OvToolButton *btnMute = nullptr;
    OvSlider *slider = nullptr;
    OvUILIB::OvToolButton *btnBlack = nullptr;
    OvUILIB::OvAudioIndicator *level = nullptr;
};
