#pragma once
// The click-to-play page of the display station: a grid of rotating covers
// over a background picture. A touch on a cover plays its media over the
// whole page in the preview player; the player's Back returns to the grid.
// The manager button leaves the page (after the manager password when one
// is set); the shift button brings the output window on top. The page never
// shows or hides itself: it asks its host through showClickPlayPage. On the
// display station it keeps "RT_VisibleClickPlayPage" while it is shown, so
// the outputs stay silent behind it.
#include "features/clickplay/OvClickPlayPassWordDlg.h"
#include "preview/OvAVPlayerWidget.h"

#include <QPointer>
#include <QWidget>

class OvClickPlayBackground;
class OvClickPlayItemWidget;
class QFrame;
class QGridLayout;
namespace OvUILIB {
class OvToolButton;
}

class OvMediaClickPlayPage : public QWidget
{
    Q_OBJECT
public:
    explicit OvMediaClickPlayPage(QWidget *parent = nullptr);
    ~OvMediaClickPlayPage() override;

    // The preview player's options and video area for pages made from now
    // on (tests run it without a picture or a sound card).
    static void usePlayer(const OvMpvPlayer::Options &options,
                          OvUILIB::OvAVPlayerWidget::RendererFactory factory);

    // Reads the settings afresh and rebuilds background, margins and grid.
    Q_INVOKABLE void init();
    void clear();
    // On the display station: mutes the outputs while the page is in front
    // and the output window is behind it, else follows "Mute".
    void updateAudioSet();
    void updateBtnPosition();

    QList<OvClickPlayItemWidget *> cells() const;
    OvClickPlayItemWidget *cellAt(int row, int col) const;
    // The preview player, made on first use.
    OvUILIB::OvAVPlayerWidget *player();
    OvUILIB::OvToolButton *managerButton() const { return m_manager; }
    OvUILIB::OvToolButton *shiftButton() const { return m_shift; }
    OvClickPlayBackground *background() const { return m_inner; }
    OvClickPlayPassWordDlg *prompt() const { return m_prompt; }
    QGridLayout *grid() const { return m_grid; }

signals:
    void showClickPlayPage(bool show);

protected:
    void customEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void buildFrames();
    void buildButtons();
    void playCell(OvClickPlayItemWidget *cell);
    void back();
    void stopPlayer();
    void askManager();
    void shiftOutput();

    OvClickPlayBackground *m_outer = nullptr;
    OvClickPlayBackground *m_inner = nullptr;
    QFrame *m_gridFrame = nullptr;
    QGridLayout *m_grid = nullptr;
    OvUILIB::OvAVPlayerWidget *m_player = nullptr;
    OvUILIB::OvToolButton *m_manager = nullptr;
    OvUILIB::OvToolButton *m_shift = nullptr;
    QPointer<OvClickPlayPassWordDlg> m_prompt;
};
