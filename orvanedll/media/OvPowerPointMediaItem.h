#pragma once
// The presentation item: pictures of its pages, exported once by the office
// runner into the document's cache folder (image mode), or the live slide
// show the runner plays and captures (capture mode), its frames read from
// shared memory. Loading is a state machine: the page pictures come first
// in both modes; capture mode then starts the show, and any failure of the
// capture (a failed reply, a reply that does not hold, memory that cannot
// be attached) falls back to the pictures without a failure report.
//
// Program files that follow the presentation share one core object of
// their own, the follow core: it shows the page that many pages ahead (the
// record's forward) from the page pictures, in both modes. The other users
// share the core object of the current delivery path: pushed pictures, or
// the runner's file mapping when the captured show has no frame memory.
#include "media/OvOfficeMedia.h"
#include "media/OvRunnerReplies.h"
#include "media/OvSlideFrameReader.h"

#include "statemachine/StateMachine.h"

#include <QMap>
#include <QMutex>
#include <QSharedPointer>

#include <atomic>
#include <memory>

class OvMD5CacheManager;
class OvOfficeDispacher;
class OvOfficeServer;
class QSharedMemory;

namespace OvPowerPointSpace {
OV_DECLARE_EVENT(ChangeImageModeEvent)
OV_DECLARE_EVENT(ChangeCaptureModeEvent)
OV_DECLARE_EVENT(LoadSuccessEvent)
OV_DECLARE_EVENT(LoadFailEvent)
OV_DECLARE_EVENT(UseMemoryEvent)
OV_DECLARE_EVENT(ReloadEvent)
OV_DECLARE_EVENT(QuitEvent)
}

class OvPowerPointMediaItem : public OvOfficeMedia, public StateMachine
{
    Q_OBJECT
public:
    enum Mode { CaptureMode = 1, ImageMode = 2 };
    enum Shown { NothingShown = 0, CaptureShown = 1, PicturesShown = 2 };

    struct Settings
    {
        bool imageMode = false;      // PPTImageMode
        int animation = -1;          // PPTAnimationTechnology; -1 when missing
        static Settings fromConfig();
    };

    OvPowerPointMediaItem(const QString &id, const QString &path, const QSize &resolution, const Settings &settings,
                          OvOfficeServer *hub, OvMD5CacheManager *cache,
                          const OvSlideFrameReader::Layout &layout = OvSlideFrameReader::Layout{});
    OvPowerPointMediaItem(const QString &id, const QString &path, const QSize &resolution);
    ~OvPowerPointMediaItem() override;

    // "%1|%2|%3,%4,%5,%6": memory key, link name, page + 1, resolution, and 1
    // when animations are captured (the setting 0 or missing).
    static QString captureRequestText(const QString &memoryKey, const QString &linkName, int page,
                                      const QSize &resolution, int animationSetting);

    // Starts loading (the machine's first state).
    bool loadDocument() override;
    void reload() override;
    bool failLoad(const QString &message) override;
    int pageCount() const override;
    // In capture mode the pages are the runner's: the page commands go to
    // the show, which reports the page it is on. Both modes step the same
    // way: previous is one page back, next one page on.
    void setPage(int index) override;
    void previousPage() override;
    void nextPage() override;
    void setPlaying(bool playing) override;
    void playPause();
    // The capture size a pack names ("rwidth", "rheight"): each side a
    // positive number up to the largest capture, else the fallback's side.
    static QSize resolutionFromPack(const OvDataPack &pack, const QSize &fallback);
    // The wanted mode the kind's settings in a pack ("excelStream") hold, or
    // the fallback when they are missing or damaged.
    static int modeFromPack(const OvDataPack &pack, int fallback);
    void readExtraSettings(QDataStream &stream) override;
    void writeExtraSettings(QDataStream &stream) const override;
    void toPack(OvDataPack pack) override;
    void updateFromPack(const OvDataPack &pack) override;
    QImage currentImage(IOrvaneRenderObject *core, bool wantPixels) override;
    void activeChanged(bool active) override;
    IOrvaneRenderObject *createCoreFor(OvCoreMediaUser *user, int previewMode) override;
    void releaseCore(OvCoreMediaUser *user, IOrvaneRenderObject *core) override;
    using OvCoreMediaUser::releaseCore;
    long openCore(IOrvaneRenderObject *core) override;

    IOrvaneRenderObject *followCore() const { return m_followCore; }
    // The page last prepared for the follow core; -1 before the first.
    int followPage() const;

    // The presentation setting command's redo: automatic turning, then the
    // wanted mode and capture resolution; a change reloads, or resizes a
    // running capture to the resolution fitted to the slide.
    void applySettings(bool autoPlay, int intervalMs, int mode, const QSize &resolution);
    bool showSettings(QWidget *parent) override;
    int wantedMode() const { return m_mode; }
    QSize captureResolution() const { return m_resolution; }

    int shown() const { return m_shown; }
    bool memoryMode() const { return m_memoryMode; }
    bool usesSharedMemory() const;

private:
    void buildStates();
    void imageLoad();
    void onImageConversion(int result, const QString &text);
    void captureLoad();
    void onCaptureReply(int result, const QString &text);
    void attachMemory();
    void detachMemory();
    void loadSuccess(const QSize &size, bool memory);
    void renewProgramFileCores();
    void quitLink();
    void fitCaptureSize();
    QImage pagePicture(int page) const;
    QImage pageWithFade(int page, bool wantPixels);
    QImage followImage(bool wantPixels);
    // 0 while pictures are pushed, 1 while the runner's mapping is read.
    int deliveryKey() const { return m_memoryMode ? 0 : 1; }
    void forgetCore(IOrvaneRenderObject *core);

    Settings m_settings;
    QSize m_resolution;
    OvOfficeServer *m_hub;
    OvMD5CacheManager *m_cache;
    OvSlideFrameReader::Layout m_layout;
    int m_mode;
    int m_shown = NothingShown;
    bool m_captureFailed = false;
    // Pictures are pushed until a captured show without frame memory.
    bool m_memoryMode = true;
    QString m_memoryKey;
    QString m_linkName;
    OvRunnerReplies::CaptureReply m_reply;
    QString m_cacheFolder;
    QSharedPointer<OvOfficeDispacher> m_link;
    std::atomic<int> m_pictureCount{0};
    std::atomic<IOrvaneRenderObject *> m_followCore{nullptr};
    bool m_makingFollowCore = false;
    QMap<int, IOrvaneRenderObject *> m_pathCores;

    // The picture side, used from the player core's thread.
    mutable QRecursiveMutex m_providerMutex;
    std::unique_ptr<QSharedMemory> m_memory;
    std::unique_ptr<OvSlideFrameReader> m_reader;
    // The link the reader tells of each buffer it hands back.
    QSharedPointer<OvOfficeDispacher> m_readerLink;
    int m_lastPage = -1;
    QImage m_lastPicture;
    QImage m_previousPicture;
    int m_followPage = -1;
    bool m_followDelivered = false;
    QImage m_followPicture;
    QImage m_followPrevious;

    TransitionTarget m_root, m_modeState, m_imageLoad, m_imageShow, m_captureLoad, m_captureShow, m_memoryWait,
        m_memoryState;
};
