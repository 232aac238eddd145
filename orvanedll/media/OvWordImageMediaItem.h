#pragma once
// The Word item: the office runner converts the document once into page
// pictures ("1.png", "2.png", ... and the marker "done.txt") in the
// document's cache folder; the item shows the current page, cross-fades to
// a new one and can show the pages inverted. A folder with the marker is
// used without asking the runner again. Pictures are taken on the player
// core's memory-picture thread while paging and loading run on the main
// thread; one lock serialises the page pictures.
#include "media/OvOfficeMedia.h"

#include <QDir>
#include <QMutex>
#include <QSharedPointer>

#include <atomic>

class OvFirstPageLoader;
class QTimer;
class OvMD5CacheManager;
class OvOfficeDispacher;
class OvOfficeServer;

class OvWordImageMediaItem : public OvOfficeMedia
{
    Q_OBJECT
public:
    // How often, and how long at most, the item looks for "done.txt" after
    // the runner reported its first page.
    static constexpr int doneCheckMs = 100;
    static constexpr int doneWaitLimitMs = 10 * 60 * 1000;
    OvWordImageMediaItem(const QString &id, const QString &path, OvOfficeServer *hub, OvMD5CacheManager *cache);
    OvWordImageMediaItem(const QString &id, const QString &path);
    ~OvWordImageMediaItem() override;

    static OvMediaItemBase *createFromPack(OvDataPack pack);

    bool loadDocument() override;
    int pageCount() const override { return m_pageCount.load(); }
    void updateFromPack(const OvDataPack &pack) override;
    QImage currentImage(IOrvaneRenderObject *core, bool wantPixels) override;
    // Only once the pages are ready.
    bool showSettings(QWidget *parent) override;

    // The Word setting command's redo.
    void applySettings(bool autoPlay, int intervalMs, bool inverted);
    QString pageFolder() const { return m_folder.path(); }

private:
    void onConversionDone(int result, const QString &text);
    void loadFirstPage();
    void onFirstPage(const QImage &page);

    OvOfficeServer *m_hub;
    OvMD5CacheManager *m_cache;
    QDir m_folder;
    QSharedPointer<OvOfficeDispacher> m_conversion;
    OvFirstPageLoader *m_firstPage = nullptr;
    // The runner reports success after its first page; the folder is whole
    // only once "done.txt" is there.
    QTimer *m_doneWait = nullptr;
    std::atomic<int> m_pageCount{0};

    // The picture side, used from the player core's thread.
    QMutex m_pictureLock;
    int m_loadedPage = -1;
    QImage m_current, m_previous;
};
