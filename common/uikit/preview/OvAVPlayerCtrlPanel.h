#pragma once
// The preview's control bar: progress, play and pause, stop, mute, volume,
// time and back.
#include <QPointer>
#include <QWidget>

class OvMpvPlayer;
class QLabel;
class QPushButton;
class QSlider;
class QTimer;
namespace OvUILIB { class OvToolButton; }

namespace OvUILIB {

class OvAVPlayerCtrlPanel : public QWidget
{
    Q_OBJECT
public:
    // `playerWidget` receives the controls' events (it shows and hides the bar).
    explicit OvAVPlayerCtrlPanel(QWidget *playerWidget = nullptr);

    void setPlayer(OvMpvPlayer *player);
    OvMpvPlayer *boundPlayer() const { return player; }

    // "hh:mm:ss / hh:mm:ss": elapsed whole seconds and remaining whole seconds.
    static QString timeText(qint64 position, qint64 duration);
    // "00:00:00 / hh:mm:ss" for a known total.
    static QString durationText(qint64 duration);

    QSlider *progressSlider() const { return progress; }
    QSlider *volumeSlider() const { return volSlider; }
    QPushButton *playButton() const { return btnPlayAndPause; }
    OvToolButton *stopButton() const { return btnStop; }
    OvToolButton *muteButton() const { return btnMute; }
    QPushButton *backButton() const { return btnBack; }
    QLabel *timeLabel() const { return labelTime; }
    QTimer *tickTimer() const { return updateTimer; }

signals:
    void backSignal();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void showPlayLook(int state);
    void onTick();
    void onProgressChanged(int value);
    void onDurationChanged(qint64 milliseconds);
    void onPlayClicked();
    void onStopClicked();
    void onSeekFinished(qint64 position);

    QSlider *progress = nullptr;
    QPushButton *btnPlayAndPause = nullptr;
    OvToolButton *btnStop = nullptr;
    OvToolButton *btnMute = nullptr;
    QSlider *volSlider = nullptr;
    QLabel *labelTime = nullptr;
    QPushButton *btnBack = nullptr;
    QPointer<OvMpvPlayer> player;
    QList<QMetaObject::Connection> playerConnections;
    QTimer *updateTimer;
    qint64 duration = 0;
    qint64 position = 0;
};

}
