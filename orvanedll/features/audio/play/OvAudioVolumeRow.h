#pragma once
// The volume row both entry dialogs show: a mute button, a slider and the
// number. The number is the volume the dialog reports: the button off shows
// 0 while the slider keeps its place, so turning it on again restores it.
#include <QObject>

class OvSlider;
class QHBoxLayout;
class QLineEdit;
class QWidget;
namespace OvUILIB {
class OvToolButton;
}


class OvAudioVolumeRow : public QObject
{
    Q_OBJECT
public:
    // Builds the row into `owner` with the volume shown at first.
    OvAudioVolumeRow(QWidget *owner, int volume);

    QHBoxLayout *layout() const { return m_layout; }
    // The number in the field, 0 when it is not one.
    int volume() const;
    void setVolume(int volume);

    OvUILIB::OvToolButton *btnVol;
    OvSlider *sdVol;
    QLineEdit *leVol;

private:
    void onButtonToggled(bool on);
    void onSliderChanged(int value);
    void onTextChanged(const QString &text);

    QHBoxLayout *m_layout;
};
