#pragma once
// The web page item: a page rendered by its own web page runner, reached
// through a browser link. The runner paints frames into shared memory keyed
// by the item's resource id; the player core pulls them through pushImage,
// either copied (one copy per new frame) or handed straight from the shared
// memory (direct mode, whole page or a changed region).
#include "media/BrowserParams.h"
#include "media/OvCoreImageMediaItemBase.h"
#include "media/OvWebFrameReader.h"

#include <QMutex>
#include <QSharedMemory>
#include <QSharedPointer>

class OvBrowserDispacher;
class OvMediaGroup;
class OvOfficeServer;

class OvBrowserMediaItem : public OvCoreImageMediaItemBase
{
    Q_OBJECT
public:
    static constexpr int pageLoadedMessage = 2607;

    // A link is asked of `hub`; without one the item fails at once.
    OvBrowserMediaItem(const QString &id, const BrowserParams &params, OvOfficeServer *hub,
                       const OvWebFrameLayout &layout = OvWebFrameLayout{});
    OvBrowserMediaItem(const QString &id, const BrowserParams &params);
    ~OvBrowserMediaItem() override;

    static OvMediaItemBase *createFromPack(OvDataPack pack);
    static OvBrowserMediaItem *create(const QString &id, const BrowserParams &params, OvMediaGroup *group);

    void toPack(OvDataPack pack) override;
    void updateFromPack(const OvDataPack &pack) override;
    QString path() const override;
    void setPath(const QString &path) override;
    QPixmap icon() const override;
    void activeChanged(bool active) override;
    void pushImage(IOrvaneRenderObject *core, MemoryImageRequest *request) override;

    void enterSetting();
    // The browser-setting command's redo.
    void applyParams(const BrowserParams &params);
    BrowserParams parameters() const;

public Q_SLOTS:
    void transDone(int result, const QString &reason);
    void onLoadFinished(const QString &title, const QImage &image, const QString &url);
    void settingDone(const BrowserParams &params);

private:
    void fail(const QString &reason);

    QSharedPointer<OvBrowserDispacher> dispatcher;
    QSharedMemory memory;
    OvWebFrameReader::Layout layout;
    QMutex readerMutex;        // the memory-picture thread's reader state
    OvWebFrameReader reader;
    mutable QMutex paramsMutex;
    BrowserParams params;
};
