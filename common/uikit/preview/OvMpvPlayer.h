#pragma once
// The media player behind the preview: a small adapter over libmpv with the
// operations and signals the preview widgets use. Video is drawn by
// OvMpvVideoWidget through mpv's OpenGL render API (video output "libmpv");
// tests run it with the null outputs. mpv decodes on its own threads; its
// events are taken on the owner's (main) thread.
#include <QObject>
#include <QPointer>
#include <QList>
#include <QString>

struct mpv_handle;
class OvMpvVideoWidget;

class OvMpvPlayer : public QObject
{
    Q_OBJECT
public:
    enum State { StoppedState = 0, PlayingState = 1, PausedState = 2 };
    Q_ENUM(State)

    struct Options
    {
        QString videoOutput = QStringLiteral("libmpv");  // "null" for no picture
        QString audioOutput;                            // empty: mpv's default
        bool keepLastFrame = true;                      // the last frame stays at the end
        // Seeks decode up to the asked time (mpv's "hr-seek") instead of
        // landing on the key frame before it.
        bool exactSeek = false;
        // False: the picture fills the whole video widget.
        bool keepAspect = true;
    };

    explicit OvMpvPlayer(QObject *parent = nullptr);
    explicit OvMpvPlayer(const Options &options, QObject *parent = nullptr);
    ~OvMpvPlayer() override;

    bool isValid() const { return mpv != nullptr; }
    const Options &options() const { return opts; }
    mpv_handle *handle() const { return mpv; }

    // Opens the file and plays it.
    void play(const QString &file);
    // Takes the file without opening it: the next play() opens it.
    void setFile(const QString &file);
    // Plays the current file again: from the start after its end or a stop,
    // else resumes.
    void play();
    // While the file is still opening the wish is kept and applies once it
    // is open, as does a seek asked for meanwhile.
    void pause(bool paused);
    void stop();
    // Seeks to a fraction (0 to 1) of the media, or to a time.
    void seek(double fraction);
    void seekTo(qint64 milliseconds);
    void setVolume(double volume);  // 0 to 1
    double volume() const;
    void setMute(bool muted);
    bool isMuted() const;

    State state() const { return current; }
    bool isLoaded() const { return loaded; }
    // From play(file) until the file shows its first picture or fails.
    bool isOpening() const { return opening; }
    bool isAtEnd() const { return atEnd; }
    QString file() const { return fileName; }
    qint64 position() const;
    qint64 duration() const { return durationMs; }
    // The part of the media that is buffered, 0 to 1 (1 for local files).
    double bufferProgress() const;

    // Video widgets draw this player's picture while attached.
    void attachRenderer(OvMpvVideoWidget *renderer);
    void detachRenderers();

signals:
    void stateChanged(int state);
    void durationChanged(qint64 milliseconds);
    void mediaEnded();
    void error(const QString &text);
    void seekFinished(qint64 position);
    void loadedChanged(bool loaded);

private slots:
    void onMpvEvents();

private:
    void command(std::initializer_list<const char *> args);
    void setFlag(const char *name, bool value);
    double doubleProperty(const char *name) const;
    void updateState();

    Options opts;
    mpv_handle *mpv = nullptr;
    QString fileName;
    State current = StoppedState;
    bool loaded = false;
    bool paused = false;
    bool atEnd = false;
    bool seeking = false;
    bool opening = false;
    qint64 pendingSeekMs = -1;
    qint64 durationMs = 0;
    QList<QPointer<OvMpvVideoWidget>> renderers;
};
