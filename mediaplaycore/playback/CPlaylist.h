#pragma once
// An ordered series of media files played as one media. The host fills it
// and drives it like a single file; the engine calls it once per frame on
// the render thread, where it keeps the current file playing, prepares the
// next one (opened, paused at its first frame) while the current one plays,
// and switches in the frame in which the next file is ready, with optional
// entering and leaving effects. Every change of the list and of its files
// runs on the owner (render) thread; calls from other threads are queued
// there. Getters on other threads read under the list lock.
#include "engine/CBaseObject.h"
#include "engine/CPerformFunction.h"
#include "engine/OvMediaRenderFactory.h"
#include "engine/SwitchEffect.h"
#include "engine/SwitchEffectContext.h"
#include "interfaces/IFileRender.h"
#include "interfaces/IOrvaneAskedState.h"
#include "interfaces/IOrvanePlaylist.h"
#include "engine/IAskedStateOwner.h"
#include "engine/OvAskedPlayState.h"
#include "sources/CObjectLogger.h"

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class CFileRender;

class CPlaylist final : public IOrvanePlaylist,
                        public IOrvaneAskedState,
                        public IAskedStateOwner,
                        public IFileRender,
                        public CBaseObject,
                        public CObjectLogger {
public:
    explicit CPlaylist(const OvMediaRenderConfig& config);

    // IUnknown
    HRESULT QueryInterface(REFIID iid, void** ppv) override;
    ULONG AddRef() override { return AddRefObject(); }
    ULONG Release() override { return CBaseObject::Release(); }

    // IOrvaneRenderObject / IOrvaneMedia
    OV_ORVANE_MEDIA_SLOTS

    // IOrvaneAskedState
    HRESULT GetAskedState(int32_t* state, int64_t* position, int64_t* order) override;
    // IAskedStateOwner
    OvAskedPlayState& AskedState() override { return m_asked; }

    // IOrvanePlaylist
    HRESULT AddFile(IOrvaneFile* file, int32_t* index) override;
    HRESULT InsertFile(IOrvaneFile* file, const PLAY_PROPERTY* property, int32_t* index) override;
    HRESULT AddFilePath(const wchar_t* path, const PLAY_PROPERTY* property, int32_t* index,
                        IOrvaneFile** file) override;
    HRESULT AddMultiFilePathWithPlayProperty(const wchar_t** paths, const PLAY_PROPERTY* properties,
                                             int32_t previewMode, const wchar_t** picturePaths, int32_t* keys,
                                             IOrvaneFile** files, int32_t count) override;
    HRESULT SetFilePlayProperty(int32_t index, const PLAY_PROPERTY* property) override;
    HRESULT SetFileSwitchEffect(int32_t index, const wchar_t* name, int32_t bEffectIn, int32_t duration,
                                IOrvaneEffectInstance** effect) override;
    HRESULT SetFileSwitchEffectRandom(int32_t index, int32_t bEffectIn, int32_t duration) override;
    HRESULT SetFileSwitchEffectFade(int32_t index, int32_t bEffectIn, int32_t duration) override;
    HRESULT RemoveFile(int32_t index) override;
    HRESULT GetFileCount(int32_t* count) override;
    // The file carries one added reference for the caller.
    HRESULT GetFile(int32_t index, IOrvaneFile** file) override;
    HRESULT SwitchPlayFile(int32_t index) override;
    HRESULT SeekPlayFile(int32_t index, int64_t llPos) override;
    HRESULT GetCurrentIndex(int32_t* index) override;
    HRESULT Clear() override;
    HRESULT GetFilePosition(int32_t index, int64_t* position) override;
    HRESULT BindAudioDevice(int32_t device, const float* weights) override;
    HRESULT CancelBindAudioDevice() override;
    HRESULT ReplaceFile(const wchar_t* newPath, const wchar_t* oldPath) override;
    HRESULT SetVideoPreviewPicPath(IOrvaneFile* file, const wchar_t* path) override;
    HRESULT GetFilePlayProperty(int32_t index, PLAY_PROPERTY* property) override;
    HRESULT Reserved48() override { return S_OK; }
    HRESULT SetOwnerThread(uint32_t threadId) override;
    HRESULT GetAudioProperty(int32_t* property) override;
    HRESULT GetName(BSTR* name) override;
    HRESULT Reserved52() override { return S_OK; }

    // IFileRender
    void PassFlag(bool flag) override;
    void Attach(std::shared_ptr<IVideoRender> renderer, CAudioMixer* mixer) override;
    void SetCallback(IVideoPlayerCallback*) override {}
    // Detached, nobody drains the list's calls any more: those still queued
    // are dropped, and a waiter gets E_FAIL instead of waiting for ever.
    void SetAttached(bool attached) override;
    // Whether calls wait for the owner's next drain.
    bool HasPendingCalls() const { return m_calls.hasPending(); }
    bool IsAttached() override { return m_alive.load(); }
    HRESULT ProcessCalls(bool* hadCalls) override;
    HRESULT Update(IOrvaneRenderItem* item, int64_t time, int32_t seeking, int32_t enabled,
                   const RENDER_ITEM_PROPERTY* itemProperty, bool* redraw, int64_t frameTime,
                   int32_t frameRate) override;
    HRESULT Draw(IOrvaneRenderItem* item, int64_t time, const RENDER_ITEM_PROPERTY* parentProperty,
                 IOrvaneRenderTarget* target) override;
    int32_t EndFrame() override;
    bool OnDeviceLost() override { return true; }
    bool OnDeviceReset() override { return true; }
    bool IsSeekable() override { return true; }
    bool IsAudioOnly() override;
    bool IsSeekDone() override { return !m_switchPending && !m_seekIssued; }
    HRESULT GetAudioVolume(int32_t* volume) override;
    HRESULT SetAudioVolume(int32_t volume) override;
    bool IsAudioEnabled() override { return m_audioEnabled.load(); }
    void EnableAudio(bool enable) override;
    bool IsVideoEnabled() override { return m_videoEnabled.load(); }
    void EnableVideo(bool enable) override;
    HRESULT GetPlayLength(int64_t* ms) override;
    // Refused (E_INVALIDARG) when the entries' play times add up to nothing:
    // no entry could ever be the target.
    HRESULT BeginRangePlay(int32_t mode, int64_t length) override;
    HRESULT EndRangePlay() override;
    HRESULT FixBakClock(int64_t) override { return S_OK; }
    HRESULT UpdateRenderRate() override { return S_OK; }
    void SetDecodeEnabled(bool) override {}
    void SetRenderEnabled(bool) override {}

    // Whether every member file names something whose existence can be tested.
    bool IsSync();
    // The clock switch effects measure their progress on (the steady clock by default).
    void SetEffectClock(SwitchEffectClock clock);
    // Render thread: the positions C, N and L, and the running effect context.
    int32_t CurrentPosition() const { return m_current; }
    int32_t NextPosition() const { return m_next; }
    int32_t LastPosition() const { return m_last; }
    int32_t LoopCount() const { return m_loopCount; }
    IEffectContext* EffectContextNow() const { return m_effect.get(); }
    bool EffectIsEntering() const { return m_effectIsEnter; }
    // The file at a list position (render thread), null when out of range.
    CFileRender* FileAt(int32_t position) const;
    bool IsOpenedAt(int32_t position) const;

private:
    struct Entry {
        CFileRender* file = nullptr;  // one reference
        PLAY_PROPERTY property{};
        int64_t duration = 0;
        int32_t key = 0;
        bool opened = false;
        bool rangeApplied = false;
        bool madeHere = false;  // made through the engine by this list: handed back when dropped
        std::array<std::shared_ptr<SwitchEffect>, kSwitchEffectSlots> effects;
    };
    struct RangePlay {
        int64_t length = 0;
        int32_t mode = 0;
        bool active = false;
        bool reached = false;
        int32_t targetLoop = 0;
        int32_t targetPosition = 0;
        int64_t targetOffset = 0;
    };

    // A file with a reference of its own, released with the holder.
    struct HeldFile {
        CFileRender* file = nullptr;
        HeldFile() = default;
        HeldFile(HeldFile&& other) noexcept : file(other.file) { other.file = nullptr; }
        HeldFile(const HeldFile&) = delete;
        HeldFile& operator=(const HeldFile&) = delete;
        HeldFile& operator=(HeldFile&& other) noexcept
        {
            std::swap(file, other.file);  // the old file goes with `other`
            return *this;
        }
        ~HeldFile();
    };

    // Files made for the list and the places they take, on their way to the
    // owner thread; the references they were made with go with the holder.
    struct MadeFiles {
        std::vector<CFileRender*> files;
        std::vector<PLAY_PROPERTY> properties;
        std::vector<int32_t> keys;
        MadeFiles() = default;
        MadeFiles(const MadeFiles&) = delete;
        MadeFiles& operator=(const MadeFiles&) = delete;
        ~MadeFiles();
    };

    ~CPlaylist() override;

    bool onOwnerThread() const;
    // The thread rule: acts at once on the owner thread, refuses (S_FALSE)
    // once the list is dropped, else queues the call, waiting for its result
    // or not.
    HRESULT marshal(const char* name, int64_t dueTime, bool wait, std::function<HRESULT()> call);
    // Owner thread: the calls queued before one made there run first, so the
    // list's calls run in the order they were made on any thread (a program
    // playing the list in the frame that brings its files finds them in).
    // Not inside a drain: the calls it runs come before the rest of it.
    void catchUp();
    void drainCalls();
    void deliver(int32_t kind, int32_t key);
    void setStatus(int32_t status) { m_status.store(status); }
    int32_t status() const { return m_status.load(); }
    void setPositions(int32_t current, int32_t next, int32_t last);
    void setNext(int32_t next) { setPositions(m_current, next, m_last); }
    bool valid(int32_t position) const;
    int32_t positionOfKey(int32_t key) const;
    int32_t keyAt(int32_t position) const;
    // The entry's share of the time line; a negative duration stands for the file's own length.
    int64_t lengthOf(const Entry& entry) const;
    int64_t totalDuration() const;
    int64_t loopLength() const;
    // A position on the list time line as (entry position, offset in that file).
    std::pair<int32_t, int64_t> mapPosition(int64_t position) const;
    int64_t durationBefore(int32_t position) const;
    // Which file a getter on any thread asks.
    enum class Pick { Current, CurrentOrFirst, First };
    // That file, held (and the length of the entries before it), picked and
    // held under one lock: a removal in between would move a position onto
    // another file.
    HeldFile holdFile(Pick pick, int64_t* durationBefore = nullptr) const;
    // The same with the lock held, for a position the caller picked.
    HeldFile holdLocked(int32_t position, int64_t* durationBefore = nullptr) const;
    template <class Fn>
    void forEachFile(Fn fn) const
    {
        for (const Entry& entry : m_entries)
            fn(entry.file);
    }

    // List changes (owner thread).
    HRESULT insertEntry(CFileRender* file, const PLAY_PROPERTY& property, int32_t key, bool madeHere);
    // The entry of a file for the key (an entry the key named before goes),
    // holding a reference of the file, and the entries appended in order.
    Entry takeEntry(CFileRender* file, const PLAY_PROPERTY& property, int32_t key, bool madeHere);
    void appendEntries(std::vector<Entry>& entries);
    HRESULT removeEntry(int32_t key);
    HRESULT clearEntries();
    void retire(Entry& entry, bool handBack);
    void releaseRetired();
    void setSwitchEffect(int32_t key, bool entering, std::shared_ptr<SwitchEffect> effect);

    // Play control (owner thread).
    void playNow();
    void pauseNow();
    void stopNow();
    void closeNow();
    void seekNow(int64_t position);
    void forceSyncNow(int64_t clock, int64_t position, int32_t state);
    void switchPlayFileNow(int32_t position);
    void seekPlayFileNow(int32_t position, int64_t offset);
    void openUnlessPrepared(int32_t position);

    // The helpers of the frame cycle.
    void openFile(int32_t position, bool force = false);
    void closeFile(int32_t position);
    void closeAllFiles();
    // Closes the open files that C, N and L no longer name.
    void closeUnnamedFiles();
    void seekFile(int32_t position, int64_t offset);
    int32_t checkNext();
    void switchToFile(int32_t position);
    int32_t nextIndex(bool loop, int32_t from) const;
    void completeList();
    void startFile();
    void runDeferred();
    void feed(int32_t position, IOrvaneRenderItem* item, int32_t seeking, int32_t enabled,
              const RENDER_ITEM_PROPERTY* record, bool* redraw);
    void prepareNext(IOrvaneRenderItem* item, const RENDER_ITEM_PROPERTY* record);
    bool switchInNext(IOrvaneRenderItem* item, const RENDER_ITEM_PROPERTY* record, bool* redraw);
    void applyRangeToCurrent();
    void startLeavingEffect();
    void currentFinished();
    SwitchEffectHost effectHost() const;
    std::wstring statisticsText() const;

    std::atomic<uint32_t> m_ownerThread{0xFFFFFFFFu};
    std::atomic<bool> m_alive{true};
    std::atomic<bool> m_videoEnabled{true};
    std::atomic<bool> m_audioEnabled{true};
    std::atomic<int32_t> m_status{-1};
    OvAskedPlayState m_asked;
    std::atomic<int64_t> m_seekSerial{0};
    std::atomic<int32_t> m_volume{100};
    std::atomic<int32_t> m_audioProperty{100};
    std::atomic<int32_t> m_previewMode{0};
    bool m_drawnThisFrame = false;
    CPerformFunction m_calls;
    bool m_draining = false;  // owner thread: the queue's calls run now

    // The list and C, N, L: written on the owner thread under m_lock, read
    // there without it, and under it everywhere else.
    mutable std::mutex m_lock;
    std::vector<Entry> m_entries;
    std::map<int32_t, int32_t> m_keys;
    int32_t m_current = -1;
    int32_t m_next = -1;
    int32_t m_last = -1;

    std::atomic<bool> m_switchPending{false};
    std::atomic<bool> m_seekIssued{false};
    bool m_endReached = false;
    int64_t m_pendingSeek = -1;
    std::unique_ptr<IEffectContext> m_effect;
    bool m_effectIsEnter = false;
    bool m_drawPrevious = false;
    PLAY_PROPERTY m_itemProperty{};
    int64_t m_frameTime = 0;
    int32_t m_frameRate = 0;
    int32_t m_loopCount = 0;
    int32_t m_audioDevice = static_cast<int32_t>(0x80000000u);
    std::vector<float> m_channelMap;
    RangePlay m_range;
    std::function<void()> m_deferred;
    std::shared_ptr<IVideoRender> m_renderer;
    std::shared_ptr<OvMediaFileLink> m_files;
    SwitchEffectClock m_effectClock;
    std::vector<CFileRender*> m_retired;
    mutable std::mutex m_nameLock;
    std::wstring m_name;
};
