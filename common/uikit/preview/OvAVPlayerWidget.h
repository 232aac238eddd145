#pragma once
// Plays one media file for preview inside a window, independently of the
// player core: a video area, a control bar that slides in from the bottom
// while the user touches the video and slides out three seconds after, and a
// mask with a replay page at the end and a failure page on errors.
#include "preview/OvMpvPlayer.h"

#include <QWidget>
#include <functional>

class QPropertyAnimation;
class QTimer;

namespace OvUILIB {

class OvAVPlayerCtrlPanel;
class OvAVPlayerMaskWidget;

class OvAVPlayerWidget : public QWidget
{
    Q_OBJECT
public:
    using RendererFactory = std::function<QWidget *()>;

    explicit OvAVPlayerWidget(QWidget *parent = nullptr,
                              const OvMpvPlayer::Options &options = OvMpvPlayer::Options());
    ~OvAVPlayerWidget() override;

    void play(const QString &file);
    // Stops and resets the preview; call once after construction and before
    // every play (the video area is made here).
    void stopPlayback();
    void setBackHandler(std::function<void()> handler) { backHandler = std::move(handler); }
    void setRendererFactory(RendererFactory factory) { rendererFactory = std::move(factory); }

    OvMpvPlayer *mediaPlayer() const { return player; }
    OvAVPlayerCtrlPanel *controlBar() const { return ctrlPanel; }
    OvAVPlayerMaskWidget *maskWidget() const { return mask; }
    QWidget *videoArea() const { return renderer; }
    QTimer *barHideTimer() const { return hideTimer; }
    QPropertyAnimation *barShowAnimation() const { return showAnimation; }
    QPropertyAnimation *barHideAnimation() const { return hideAnimation; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void slideBarOut();
    void playPendingFile();
    void onStateChanged(int state);
    void onError(const QString &text);

    OvMpvPlayer *player;
    OvAVPlayerCtrlPanel *ctrlPanel;
    OvAVPlayerMaskWidget *mask;
    std::function<void()> backHandler;
    QTimer *hideTimer;
    RendererFactory rendererFactory;
    QWidget *renderer = nullptr;
    QWidget *container;
    bool stopping = false;
    // The file asked for before the video area could show it.
    QString pendingFile;
    QPropertyAnimation *showAnimation;
    QPropertyAnimation *hideAnimation;
};

}
