#pragma once
// The player binding: the one place where the main library meets the player
// core as a whole. It loads libMediaPlayCore.so, takes its one player
// object, chooses the graphics adapter, hands the player the decode and
// render settings in a fixed order, installs itself as the player's
// callback and turns the callbacks into bus messages for the main thread.
// It is what OvVideoPlayerLoader::instance() answers once start-up has
// installed it.
//
// Without a player (no library, no player object, no callback interface)
// the binding says so in the log and the program runs without playback:
// player() stays null, and settings changes leave the player alone.
//
// Construction, settings changes and the main-thread halves of the
// callbacks run on the main thread; the callbacks themselves arrive on the
// player core's threads and only post.
#include "stage/DecodeInfo.h"
#include "stage/OvPeerClock.h"

#include "media/OvVideoPlayerLoader.h"

#include "interfaces/IVideoPlayerCallback.h"

#include <QMap>
#include <QObject>
#include <QString>


class OvVideoPlayerBinding : public QObject, public OvVideoPlayerLoader, public IVideoPlayerCallback
{
public:
    // Bus messages the binding receives and sends.
    enum Message {
        MsgSettingsChanged = 1102,    // received: QStringList of changed keys
        MsgPeerConnection = 2516,     // received: (peer, names, connected)
        MsgClockStatus = 1104,        // posted: no value
        MsgPerformance = 1105,        // posted: QString "%1,%2" or "error,%1"
        MsgProductionDone = 1303,     // posted: no value
        MsgProductionProgress = 1304, // posted: float percent
        MsgProgramCoreState = 1300,   // posted to the program: int state
        MsgFileCoreState = 1616,      // posted to the media node (OvPlayerHostCallback)
        MsgPlayListEvent = 1617,      // posted to the media node: shared PLAYLIST_EVENT_DETAIL copy
        MsgCoreLogLine = 2303,        // posted: QString "<level>*####*<text>"
        MsgPushStreamState = 2802,    // posted: PushStreamReport
    };
    // What the core reports of one stream output: the push-stream state
    // (4 retrying, 5 recovered, 7 gave up) and which output it is about,
    // so that only the push holding that output takes it.
    struct PushStreamReport
    {
        int state = 0;
        const void *output = nullptr;
    };
    // The file name the binding loads beside the executable.
    static QString defaultLibraryPath();
    // The "SyncFPS" choice as an output frame rate (0: the display's rate).
    static float syncFpsRate(int choice);

    // Deleted by the release list (Instance<OvVideoPlayerBinding>).
    bool deleteAtRelease = true;

    // Loads the player core from the library at the path and binds its
    // player; a binding without a player when that fails.
    OvVideoPlayerBinding() : OvVideoPlayerBinding(defaultLibraryPath()) {}
    explicit OvVideoPlayerBinding(const QString &libraryPath);
    // Binds a player object, taking over the one reference given (null: a
    // binding without a player).
    explicit OvVideoPlayerBinding(IVideoPlayerCOM *player, GetFileInfoFn fileInfo = nullptr,
                                  SaveVideoSnapshotFn snapshot = nullptr);
    // Leaves the seam, takes the callback back, closes and releases the
    // player.
    ~OvVideoPlayerBinding() override;
    OvVideoPlayerBinding(const OvVideoPlayerBinding &) = delete;
    OvVideoPlayerBinding &operator=(const OvVideoPlayerBinding &) = delete;

    // OvVideoPlayerLoader
    IVideoPlayerCOM *player() override { return m_player; }
    GetFileInfoFn fileInfoReader() override { return m_fileInfo; }
    SaveVideoSnapshotFn snapshotWriter() override { return m_snapshot; }
    qint64 queryRenderStat(quint16 count) override;
    QSize maxTextureSize() override;

    // Refreshes and returns the adapter record (the display settings page).
    DecodeInfo *loadAdapterInfo();
    const DecodeInfo &decodeInfo() const { return m_decodeInfo; }
    // The network play clock between this station and its peers.
    OvPeerClock &peerClock() { return m_peerClock; }
    // Why there is no player, when there is none.
    QString missingPlayerReason() const { return m_missingReason; }

    // IVideoPlayerCallback, on the player core's threads.
    void OnRenderObjectNotify(IOrvaneRenderItem *item, int32_t reserved, int64_t engineClock,
                              void *geometry) override;
    void OnPlayStatusEvent(const PLAY_STATUS_EVENT *event) override;
    void OnFileImageRequest(IOrvaneFile *file, void *timeRecord, void *sample) override;
    void OnLog(int32_t level, const wchar_t *text) override;

    // The display text of an adapter: "<description>(<w>x<h>@<rate>FPS)".
    static QString adapterText(const ADAPTER_INFO &info);

protected:
    void customEvent(QEvent *event) override;

private:
    struct LoadedCore
    {
        IVideoPlayerCOM *player = nullptr;
        GetFileInfoFn fileInfo = nullptr;
        SaveVideoSnapshotFn snapshot = nullptr;
        QString failure;
    };
    static LoadedCore loadCore(const QString &libraryPath);
    explicit OvVideoPlayerBinding(const LoadedCore &core);
    void start();
    void selectAdapter();
    bool installCallback();
    void pushSettings();
    void applyFrameRate();
    void applyChangedSettings(const QStringList &keys);
    // The adapter's display text and texture size; false when the player
    // does not describe it.
    bool readAdapter(int index, QString *text, int *maxWidth, int *maxHeight);
    void routeProgramState(IOrvaneProgram *core, int state);

    IVideoPlayerCOM *m_player = nullptr;
    DecodeInfo m_decodeInfo;
    GetFileInfoFn m_fileInfo = nullptr;
    SaveVideoSnapshotFn m_snapshot = nullptr;
    QString m_missingReason;
    bool m_callbackInstalled = false;
    OvPeerClock m_peerClock;
};
