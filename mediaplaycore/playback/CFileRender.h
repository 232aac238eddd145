#pragma once
// One media item of the player engine (a file, stream, device, picture...).
// The host drives it through IOrvaneFile; the engine drives it through
// IFileRender once per frame on the render thread. Host calls made on any
// other thread are queued to the render thread (or refused once the engine
// dropped the file). Heavy work (opening and closing sources, the final
// release) runs on the file's own "FileRender" thread.
#include "engine/CBaseObject.h"
#include "engine/CClock.h"
#include "engine/CPerformFunction.h"
#include "engine/CThread.h"
#include "engine/OvMediaRenderFactory.h"
#include "interfaces/IFileRender.h"
#include "interfaces/IOrvaneAskedState.h"
#include "interfaces/IOrvaneFile.h"
#include "interfaces/IRealThumbnailSource.h"
#include "playback/CAudioRender.h"
#include "playback/CVideoRender.h"
#include "playback/IAudioRenderOwner.h"
#include "engine/IAskedStateOwner.h"
#include "engine/OvAskedPlayState.h"
#include "playback/OvCompletionSignal.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class CBaseInputSource;
class CRenderItem;

// Where a file stands between opening and closing.
enum FileLoadState : int32_t {
    FILE_LOAD_CLOSED = -3,
    FILE_LOAD_FAILED = -2,
    FILE_LOAD_CLOSING = -1,
    FILE_LOAD_READY = 0,
    FILE_LOAD_OPENING = 1,
    FILE_LOAD_OPENED = 2,
};

// Which Open* operation was used last.
enum FileOpenKind : int32_t {
    FILE_OPEN_NONE = 0,
    FILE_OPEN_MEDIA = 1,
    FILE_OPEN_PICTURE = 2,
    FILE_OPEN_DEVICE = 3,
    FILE_OPEN_MEMORY_IMAGE = 4,
    FILE_OPEN_MAP_IMAGE = 5,
    FILE_OPEN_SCREEN_CAPTURE = 6,
    FILE_OPEN_SEQUENCE = 7,
    FILE_OPEN_SPOUT = 8,
    FILE_OPEN_VELMAR_SPOUT = 9,
};

class CFileRender final : public IOrvaneFile,
                          public IOrvaneAskedState,
                          public IAskedStateOwner,
                          public IFileRender,
                          public IFileWindowGate,
                          public IFileOpenAhead,
                          public IRealThumbnailSource,
                          public IAudioRenderOwner,
                          public CPerformFunction,
                          public CThread,
                          public CBaseObject {
public:
    // A file is opened this long before its offset on the time line.
    static constexpr int64_t kOpenLeadMs = 3000;
    // A forced sync this close to a file's own position moves only its clocks.
    static constexpr int64_t kSyncToleranceMs = 1000;
    // Constructed on the host's thread; the new object's one reference is the
    // caller's.
    explicit CFileRender(const OvMediaRenderConfig& config);

    // IUnknown
    HRESULT QueryInterface(REFIID iid, void** ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;

    // IOrvaneRenderObject / IOrvaneMedia
    OV_ORVANE_MEDIA_SLOTS

    // IOrvaneFile
    HRESULT OpenFile(const wchar_t* path) override;
    HRESULT OpenDevice(int32_t index, const wchar_t* name) override;
    HRESULT OpenMemoryImage(const wchar_t* name, int32_t width, int32_t height, int32_t live,
                            int32_t pushMode) override;
    HRESULT OpenMapImage(const wchar_t* name, const wchar_t* eventName, const wchar_t* mapName,
                         HWND window) override;
    HRESULT OpenScreenCapture(const wchar_t* name, HWND window, const RECT* rect, int32_t fps) override;
    HRESULT OpenScreenCapture2(const wchar_t* name, int32_t monitorIndex, HWND window, const RECT* rect,
                               int32_t fps) override;
    HRESULT OpenSequenceFrames(const wchar_t* name, int32_t fps) override;
    HRESULT GetFullInfo(FILE_INFO* info) override;
    HRESULT SetStream(int32_t videoIndex, int32_t audioIndex) override;
    HRESULT GetStream(int32_t* videoIndex, int32_t* audioIndex) override;
    HRESULT SetRefcount(int32_t value) override;
    HRESULT CheckReady() override;
    HRESULT GetAudioClock(int64_t* ms) override;
    HRESULT GetVideoClock(int64_t* ms) override;
    HRESULT SetKeepOpen(int32_t keep) override;
    HRESULT SetRealThumbnailSize(int32_t width, int32_t height) override;
    HRESULT EnableRealThumbnail(int32_t enable) override;
    HRESULT GetRealThumbnail(uint8_t* buffer, int32_t size) override;
    HRESULT SetVideoPreviewPicPath(const wchar_t* path) override;
    HRESULT OpenSpoutImage(const wchar_t* name) override;
    HRESULT OpenVelmarSpout(const wchar_t* name) override;
    HRESULT SetSourceTag(const wchar_t* tag) override;

    // IFileRender
    void PassFlag(bool flag) override;
    void Attach(std::shared_ptr<IVideoRender> renderer, CAudioMixer* mixer) override;
    void SetCallback(IVideoPlayerCallback* callback) override;
    void SetAttached(bool attached) override;
    bool IsAttached() override;
    HRESULT ProcessCalls(bool* hadCalls) override;
    HRESULT Update(IOrvaneRenderItem* item, int64_t time, int32_t seeking, int32_t enabled,
                   const RENDER_ITEM_PROPERTY* itemProperty, bool* redraw, int64_t frameTime,
                   int32_t frameRate) override;
    HRESULT Draw(IOrvaneRenderItem* item, int64_t time, const RENDER_ITEM_PROPERTY* parentProperty,
                 IOrvaneRenderTarget* target) override;
    int32_t EndFrame() override;
    bool OnDeviceLost() override;
    bool OnDeviceReset() override;
    bool IsSeekable() override;
    bool IsAudioOnly() override;
    bool IsSeekDone() override;
    HRESULT GetAudioVolume(int32_t* volume) override;
    HRESULT SetAudioVolume(int32_t volume) override;
    bool IsAudioEnabled() override;
    void EnableAudio(bool enable) override;
    bool IsVideoEnabled() override;
    void EnableVideo(bool enable) override;
    HRESULT GetPlayLength(int64_t* ms) override;
    HRESULT BeginRangePlay(int32_t mode, int64_t length) override;
    HRESULT EndRangePlay() override;
    HRESULT FixBakClock(int64_t jump) override;
    HRESULT UpdateRenderRate() override;
    void SetDecodeEnabled(bool enable) override;
    void SetRenderEnabled(bool enable) override;

    // IOrvaneAskedState
    HRESULT GetAskedState(int32_t* state, int64_t* position, int64_t* order) override;
    // IAskedStateOwner
    OvAskedPlayState& AskedState() override { return m_asked; }

    // IFileWindowGate
    void SetFileWindowCheck(void* owner, FileWindowCheckFn check) override;

    // IFileOpenAhead (any thread)
    void PlacedAt(int64_t offsetMs) override;
    bool LoadedAhead() override;

    // IRealThumbnailSource (render thread)
    bool RenderRealThumbnail() override;
    // Thumbnails read back and not yet taken by the host.
    size_t QueuedThumbnails() const;
    static constexpr size_t kMaxQueuedThumbnails = 3;

    // IAudioRenderOwner. IsSync: a local name whose existence can be tested
    // (not a stream, device or live source).
    bool HasVideoStream() override { return m_hasVideoOutput.load(); }
    bool IsSync() override;

    // Name tests on the file's name (the ending compared without case).
    static bool IsPictureName(const std::wstring& name);
    static bool IsAudioName(const std::wstring& name);
    static bool IsStreamOrDeviceName(const std::wstring& name);

    int32_t LoadState() const { return m_loadState.load(); }
    int32_t ExpectedState() const { return m_expectedState.load(); }
    int32_t OpenKind() const { return m_openKind.load(); }
    bool FileThreadStarted() const { return m_fileThreadStarted.load(); }
    std::wstring Name() const;
    int32_t SourceKind() const { return m_sourceKind.load(); }
    bool HasSource() const { return m_hasSource.load(); }
    bool HasAudioOutput() const { return m_hasAudioOutput.load(); }
    // Render thread: the source has the next decoded frame (or the end) queued,
    // or its end was already taken, or the video already ended.
    bool VideoQueueReady() const;
    // Render thread: the media time of the picture the file shows now (-1 none).
    int64_t ShownFrameTime() const { return m_videoRender.CurrentFrame().texture ? m_videoRender.CurrentFrame().pts : -1; }
    // Any thread: a source opened ahead is kept for the file, and with a
    // picture decoded when asked so.
    bool HoldsOpenedAhead(bool withPicture) const;
    // Blocks the calling thread until VideoQueueReady() holds, at most `timeoutMs`.
    bool WaitForVideoQueue(int timeoutMs) const;
    // Render thread: opened with its first picture (or sound) at hand; a play
    // list switches to a prepared file once this holds.
    bool CanShowFirstFrame() { return readyCheck(false, false); }
    // Whether the process clock is a synchronised network clock; forced
    // synchronisation follows a master only then.
    void SetSyncedClockCheck(std::function<bool()> check) { m_syncedClock = std::move(check); }
    // Render thread: the file has played its share.
    bool IsPlayComplete() const { return m_playComplete; }
    int32_t LoopIndex() const { return m_loopIndex; }
    int64_t LoopBase() const { return m_loopBase; }
    // Binds the file's sound to an output stream of the mixer with a 32 x 32
    // channel map (kNoAudioDevice cancels); applied at the next update, or
    // when the sound is wired.
    static constexpr int32_t kNoAudioDevice = int32_t(0x80000000u);
    HRESULT BindAudioDevice(int32_t device, const float* channelMap);
    // The preview picture shown in preview mode 1.
    void SetDefaultPreviewPicture(const std::wstring& path);
    // A play list's preview switch: an opened file is closed at once and,
    // only when reopen is set, opened again on what the mode shows (the list
    // opens it itself otherwise); the position is restored after the open.
    HRESULT SetVideoPreviewModeForPlayList(int32_t mode, bool reopen);
    // A play list that holds the file feeds it with its own item every frame;
    // the engine's update for files no item shows then leaves it alone (it
    // would put back the free-running play settings between two feeds).
    void SetHeldByPlaylist(bool held) { held ? ++m_playlistHolds : --m_playlistHolds; }
    bool HeldByPlaylist() const { return m_playlistHolds.load() > 0; }
    // Render thread: a play list draws the file inside a switch (waiting for
    // the next file, or under a switch effect); a finished file then keeps
    // its last picture instead of going blank.
    void SetInTransition(bool transition) { m_inTransition = transition; }
    // 4 reopening, 3 closed for reopening, 1 position to restore, 0 none.
    int32_t ReopenState() const { return m_reopenState.load(); }

protected:
    bool isHeld(const char* name) override;
    bool holdsCall(const char* name);

private:
    static constexpr int64_t kForever = std::numeric_limits<int64_t>::max();

    ~CFileRender() override;

    int ThreadProc() override;

    bool onRenderThread() const;
    // Host calls from other threads: refused with S_FALSE once the engine
    // dropped the file, otherwise queued to the render thread.
    HRESULT postToRenderThread(const char* name, int64_t dueTime, std::function<void()> call);
    // Posts a Play, Pause or Stop asked of the file by a host.
    HRESULT postStateCall(const char* name, int64_t dueTime, std::function<void()> call);
    // Changes the play state; a real change is posted as a play-status event
    // unless silent.
    void setPlayState(int32_t state, bool silent = false);
    bool isOpened() const;
    bool isFailed() const { return m_loadState.load() == FILE_LOAD_FAILED; }
    bool nothingPending() const { return m_pendingOperations.load() == 0; }

    // Every Open* is recorded on the render thread: its parameters change, a
    // failed or closed file becomes ready again, the name and kind are
    // recorded and the file thread runs. Queued from other threads.
    struct OpenParameters;
    using OpenChange = std::function<void(OpenParameters&)>;
    HRESULT requestOpen(const std::wstring& name, int32_t openKind, const OpenChange& change, const char* operation);
    HRESULT openScreenCapture(const wchar_t* name, std::optional<int32_t> monitorIndex, HWND window,
                              const RECT* rect, int32_t fps);
    void closeOnRenderThread();
    HRESULT openNotAvailable(const char* operation);
    void startFileThread();
    void onFileThreadDeviceChange(const char* name, std::function<void()> work);
    // File thread: closes the renders and the source, then lets the thread end.
    void releaseOnFileThread();

    // Render thread: a change of the preview mode reopens an opened file.
    void applyPreviewMode(int32_t mode, bool reopen);
    // After the reopen, once the file is loaded: back to where it was.
    void restoreAfterReopen();

    void playOnRenderThread(int64_t execTime);
    void pauseOnRenderThread(int64_t execTime);
    void stopOnRenderThread(int64_t execTime);

    // Opening and closing (CFileRenderOpen.cpp). Each helper runs on the
    // thread it is called on: other threads post to the render thread, the
    // render thread marks the operation pending and forwards it to the file
    // thread, which does the work.
    bool onFileThread() const;
    HRESULT openHelper(std::shared_ptr<OvCompletionSignal> done);
    HRESULT openOnFileThread(const std::shared_ptr<OvCompletionSignal>& done);
    HRESULT closeHelper(std::shared_ptr<OvCompletionSignal> done, bool failed);
    void closeWork(bool failed);
    void abortOpening();
    void closeSource();
    CBaseInputSource* createSource();
    bool wireSource();
    bool wireAudio();
    bool wireVideo();
    void takeDurationOf(CBaseInputSource* source);
    void openedWithoutDecoding();
    // Opened with what an open would make (the source, or none while decoding is off).
    bool alreadyOpen() const;
    bool readsAheadOnOpen() const;
    void afterOpen(bool opened);
    void setDuration(int64_t ms);
    // The open's steps after the source is made: wiring, states and the
    // start-renders mark; on the file thread, or on the render thread for
    // a source opened ahead.
    HRESULT finishOpen(CBaseInputSource* created, const std::shared_ptr<OvCompletionSignal>& done);
    // Makes the source ready to be opened: threads, renderer, owner.
    bool readySource(CBaseInputSource* source);

    // Opening ahead (CFileRenderAhead.cpp). A media file asked from a host
    // thread to open, that an item places at its start, is opened and read
    // on the file thread at once and kept aside; the render thread's open
    // takes it when it is still what was asked for, in the same frame when
    // it is ready then. One not taken by the end of the frame that recorded
    // its request is closed again.
    void askOpenAhead(const std::wstring& name, uint64_t request);
    void postOpenAhead();
    void openAheadOnFileThread(const std::wstring& name, uint64_t request);
    // The streams the wiring will take from the source, decided before it
    // reads: a stream taken away while the reader runs would race it.
    bool enableWiredStreams(CBaseInputSource* source);
    // The open's settings let it take a source opened ahead.
    bool mayTakeOpenedAhead() const;
    // The source opened ahead for the request recorded last, or null.
    CBaseInputSource* takeOpenedAhead(const std::wstring& name);
    // Under the ahead lock: a source is kept with a picture decoded.
    bool aheadHoldsPicture() const;
    // File thread: closes a source opened ahead and not taken.
    void dropOpenedAhead();
    // Render thread, at the end of a frame.
    void dropUnusedOpenedAhead();
    HRESULT waitFor(const std::shared_ptr<OvCompletionSignal>& done, HRESULT answer, const char* operation);
    // Render half of every Open*: stores the kind and gets the file thread going.
    void recordOpen(const std::wstring& name, int32_t openKind, const OpenChange& change = nullptr);
    HRESULT missingLocalPath(const wchar_t* path);

    // Per-frame work (CFileRenderUpdate.cpp).
    bool isLive() const;
    int64_t playLength(const PLAY_PROPERTY& p) const;
    void recomputePosition(int64_t itemTime);
    int64_t mediaClockValue() const;
    int64_t programClockValue(int64_t itemTime);
    bool uploadFrame(int64_t frameTime);
    // Answers true when a loop restart was just made or the file opened in
    // this update (the frame is chosen again).
    bool updateCore(int64_t programValue, IOrvaneRenderItem* item);
    bool autoOpenDue(int64_t c, IOrvaneRenderItem* item);
    void finishedStreams(int64_t c, bool* audio, bool* video);
    bool readyCheck(bool audioFinished, bool videoFinished);
    void startRenders(int64_t programValue);
    bool seekAfterOpen();
    void applyPlayProperty(const PLAY_PROPERTY& property);
    void storePlayProperty(const PLAY_PROPERTY& property);
    // The property as the file keeps it: a speed below 1 plays at 1.
    static PLAY_PROPERTY withPlayableSpeed(const PLAY_PROPERTY& property);
    void hintSourceOfProperty();
    // Whether a new play property (already stored) moves the frame due now.
    bool resyncNeeded(const PLAY_PROPERTY& old, int64_t oldLength, int64_t oldSegmentStart,
                      int64_t oldSegmentEnd) const;
    void followLiveProperty(int64_t length);
    // offset + length, saturated.
    static int64_t endOf(int64_t offset, int64_t length);
    void playExecution(int64_t programValue, int64_t execTime);
    void pauseExecution(int64_t programValue, int64_t execTime);
    void complete(int64_t programValue);
    void seekingCompletes(int64_t programValue);
    void recomputeSegment();

    // Loops, completion, buffering and speed (CFileRenderLoop.cpp).
    PLAY_PROPERTY effectiveProperty() const;
    void measureTrueDuration(const PLAY_PROPERTY& p, bool audioFinished, bool videoFinished);
    bool completionDue(const PLAY_PROPERTY& p, int64_t c, bool bothFinished) const;
    bool partialTimeCut(const PLAY_PROPERTY& p) const;
    // Answers true while the file stays in (or just entered) buffering.
    bool bufferingStep(int64_t c, bool audioFinished, bool videoFinished);
    bool renderLagging(bool audioFinished, bool videoFinished);
    // Answers 1 for a loop restart or a finished seek (the frame is chosen again), -1 when
    // the update ends here, 0 to go on.
    int loopStep(const PLAY_PROPERTY& p, int64_t c, bool bothFinished);
    void pausedCompletion(const PLAY_PROPERTY& p);
    void applySpeed();
    bool hasAnimatedEffect(IOrvaneRenderItem* item) const;

    // The picture's size, written on the file and render threads, read anywhere.
    void setVideoSize(int32_t width, int32_t height);
    int32_t videoWidth() const { return int32_t(m_videoSize.load() >> 32); }

    // Thumbnails and statistics (CFileRenderStatistics.cpp).
    bool thumbnailWanted(int32_t* width, int32_t* height) const;
    bool drawThumbnail(int32_t width, int32_t height, std::vector<uint8_t>* pixels);
    void releaseThumbnails();
    void rebuildStatistics();
    std::wstring statisticsText();
    // Keeps the longest time per window of a second.
    static void noteWindowMax(std::chrono::steady_clock::time_point* windowStart, int32_t* windowMax, int32_t ms);

    // Seeking (CFileRenderSeek.cpp).
    HRESULT seekHelper(int64_t position, int32_t generation, int64_t execTime);
    void seekLive(int64_t position, int64_t execTime);
    void seekRule(int64_t position, int64_t execTime);
    void execSeek(int64_t mediaPosition, int64_t programPosition, int64_t execTime);
    void resetRenderParams(bool seek, bool loopCount);
    // Opens the file for a seek to position (-1: none) that the open then takes up.
    void openForSeek(int64_t position);
    // The host seek being carried out is no longer asked (render thread).
    void landSeek();
    void forceSync(int64_t clock, int64_t position, int32_t state);
    void applyItemVolume(int32_t itemVolume, const RENDER_ITEM_PROPERTY* parentProperty);
    void releaseItemPasses();
    // Whether the item's effects or properties changed since it was last drawn.
    static bool effectsChangedFor(CRenderItem* item);

    std::atomic<int32_t> m_references{1};
    std::atomic<uint32_t> m_fileThreadId{0};
    std::atomic<bool> m_fileThreadStop{false};
    std::atomic<bool> m_fileThreadStarted{false};
    CClock m_mediaClock;
    CClock m_programClock;
    CAudioMixer* m_audioMixer = nullptr;
    CAudioRender m_audioRender;
    CVideoRender m_videoRender;
    std::shared_ptr<IVideoRender> m_renderer;
    IVideoPlayerCallback* m_callback = nullptr;
    void* m_windowOwner = nullptr;
    FileWindowCheckFn m_windowCheck = nullptr;

    std::atomic<int32_t> m_audioVolume{100};
    // The item's level last taken over (render thread); -1 for none.
    int32_t m_itemVolume = -1;
    std::atomic<bool> m_audioEnabled{true};
    std::atomic<bool> m_videoEnabled{true};
    std::atomic<bool> m_decodeEnabled{true};
    std::atomic<bool> m_renderEnabled{true};
    int32_t m_audioProperty = 100;
    int32_t m_programAudioChange = 1;
    int32_t m_hardwareDecoding = 0;
    bool m_keepOpen = false;
    // The mode the host asked for last, and the one the file opens with.
    std::atomic<int32_t> m_requestedPreviewMode{0};
    std::atomic<int32_t> m_previewMode{0};
    std::atomic<int32_t> m_reopenState{0};
    int64_t m_restorePosition = 0;

    std::atomic<int32_t> m_playState{PS_READY};
    std::atomic<int32_t> m_expectedState{0};
    std::atomic<int32_t> m_loadState{FILE_LOAD_READY};
    std::atomic<int32_t> m_closeRequested{0};
    std::atomic<int32_t> m_pendingOperations{0};
    std::atomic<int32_t> m_updatedThisFrame{0};
    // A host's Play, Pause and Stop queued and not yet run.
    std::atomic<int32_t> m_stateCallsQueued{0};
    // A host's SetVideoPreviewMode for the media's own pictures, queued.
    std::atomic<int32_t> m_plainPreviewCallsQueued{0};
    // Counts the requests made from host threads (Open* and Close); the
    // render half of an Open* records the number of its request.
    std::atomic<uint64_t> m_openRequests{0};
    std::atomic<uint64_t> m_recordedRequest{0};
    // An item shows the file from the start of its time line.
    std::atomic<bool> m_placedAtStart{false};
    // Under the ahead lock: the media file asked for and not yet handed to
    // the file thread (request 0: none), and the source opened ahead with
    // the request it was opened for.
    mutable std::mutex m_aheadMutex;
    std::wstring m_aheadName;
    uint64_t m_aheadAsked = 0;
    CBaseInputSource* m_aheadSource = nullptr;
    std::wstring m_aheadSourceName;
    std::atomic<uint64_t> m_aheadRequest{0};
    // Render thread: the request whose unused source a drop was posted for.
    uint64_t m_aheadDropPosted = 0;
    // Whichever thread opens: the source came opened ahead and reads already.
    bool m_sourceReadsAhead = false;
    std::mutex m_fileThreadMutex;
    bool m_redrawRequested = false;
    std::atomic<bool> m_attached{true};
    uint32_t m_ownerThreadId = 0;

    // Known once a source is open; written by the file thread while an
    // operation is pending, read without locking by the copying getters.
    std::atomic<int64_t> m_duration{0};
    // Width in the high half, height in the low: a getter never sees the
    // width of one picture with the height of another.
    std::atomic<uint64_t> m_videoSize{0};
    std::atomic<float> m_pixelAspect{1.0f};
    std::atomic<int32_t> m_frameRate{0};
    std::atomic<int64_t> m_channelLayout{0};
    std::atomic<int32_t> m_channels{0};
    std::atomic<int32_t> m_sampleRate{0};
    std::atomic<float> m_measuredFps{0.0f};
    std::atomic<bool> m_audioOnly{false};

    // Set by the caller's half of an Open* already, so that an Open right
    // behind it is accepted; the render half sets it again in queue order.
    std::atomic<int32_t> m_openKind{FILE_OPEN_NONE};
    std::atomic<int32_t> m_sourceKind{0};
    mutable std::mutex m_nameMutex;
    std::wstring m_name;
    std::wstring m_sourceTag;
    std::wstring m_defaultPreviewPicture;
    int64_t m_loadTimeout = 5000;
    // What IsLoaded last found on the render thread: 1 ready, -1 not, 0 a
    // refresh is on its way; fresh until a caller on another thread took it.
    std::atomic<int32_t> m_lastLoadedAnswer{1};
    std::atomic<bool> m_loadedFresh{false};
    std::atomic<bool> m_callsHeld{false};
    int64_t m_trueDuration = -1;
    int64_t m_itemTime = -1;
    int64_t m_loopBySeeking = 1;

    // What the last Open* asked for: changed on the render thread with the
    // name and kind, and copied with them by the file thread when it opens,
    // under the name lock.
    struct OpenParameters {
        int32_t deviceIndex = 0;
        int32_t width = 0;
        int32_t height = 0;
        bool live = false;
        bool pushMode = false;
        std::wstring eventName;
        std::wstring mapName;
        HWND window = 0;
        RECT rect{};
        bool hasRect = false;
        int32_t fps = 0;
        int32_t monitorIndex = 0;
    };
    OpenParameters m_open;
    int32_t m_recordedKind = FILE_OPEN_NONE;  // of the request m_name and m_open belong to
    // The last request recorded, as one copy.
    struct OpenRequest {
        std::wstring name;
        int32_t kind = FILE_OPEN_NONE;
        OpenParameters parameters;
    };
    OpenRequest openRequest() const;
    std::wstring m_previewPicturePath;

    // The source exists only between a successful open and the close; the
    // file thread creates and deletes it while an operation is pending.
    // Set and cleared by the file thread under m_sourceMutex; other threads
    // reach the source (to abort it) only under that lock.
    CBaseInputSource* m_source = nullptr;
    // A source whose open is under way (not yet m_source).
    CBaseInputSource* m_openingSource = nullptr;
    std::mutex m_sourceMutex;
    std::atomic<bool> m_hasSource{false};
    std::atomic<bool> m_hasAudioOutput{false};
    std::atomic<bool> m_hasVideoOutput{false};

    // The sound's device binding, render thread only.
    int32_t m_boundDevice = kNoAudioDevice;
    float m_channelMap[32][32] = {};
    std::atomic<bool> m_bindingPending{false};
    void applyAudioBinding();

    // Timing state, render thread only.
    PLAY_PROPERTY m_playProperty{0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1.0f};
    // Its pass length, for the file thread: an open in preview mode takes it
    // as the picture's duration while the render thread may store a new one.
    std::atomic<int64_t> m_passLength{-1};
    bool m_startRendersPending = false;
    // Written by the file thread before it ends its open; the render thread
    // seeks once the open is done.
    bool m_openSeekDue = false;
    // Set by the file thread while it opens: the play property is the render
    // thread's, so the segment of the new duration and the source's hint of
    // a property stored meanwhile are worked in at its next update.
    bool m_segmentDue = false;
    bool m_propertyHintDue = false;
    // Works the marks in once nothing is pending (render thread).
    void takeUpOpen();
    // A seek that opened the file: where the open lands (-1 none).
    std::atomic<int64_t> m_openSeekTarget{-1};
    // Cleared by the file thread when an open ends, read by the render thread.
    std::atomic<bool> m_playComplete{false};
    bool m_frameUploaded = false;
    // Set by the file thread as an open ends, read by the render thread
    // whether or not an open is pending.
    std::atomic<int64_t> m_openTime{0};
    std::atomic<bool> m_loadTimedOut{false};
    int64_t m_elapsed = 0;
    std::atomic<int64_t> m_position{0};
    std::atomic<int64_t> m_durationAnswer{-1};
    int64_t m_loopBase = 0;
    int64_t m_segmentStart = 0;
    int64_t m_segmentEnd = 0;
    int64_t m_itemTimeNow = -1;
    std::atomic<int32_t> m_seekGeneration{0};
    OvAskedPlayState m_asked;
    // The host seek being carried out (render thread): taken up, its frames
    // still on their way.
    int32_t m_landingSeek = 0;
    int64_t m_seekPosition = 0;
    int64_t m_correctionTime = 0;
    int32_t m_loopIndex = 0;
    bool m_loopPending = false;
    bool m_forcedSync = false;
    bool m_speedChanged = false;
    std::atomic<int64_t> m_bufferedBytes{0};
    std::atomic<bool> m_rangePlayActive{false};
    int32_t m_rangePlayMode = 1;
    // The last readiness answers, for the statistics.
    bool m_loaded = false;
    // Statistics: the text is rebuilt on the render thread after the host
    // took it; the host copies it under the mutex.
    std::mutex m_statisticsMutex;
    std::wstring m_statisticsText;
    std::atomic<bool> m_statisticsTaken{true};
    int64_t m_maxEffectTime = 0;
    std::chrono::steady_clock::time_point m_updateWindow{};
    std::chrono::steady_clock::time_point m_drawWindow{};
    int32_t m_maxUpdateTime = 0;
    int32_t m_maxDrawTime = 0;
    // Thumbnails: the settings the host made, the render target and item the
    // file draws them with, and the pictures read back for the host.
    std::atomic<bool> m_thumbnailsEnabled{false};
    int32_t m_thumbnailWidth = 0;
    int32_t m_thumbnailHeight = 0;
    RenderObjectId m_thumbnailTarget = 0;
    int32_t m_thumbnailTargetWidth = 0;
    int32_t m_thumbnailTargetHeight = 0;
    CRenderItem* m_thumbnailItem = nullptr;
    mutable std::mutex m_thumbnailMutex;
    std::deque<std::vector<uint8_t>> m_thumbnails;
    // Render rate: frames uploaded since the last measurement.
    int32_t m_framesShown = 0;
    int64_t m_lastRateTick = -1;  // engine time of the last measurement, -1 before the first
    int32_t m_savedVolume = -1;
    int64_t m_renderCount = 0;
    std::function<bool()> m_syncedClock;
    std::atomic<bool> m_inPlaylist{false};
    std::atomic<int32_t> m_playlistHolds{0};
    bool m_inTransition = false;
    std::atomic<int64_t> m_frameInterval{0};
    // Each item that shows the file keeps its own pass textures.
    std::map<IOrvaneRenderItem*, VideoPassState> m_itemPasses;

    // Work for the file thread, drained there in order.
    CPerformFunction m_fileQueue;
};
