#pragma once
// The background-audio play list: the entries, the one player that plays the
// current entry, the play progress, a global volume and mute, each entry's
// play mode at its end or failure, the watch on the entries' files, the
// single-key shortcuts, and the "AudioPlay" pack the project stores. It is
// the manager the audio-play commands reach (installed behind
// OvAudioPlayManager); the panel, the list model and the dialogs follow its
// signals. Main thread only.
//
// Commands from peers are checked here: an entry whose GUID the list holds
// already is not added again, an entry's GUID never changes, and only files
// that exist on this machine are handed to the player.
#include "commands/OvAudioPlayManager.h"
#include "features/audio/play/OvAudioPlayer.h"

#include "datapack/OvDataPack.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class OvFileWatcher;
class QWidget;

class OvCoreAudioPlayManager : public QObject, public OvAudioPlayManager
{
    Q_OBJECT
public:
    static constexpr int progressScale = 1000;
    // Files one add takes at most, folders walked included.
    static constexpr int mostAddedFiles = 10000;

    explicit OvCoreAudioPlayManager(QObject *parent = nullptr);
    ~OvCoreAudioPlayManager() override;

    // The product's manager, made and installed on first use.
    static OvCoreAudioPlayManager *instance();
    // Uninstalls and deletes the product's manager (application exit).
    static void release();

    // One user action: the files and every accepted file below the folders
    // (links not followed), probed off the main thread, added by one add
    // command. False when the walk stopped at mostAddedFiles.
    bool addAudioFiles(const QStringList &paths);
    // Moves the entries at `rows` before the entry at `target` (to the end
    // at or past the end, to the front at 0 or less); the rows they now
    // stand at. Not a command.
    QList<int> moveAudioItems(int target, const QList<int> &rows);
    AudioPlayItem__ audioPlayItem(int index) const;
    void clear();
    OvDataPack pack() const;
    void unpack(const OvDataPack &pack);
    bool isShortcutUsed(int key) const;

    qint64 duration() const;
    bool isSeekable() const { return m_player->isSeekable(); }
    OvAudioPlayer::State playState() const { return m_player->state(); }
    bool globalMute() const { return m_globalMute; }
    int globalVolume() const { return m_globalVolume; }
    int playingIndex() const { return m_playingIndex; }
    int playProgress() const { return m_playProgress; }
    OvAudioPlayer *player() const { return m_player; }
    // The window whose keys start entries; by default the main window.
    void setShortcutWindow(QWidget *window) { m_shortcutWindow = window; }

    // OvAudioPlayManager, as the commands call it.
    QList<AudioPlayItem__> playList() const override { return m_playList; }
    int currentIndex() const override { return m_playingIndex; }
    void addAudioItems(const QString &guid, const QString &path) override;
    void removeAudioItems(const QList<int> &rows) override;
    void playAudio(int index) override;
    void play() override;
    void pause() override;
    void stop() override;
    void seekAudio(int progress) override;
    void setAudioPlayItem(int index, const AudioPlayItem__ &item) override;
    void setGlobalVolume(int volume) override;
    void setGlobalMute(bool mute) override;
    void resetPlayedState() override;

signals:
    void playListChanged();
    void playListItemChanged(int index);
    void playingChanged(int index);
    void playProgressChanged(int progress);
    void playPositionChanged(qlonglong ms);
    void playDurationChanged(qlonglong ms);
    void playStateChanged(OvAudioPlayer::State state);
    void playVolumeChanged(int vol);
    void playMuteChanged(bool muted);
    void globalVolumeChanged(int vol);
    void globalMuteChanged(bool muted);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void onPositionChanged(qlonglong ms);
    void onDurationChanged(qlonglong ms);
    void onStateChanged(OvAudioPlayer::State state);
    void onMediaStateChanged(OvAudioPlayer::MediaStatus state);
    void onMediaChanged();
    void onVolumeChanged(int vol);
    void onMuteChanged(bool muted);
    void onError(OvAudioPlayer::Error error);
    void onFileChanged(const QString &path, bool isExists);

private:
    struct Probe
    {
        qint64 duration = -1;
        QString name;
    };
    bool isValidRow(int row) const { return row >= 0 && row < m_playList.size(); }
    int rowOf(const QString &guid) const;
    void applyItemVolume(int volume);
    void unloadMedia();
    // Empties the list and stops watching its files.
    void forgetEntries();
    void removeEntry(int row);
    // The next entry, from the event loop: a run of failing entries never
    // stacks up.
    void playNextLater(int row, bool wrap);
    bool startsEntry(QObject *receiver, QEvent *event) const;
    Probe probeOf(const QString &path);
    static Probe probeFile(const QString &path);
    void probeAll(const QStringList &paths);

    QList<AudioPlayItem__> m_playList;
    OvAudioPlayer *m_player;
    OvFileWatcher *m_watcher;
    QWidget *m_hiddenWindow;
    int m_loadedIndex = -1;
    int m_playingIndex = -1;
    int m_playProgress = 0;
    int m_globalVolume = 100;
    bool m_globalMute = false;
    // Inside addAudioFiles: the list is announced once at its end.
    bool m_adding = false;
    QHash<QString, Probe> m_probed;
    QPointer<QWidget> m_shortcutWindow;
};
