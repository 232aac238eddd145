#pragma once
// The thumbnail tile of one media item or pre-plan in the media library's
// grid: the preview on top (MiniAVPlayerWidget) and a bar below with the
// type icon or pre-plan number, the name, the duration and the buttons the
// item's kind offers; over the preview the page buttons of office documents
// and the play button of pre-plans. The tile scrubs a video's preview to the
// exact frame, turns office pages, opens pre-plans, renames in place, edits
// and deletes its item and drags the grid's selection. It follows the
// item's state by colours, icons and the loading animation.
//
// The tile draws its bar and the buttons over the preview itself and finds
// the part under the mouse (OvMediaTileBar): a grid of 1,000 tiles costs
// 1,000 light widgets, not a form of widgets each. Widgets are made only
// for what needs one: the preview's own widget once it plays, shows a
// picture of its player or the loading animation, and the name editor
// while renaming.
//
// Main thread only; a child of its grid.
#include "ui/medialibrary/OvMediaDisplayWidget.h"

#include "ui/medialibrary/OvMediaTileBar.h"

#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"

#include <QPoint>
#include <QRunnable>

class MiniAVPlayerWidget;
class OvLineEdit;
class QMovie;
class QTimer;

class OvMediaPlayerWidget : public OvMediaDisplayWidget, public QRunnable
{
    Q_OBJECT
public:
    // Bus messages the tile takes and sends.
    enum Message { OpenCurrentTile = 1013, PrePlanNumbersToggled = 1713, MediaDoubleClicked = 1282 };
    // Bits of the bar's visibility mask.
    enum ControlBit {
        PlayBit = 0x1, StopBit = 0x2, ProgressBit = 0x4, VolumeBit = 0x8, NameBit = 0x10, DurationBit = 0x20,
        DeleteBit = 0x40, EditBit = 0x80, PrevPageBit = 0x100, NextPageBit = 0x200, ProgPushBit = 0x400,
        LoadingStateBit = 0x800, KvBit = 0x1000, InsertBit = 0x2000,
    };
    static constexpr int renameHoldMs = 1000;
    // The resource path of one of the tile's pictures.
    static QString picture(const char *name);
    static constexpr int pollIntervalMs = 100;
    // The name line's scrolling step while its pre-plan runs.
    static constexpr int nameStepMs = 500;

    // The node argument is not used: the grid binds the tile afterwards. The
    // tile is a child of the holder (the grid's tile area), else of the
    // container: made where it is shown, it is never adopted again.
    OvMediaPlayerWidget(OvMediaNode *node, OvMediaContainerBase *container, QWidget *holder = nullptr);
    ~OvMediaPlayerWidget() override;

    void run() override {}

    // Binding: refuses a dead node or one that is not a media item.
    bool setNode(OvMediaNode *node) override;
    bool setMediaNode(OvMediaNode *node) { return setNode(node); }
    // Back to a tile as made: no item, no preview, the bar as new.
    void releaseNode() override;
    void updateFromItem();
    void setSelected(int selected);
    int isSelected() const { return m_selected; }
    void updateName();
    void startRename();
    void updateKvShortCut();
    bool isRenaming() const override { return m_renaming; }
    bool isPreviewPlaying() const override { return m_previewPlaying; }

    void setCompactMode(bool compact);
    bool isCompact() const { return m_compact; }
    void setControlsVisible(int mask);
    int controlsMask() const { return m_mask; }
    void setPrePlanNumber(int number) override;
    int prePlanNumber() const { return m_prePlanNumber; }
    void refreshStateColours();
    QRect globalRect() const;

    // Display-widget base.
    void refreshState() override { updateFromItem(); }
    void refreshName() override { updateName(); }
    void beginRename() override { startRename(); }
    void showShortCut(const QString &text) override;
    void onPrePlanBound() override { updateKvShortCut(); }

    // What the tile draws of its bar and overlays, placed for its size.
    const OvMediaTileBar &bar() const;
    // The place of the part with that object name in the tile, or an empty
    // rectangle while it is not shown.
    QRect partRect(const QString &objectName) const;
    // The preview's widget, made on the first need.
    MiniAVPlayerWidget *preview() const;
    MiniAVPlayerWidget *previewIfMade() const { return m_preview; }
    // The name editor while it exists (from the first rename on).
    OvLineEdit *nameEditor() const { return m_nameEditor; }
    // The progress bar's position polling (made on its first need).
    QTimer *progressTimer() const;
    QMovie *loadingMovie() const { return m_loadingMovie; }
    bool isFavourite() const { return m_favourite; }
    bool mutesNext() const { return m_muteNext; }

signals:
    void playSignal();
    void pauseSignal();
    void stopSignal();
    void itemMousePresseSignal();
    void itemMouseReleaseSignal(bool left);

public slots:
    void onBtnClicked_Play();
    void onBtnClicked_Stop();
    void onBtnClicked_Mute();
    void onBtnClicked_Delete();
    void onBtnClicked_Favourite();
    void onBtnClicked_Edit();
    void onProgressSeeked(qint64 position);
    void onBtnClicked_PrevPage();
    void onBtnClicked_NextPage();
    void onNameEditFinished();
    void onRenameFinished();
    void onBtnPreplanPlay();
    void onLoadingStateChanged(int state);
    void onPictureOptChange(bool on);
    void onPreplanStateChange();
    void onPreplanAudioDisabledChange() {}
    void onMediaStateChanged() override;
    void onItemThumbChanged() override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void customEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The bar's pictures and fixed texts, as every tile starts with them.
    void initBar();
    void setPart(OvMediaTileBar::Part part, bool visible);
    void setPartStyle(OvMediaTileBar::Part part, const QColor &colour);
    void setButtonPicture(OvMediaTileBar::Part part, const char *name);
    void placeParts();
    void clickPart(OvMediaTileBar::Part part);
    bool filterBarMouse(QEvent *event, const QPoint &position);
    void setHovered(OvMediaTileBar::Part part);
    void seekFromBar(int x);
    void pollProgress();
    void stepName();
    void repaintBar();
    void connectPreview(OvPrePlanMediaItem *prePlan);
    void refreshBinding();
    void bindPrePlan(OvPrePlanMediaItem *prePlan);
    int maskOf(OvMediaItemBase *item) const;
    void explainIdleControls(int type);
    void showTypeIcon(OvMediaItemBase *item);
    void showDuration(OvMediaItemBase *item);
    bool isInError(OvMediaItemBase *item) const;
    void updateDeleteState(OvMediaItemBase *item);
    bool hasVideoOrAudio() const;
    void turnOfficePage(bool previous);
    void openOnDoubleClick();
    bool filterPreviewEvent(QObject *watched, QEvent *event);
    bool dragAllowed() const;
    void startDrag();
    void fitInfoRow();
    // The name row's text and tip, and the tile's accessible name: a screen
    // reader (and the end-to-end suite) knows a tile by its media's name.
    void showName(const QString &name);

    OvMediaTileBar m_bar;
    OvMediaTileBar::Part m_hovered = OvMediaTileBar::PartCount;
    OvMediaTileBar::Part m_pressed = OvMediaTileBar::PartCount;
    bool m_progressDragging = false;
    mutable MiniAVPlayerWidget *m_preview = nullptr;
    mutable QTimer *m_progressTimer = nullptr;
    QTimer *m_nameTimer = nullptr;
    OvLineEdit *m_nameEditor = nullptr;
    bool m_compact = false;
    int m_mask = 0;
    bool m_previewPlaying = false;
    bool m_muteNext = true;
    bool m_favourite = false;
    bool m_shownOnce = false;
    QPoint m_pressPosition;
    bool m_renaming = false;
    // Inside setNode, before the tile reads the item as a whole.
    bool m_binding = false;
    QMovie *m_loadingMovie = nullptr;
    int m_prePlanNumber = 0;
    int m_selected = 0;
};
