#pragma once
// Plays one file of the background-audio list through a stand-alone player
// of the player core, audio only (the core is given a hidden window and a
// small video rectangle, which it needs to open a file). It has the shape of
// a media player: state, medium status, position and duration in
// milliseconds, volume, mute, an error signal and change signals, each
// emitted only when its value really changes.
//
// While playing, a 200 ms tick moves the position: it is read from a steady
// clock since the last play or seek, and taken from the core's own position
// when the two part by more than a second (a stalled sound device). The end
// is declared on the first tick that finds the position less than one tick
// from the core's duration; the tick before the end is shortened to land on
// it. Main thread only.
//
// The core's Open keeps the event queue moving while it waits: a new medium
// or a reset asked for meanwhile is carried out once the open has returned.
#include <QObject>
#include <QRect>
#include <QUrl>
#include <QVariant>

struct IBasePlayer;

class OvAudioPlayer : public QObject
{
    Q_OBJECT
public:
    enum State { NoState = -1, StoppedState = 0, PlayingState = 1, PausedState = 2 };
    Q_ENUM(State)
    enum MediaStatus { UnknownMediaStatus = 0, LoadedMedia = 3, EndOfMedia = 7, InvalidMedia = 8 };
    Q_ENUM(MediaStatus)
    enum Error { ResourceError = 1 };
    Q_ENUM(Error)

    explicit OvAudioPlayer(QObject *parent = nullptr);
    ~OvAudioPlayer() override;

    void setVideoWindow(quint64 window) { m_videoWindow = window; }
    void setVideoRect(int x, int y, int width, int height) { m_videoRect = QRect(x, y, width, height); }

    void setMedia(const QUrl &url);
    void play();
    void pause();
    void stop();
    void setPosition(qint64 position);
    void setVolume(int volume);
    void setMuted(bool muted);
    // "Duration" (qint64) and "Title"; anything else is invalid.
    QVariant metaData(const QString &key) const;
    State state() const { return m_state; }
    MediaStatus mediaStatus() const { return m_mediaStatus; }
    QString errorString() const { return QString(); }
    bool isSeekable() const { return m_seekable; }
    bool isMuted() const { return m_muted; }
    int volume() const { return m_volume; }
    qint64 position() const { return m_position; }
    qint64 duration() const { return m_duration; }
    QString mediaPath() const { return m_mediaPath; }
    bool hasCore() const { return m_core != nullptr; }
    // Closes and releases the core and returns every field to its first
    // value, without signals.
    void reset();

    // The name is the file's name without its last suffix; the duration
    // the core reads (-1 when it cannot). True when the duration is above 0.
    static bool readMediaInfo(const QString &path, qint64 &duration, QString &name);

    static constexpr int tickInterval = 200;
    // One tick, as the timer runs it.
    void tick();

signals:
    void error(OvAudioPlayer::Error err);
    void currentMediaChanged();
    void durationChanged(qlonglong duration);
    void positionChanged(qlonglong position);
    void stateChanged(OvAudioPlayer::State state);
    void mediaStatusChanged(OvAudioPlayer::MediaStatus status);
    void volumeChanged(int vol);
    void mutedChanged(bool muted);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void openMedia(const QString &path);
    void releaseCore();
    void setState(State state);
    void setPositionNotified(qint64 position);
    void storeDuration(qint64 duration);
    void startTick(int interval = tickInterval);
    void stopTick();
    // The clock starts counting from `position` now.
    void anchorClock(qint64 position);
    qint64 clockPosition() const;
    void runDeferred();

    IBasePlayer *m_core = nullptr;
    quint64 m_videoWindow = quint64(-1);
    QRect m_videoRect;
    bool m_seekable = false;
    bool m_muted = false;
    int m_volume = 100;
    QString m_title;
    QString m_mediaPath;
    qint64 m_duration = 0;
    qint64 m_position = 0;
    State m_state = NoState;
    MediaStatus m_mediaStatus = UnknownMediaStatus;
    int m_timer = 0;
    int m_timerInterval = 0;
    qint64 m_anchorTime = 0;
    qint64 m_anchorPosition = 0;
    // Inside the core's Open; what arrives meanwhile waits.
    bool m_opening = false;
    bool m_deferredMedia = false;
    QUrl m_deferredUrl;
    bool m_deferredReset = false;
};
