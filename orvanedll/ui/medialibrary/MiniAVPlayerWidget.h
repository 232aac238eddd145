#pragma once
// The preview area at the top of a media tile. Without a player it paints
// the item's state: a loading text, the thumbnail on the colour of its
// media type, or the damaged-file picture, and over a pre-plan its marks
// (open on the output or the pre-edit stage, shortcut key, end mode, sound
// off). The first preview control that needs it makes one libmpv player
// (exact seeks, the last frame kept at the end); a video also gets a video
// widget that shows the picture in place of the painting. A file the player
// cannot open drops that widget, paints the damaged-file picture and is
// logged. The preview becomes a native window only with its player, so
// tiles that are only looked at cost no window of their own.
#include "media/OvMediaItemBase.h"
#include "preview/OvMpvPlayer.h"
#include "preview/OvMpvVideoWidget.h"

#include <QFrame>
#include <QPointer>

#include <functional>

class OvPrePlanMediaItem;
class QLabel;

class MiniAVPlayerWidget : public QFrame
{
    Q_OBJECT
public:
    static constexpr int loadingLabelSize = 30;

    // How previews make their player: the product draws through libmpv's
    // OpenGL API; tests may choose other outputs.
    static OvMpvPlayer::Options &playerOptions();
    // Where a picture of that size goes in a preview of that size: centred
    // at its own size when smaller both ways, a 60 x 60 picture at 45 x 45,
    // anything else stretched over the whole preview.
    static QRect pictureRect(const QSize &picture, const QSize &preview);

    // What a preview of that size shows of the item without a player: the
    // state, the thumbnail and a pre-plan's marks. The tile paints it in the
    // preview's place while the preview has no widget.
    static void paintItem(QPainter &painter, const QSize &size, OvMediaItemBase *item, bool openFailed);

    explicit MiniAVPlayerWidget(QWidget *tile);
    ~MiniAVPlayerWidget() override;

    void setMediaItem(OvMediaItemBase *item);
    OvMediaItemBase *mediaItem() const { return m_item; }
    // Makes the player for the item when there is none; opens nothing yet.
    void ensurePlayer();
    OvMpvPlayer *player() const { return m_player; }
    OvMpvVideoWidget *renderer() const { return m_renderer; }
    // The loading animation's place, made on its first need.
    QLabel *loadingLabel();
    // The player could not open the item's file.
    bool openFailed() const { return m_openFailed; }
    // Painted over the preview's picture: the tile's buttons over it.
    void setOverlayPainter(std::function<void(QPainter &)> painter) { m_overlayPainter = std::move(painter); }

signals:
    // The player could not open the file (the text says why).
    void playerFailed(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void onPlayerError(const QString &text);
    static void paintState(QPainter &painter, const QSize &size, OvMediaItemBase *item);
    static void paintDamaged(QPainter &painter, const QSize &size);
    static void paintPicture(QPainter &painter, const QSize &size, const QPixmap &picture);
    static void paintPrePlanMarks(QPainter &painter, const QSize &size, OvPrePlanMediaItem *prePlan);

    QPointer<OvMediaItemBase> m_item;
    QLabel *m_loadingLabel = nullptr;
    OvMpvPlayer *m_player = nullptr;
    QPointer<OvMpvVideoWidget> m_renderer;
    bool m_openFailed = false;
    std::function<void(QPainter &)> m_overlayPainter;
};
