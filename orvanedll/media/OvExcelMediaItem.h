#pragma once
// The spreadsheet item: the office runner converts the sheet into one tall
// picture with its row and column boundaries, kept in the document's cache;
// the item cuts it into pages (page-turn mode) or scrolls it upwards (scroll
// mode) with margins, a background and optionally inverted colours. Pictures
// are taken on the player core's memory-picture thread while paging,
// settings and loading run on the main thread; one lock serialises them.
#include "media/OvOfficeMedia.h"
#include "media/OvSheetPages.h"

#include <QMutex>
#include <QSharedPointer>

#include <atomic>

class OvMD5CacheManager;
class OvOfficeDispacher;
class OvOfficeServer;

class OvExcelMediaItem : public OvOfficeMedia
{
    Q_OBJECT
public:
    static constexpr int defaultPageHeight = 1080;

    OvExcelMediaItem(const QString &id, const QString &path, OvOfficeServer *hub, OvMD5CacheManager *cache);
    OvExcelMediaItem(const QString &id, const QString &path);
    ~OvExcelMediaItem() override;

    bool loadDocument() override;
    void reload() override;
    void readExtraSettings(QDataStream &stream) override;
    void writeExtraSettings(QDataStream &stream) const override;
    int pageCount() const override { return m_pageCount.load(); }
    void setPage(int index) override;
    int currentPage() const override;
    void previousPage() override;
    void nextPage() override;
    void updateFromPack(const OvDataPack &pack) override;
    QImage currentImage(IOrvaneRenderObject *core, bool wantPixels) override;
    bool hasAlpha() const override { return true; }

    // Opens the "Excel设置" dialog (the shell's "OvExcelClipper" body) and
    // applies its Ok with the spreadsheet setting command; false otherwise.
    bool showSettings(QWidget *parent) override;
    ExcelSheetImage sheetImage() const;
    // Scroll mode: the offset of the loop the last frame showed.
    int scrollPosition() const;
    // The size of the rectangle the first program using this item gives it
    // on its canvas, or (-1, -1) when no program uses it.
    QSize canvasSize();

    // The spreadsheet setting command's redo for the sheet part.
    void applyClipSettings(const ExcelClipInfo &settings);
    ExcelClipInfo sheetSettings() const;

private:
    void onConversionDone(int result, const QString &text, const QString &cachePath);
    bool buildPages();
    void makePages();
    void queueSwitchTo(int page);

    OvOfficeServer *m_hub;
    OvMD5CacheManager *m_cache;
    QSharedPointer<OvOfficeDispacher> m_conversion;
    mutable QMutex m_pictureLock;
    ExcelSheetImage m_sheet;
    ExcelClipInfo m_settings;
    ExcelPager m_pager;
    std::atomic<int> m_pageCount{0};
    int m_extent = 0;
    int m_lastRendered = -1;
    QImage m_previous, m_current, m_blend;
    bool m_firstLoad = true;
    std::atomic<bool> m_switchQueued{false};
};
