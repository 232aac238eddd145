#pragma once
// The subtitle item: a text in one font and two colours, drawn once per
// settings change into a picture the player core is handed as a memory
// image. The motion (direction, speed, spacing, alignment in the area) is
// the core's scrolling-text effect, whose parameters the item computes and
// keeps up to date on every rectangle that shows it.
#include "media/OvCoreImageMediaItemBase.h"
#include "media/OvScrollTextParams.h"

#include <memory>

class OvScrollTextEffect;
#include "media/OvTextImageMaker.h"
#include "media/st_SubtitleMediaStru.h"

#include <atomic>
#include <memory>

class OvMediaGroup;
class QWidget;
class OvRenderRectBase;

class OvSubtitleMediaItem : public OvCoreImageMediaItemBase
{
    Q_OBJECT
public:
    OvSubtitleMediaItem(const QString &guid, const st_SubtitleMediaStru &record);
    ~OvSubtitleMediaItem() override;

    static OvMediaItemBase *createFromPack(OvDataPack pack);
    static OvSubtitleMediaItem *create(OvMediaGroup *group, const QString &guid, const st_SubtitleMediaStru &record);

    long openCore(IOrvaneRenderObject *core) override;
    void updateFromPack(const OvDataPack &pack) override;
    void pushImage(IOrvaneRenderObject *core, MemoryImageRequest *request) override;
    QImage currentImage(IOrvaneRenderObject *core, bool wantPixels) override;

    // Applies new settings to the text picture, the name, the size and every
    // program file item that shows the subtitle.
    void setParams(st_SubtitleMediaStru record);
    OvScrollTextParams scrollParams() const;
    // Gives the rectangle's render item the scrolling-text effect with the
    // item's parameters (and the rectangle itself, for one that keeps its own).
    void applyScrollParams(OvRenderRectBase *rect) const;
    int scrollEffectCount() const;

    const st_SubtitleMediaStru &subtitleRecord() const { return *m_subtitle; }
    OvTextImageMaker *textMaker() const { return m_textMaker; }
    bool isScrolling() const { return m_subtitle->scrollDirection != 0; }
    // The settings dialog; a confirmed record with some text goes out as the
    // settings command (undoable, and to the peers). False when nothing was
    // changed: cancelled, an empty text, or no settings page in this build
    // (canEditSettings says so beforehand, for the entry to be disabled).
    bool editSettings(QWidget *parent);
    static bool canEditSettings();
    bool isDirty() const { return m_dirty; }

    // The effect's alignment code of a Qt alignment flag.
    static int alignmentCode(int flag);
    // The name shown for a text: simplified, cut to `limit` characters + "...".
    static QString nameForText(const QString &text, int limit);

private:
    // (areaWidth, areaHeight) for a fixed area, else the text picture's size.
    QSize contentSize() const;
    static int displayWidth();

    std::shared_ptr<st_SubtitleMediaStru> m_subtitle;
    OvTextImageMaker *m_textMaker = nullptr;
    // The core's scrolling of the text on each render item that shows it.
    std::unique_ptr<OvScrollTextEffect> m_scrollEffect;
    // Set on the main thread, cleared on the core's thread.
    std::atomic<bool> m_dirty{true};
};
