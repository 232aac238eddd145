#pragma once
// Base of the items that show an office document as a sequence of page
// pictures (presentations, Word documents, spreadsheets). The pages come
// from the office runner; this base keeps the page model (current page,
// next, previous, go to page, with no wrap-around and indexes kept within
// the pages), automatic page turning while the item is used, the cross-fade
// clock of a page change, the page number shown by program file items, and
// the kind's own settings saved as "excelStream". Program files reach the
// pages through OvOfficePages.
#include "media/OvCoreImageMediaItemBase.h"
#include "media/OvOfficePages.h"
#include "media/st_OfficeMediaStru.h"

#include <QElapsedTimer>
#include <QPointer>

#include <atomic>

class QDataStream;
class QTimer;
class QWidget;

class OvOfficeMedia : public OvCoreImageMediaItemBase, public OvOfficePages
{
    Q_OBJECT
public:
    static constexpr int peerReceivedFlag = 0x8;
    // The change notice a program file sends (1274) and its office flag.
    static constexpr int fileSettingChangedMessage = 1274;
    static constexpr int officePageFlag = 8192;
    // The sync word of a command the user gives here: sent to the peers.
    static constexpr int userCommandFlags = 0x17;
    // Automatic page turns come at most once a second (the settings pages'
    // smallest step): a zero or negative interval would turn pages as fast
    // as the timer fires.
    static constexpr int shortestPageTurnMs = 1000;
    static int pageTurnIntervalMs(int requestedMs) { return qMax(shortestPageTurnMs, requestedMs); }

    OvOfficeMedia(int type, const QString &id, const QString &path);
    ~OvOfficeMedia() override;

    std::shared_ptr<st_OfficeMediaStru> officeRecord() const { return m_office; }

    virtual void setForward(int forward);
    virtual void reload();
    virtual bool loadDocument();
    virtual void readExtraSettings(QDataStream &stream);
    virtual void writeExtraSettings(QDataStream &stream) const;
    virtual bool failLoad(const QString &message);
    virtual bool finishLoad(const QSize &size);
    int pageCount() const override = 0;
    virtual void setPage(int index);
    virtual int currentPage() const;
    virtual void previousPage();
    virtual void nextPage();
    virtual void setPlaying(bool playing);
    // Opens the item's settings page under the parent and applies what the
    // user confirms through the item's setting command; false when nothing
    // was applied. Kinds without settings say so.
    virtual bool showSettings(QWidget *parent);

    // What the program files of the document ask: the page, the pages a
    // following placement runs ahead (the record's forward), and turning.
    int currentPageIndex() const override { return currentPage(); }
    int forwardPages() const override { return forward(); }
    void changePage(int pageIndex) override { setPage(pageIndex); }

    void toPack(OvDataPack pack) override;
    bool hasAlpha() const override { return false; }
    // The library's initialisation (on its pool) opens the document on the
    // item's own thread, where its links and timers live; the load then
    // decides the init state.
    bool initialize() override;

    // Every page change ends here: starts the cross-fade and tells the
    // program file items the page number to show.
    void switchToPage(int page);
    // Intervals below the shortest are raised to it.
    void setAutoPlay(bool autoPlay, int intervalMs);
    void setInverted(bool inverted) { m_office->inverted = inverted; }
    bool isAutoPlay() const { return m_office->autoPlay; }
    bool isInverted() const { return m_office->inverted; }
    int timeInterval() const { return m_office->timeInterval; }
    int forward() const { return m_office->forward; }
    bool isPlaying() const { return m_office->playing; }
    void setPageOffset(int offset) { m_pageOffset = offset; }
    bool isPageTurnTimerActive() const;

    // The number a program file item shows for a 0-based page.
    static int shownPageNumber(int page, bool addsOffset, int offset, int pageCount);
    // Whether a cross-fade runs, and how far it is (0..1); safe on the
    // memory-picture thread.
    bool isSwitching() const;
    double switchProgress() const;

protected:
    void onPageTurnTimer();
    // The document's show changed: every program file showing one of the
    // item's cores announces it (1274 with the office flag, the file as
    // sender).
    void announceToProgramFiles();
    // A page picture of another size than the record's: the record takes
    // it and the program file items follow on the item's own thread. Safe
    // on the memory-picture thread.
    void followPageSize(const QSize &size);
    // While a page change fades: `previous` fading out over black as
    // `current` fades in (inverted when asked); null when no fade runs.
    QImage fadedPage(const QImage &previous, const QImage &current, bool inverted) const;

    // Read on the memory-picture thread while the main thread pages.
    std::atomic<int> m_currentPage{0};
    std::atomic<bool> m_delivered{false};
    std::atomic<int> m_switchLengthMs{0};

private:
    std::shared_ptr<st_OfficeMediaStru> m_office;
    QTimer *m_pageTurnTimer = nullptr;
    QPointer<QTimer> m_switchTimer;
    QElapsedTimer m_clock;                     // started once, read from any thread
    std::atomic<qint64> m_switchStartMs{-1};
    int m_pageOffset = 0;
};
