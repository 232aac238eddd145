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
// A tile of the thumbnail grid builds its form (bar, preview, buttons) only
// when the grid is about to show it or something asks for it: a group of
// 1,000 items costs the forms of the tiles on screen, not of all 1,000.
// Until then the tile keeps what it is told (number, compact mode, loading
// state) and shows it once the form exists. Tiles of other containers build
// their form at once.
//
// Main thread only; a child of its grid.
#include "ui/medialibrary/OvMediaDisplayWidget.h"

#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"

#include <QPoint>
#include <QRunnable>

class MiniAVPlayerWidget;
class OvMediaPlayerWidgetUi;
class QMovie;

namespace OvUILIB {
class OvToolButton;
}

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
    // A button strip of the tile, decoded once per process.
    static const QImage &strip(const QString &path);
    static void setButtonPicture(OvUILIB::OvToolButton *button, const char *name);

    // The node argument is not used: the grid binds the tile afterwards.
    OvMediaPlayerWidget(OvMediaNode *node, OvMediaContainerBase *container);
    ~OvMediaPlayerWidget() override;

    void run() override {}

    // Binding: refuses a dead node or one that is not a media item.
    bool setNode(OvMediaNode *node) override;
    bool setMediaNode(OvMediaNode *node) { return setNode(node); }
    void updateFromItem();
    void setSelected(int selected);
    int isSelected() const { return m_selected; }
    void updateName();
    void startRename();
    void updateKvShortCut();
    bool isRenaming() const { return m_renaming; }
    bool isPreviewPlaying() const { return m_previewPlaying; }

    void setCompactMode(bool compact);
    bool isCompact() const { return m_compact; }
    void setControlsVisible(int mask);
    int controlsMask() const { return m_mask; }
    void setPrePlanNumber(int number);
    int prePlanNumber() const { return m_prePlanNumber; }
    void refreshStateColours();
    QRect globalRect() const;

    // Display-widget base.
    void refreshState() override { updateFromItem(); }
    void refreshName() override { updateName(); }
    void beginRename() override { startRename(); }
    void showShortCut(const QString &text) override;
    void onPrePlanBound() override { updateKvShortCut(); }

    // Builds the form when the tile has none yet.
    void ensureForm();
    bool hasForm() const { return m_ui != nullptr; }
    // The form's parts; each builds the form first.
    MiniAVPlayerWidget *preview() const { return builtForm()->m_preview; }
    // The whole form, with the parts made on need.
    const OvMediaPlayerWidgetUi &form() const { return *wholeForm()->m_ui; }
    OvUILIB::OvToolButton *prevPageButton() const { return withOverlays()->m_prevPage; }
    OvUILIB::OvToolButton *nextPageButton() const { return withOverlays()->m_nextPage; }
    OvUILIB::OvToolButton *prePlanPlayButton() const { return withOverlays()->m_prePlanPlay; }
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
    const OvMediaPlayerWidget *builtForm() const;
    const OvMediaPlayerWidget *withOverlays() const;
    const OvMediaPlayerWidget *wholeForm() const;
    // Makes a part of the bar on its first need, with its picture and its
    // connection.
    void ensurePart(int part);
    // The page buttons and the pre-plan play button over the preview, made
    // for the tiles that show them (office documents, pre-plans).
    void ensureOverlays();
    void placeOverlays();
    void showFormNow();
    void refreshForm();
    void connectPreview(OvPrePlanMediaItem *prePlan);
    void buildControls();
    void connectControls();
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

    OvMediaPlayerWidgetUi *m_ui = nullptr;
    // A cache state that arrived before the form, shown when it is built.
    int m_pendingLoadingState = -1;
    bool m_missedUsingState = false;
    MiniAVPlayerWidget *m_preview = nullptr;
    bool m_compact = false;
    int m_mask = 0;
    bool m_previewPlaying = false;
    bool m_muteNext = true;
    bool m_favourite = false;
    bool m_shownOnce = false;
    QPoint m_pressPosition;
    OvUILIB::OvToolButton *m_prevPage = nullptr;
    OvUILIB::OvToolButton *m_nextPage = nullptr;
    OvUILIB::OvToolButton *m_prePlanPlay = nullptr;
    bool m_renaming = false;
    QMovie *m_loadingMovie = nullptr;
    int m_prePlanNumber = 0;
    int m_selected = 0;
};
