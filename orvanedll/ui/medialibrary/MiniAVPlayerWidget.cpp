#include "ui/medialibrary/MiniAVPlayerWidget.h"

#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/E_MediaType.h"
#include "media/OvMediaItemBase.h"
#include "shell/OvFileIniManager.h"

#include "logging/OvLogging.h"
#include "preview/OvMpvVideoWidget.h"
#include "picturecache/OvPictureCache.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

QString picturePath(const char *name)
{
    return QStringLiteral(":/mediaitem/Resources/mediaItem/") + QLatin1String(name);
}

// The pictures every preview shares, each loaded once per process on its
// first use.
QPixmap sharedPicture(const char *name)
{
    return OvPictureCache::pixmap(picturePath(name));
}

// The stage marks follow the language of the first paint that needs them.
bool chineseMarks()
{
    static const bool chinese =
        OvFileIniManager::value(QStringLiteral("Language"), QStringLiteral("zh_cn")).toString() == QLatin1String("zh_cn");
    return chinese;
}

QPixmap endModePicture(int mode)
{
    static const char *const names[] = {"icon_tingzhi.png", "icon_zuihouyizhen.png", "icon_xiayige.png",
                                        "icon_zhiding.png", "icon_xunhuan.png"};
    static const QPixmap none;
    return mode >= 0 && mode < 5 ? sharedPicture(names[mode]) : none;
}

} // namespace

OvMpvPlayer::Options &MiniAVPlayerWidget::playerOptions()
{
    static OvMpvPlayer::Options options = [] {
        OvMpvPlayer::Options product;
        product.exactSeek = true;
        product.keepLastFrame = true;
        product.keepAspect = false;
        return product;
    }();
    return options;
}

QRect MiniAVPlayerWidget::pictureRect(const QSize &picture, const QSize &preview)
{
    const int W = preview.width(), H = preview.height();
    QSize size = picture;
    if (!(size.width() < W && size.height() < H)) {
        if (size != QSize(60, 60))
            return QRect(QPoint(0, 0), preview);
        size = QSize(45, 45);
    }
    return QRect((W - size.width()) / 2, (H - size.height()) / 2, size.width(), size.height());
}

MiniAVPlayerWidget::MiniAVPlayerWidget(QWidget *tile) : QFrame(tile)
{
}

QLabel *MiniAVPlayerWidget::loadingLabel()
{
    if (!m_loadingLabel) {
        m_loadingLabel = new QLabel(this);
        m_loadingLabel->setFixedSize(loadingLabelSize, loadingLabelSize);
        m_loadingLabel->hide();
        auto *layout = new QVBoxLayout(this);
        layout->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        layout->addWidget(m_loadingLabel);
    }
    return m_loadingLabel;
}

MiniAVPlayerWidget::~MiniAVPlayerWidget()
{
    // The render context goes before the player.
    delete m_renderer;
}

void MiniAVPlayerWidget::setMediaItem(OvMediaItemBase *item)
{
    m_item = item;
    update();
}

void MiniAVPlayerWidget::ensurePlayer()
{
    if (!m_item || m_player)
        return;
    setAttribute(Qt::WA_NativeWindow);
    m_player = new OvMpvPlayer(playerOptions(), this);
    connect(m_player, &OvMpvPlayer::error, this, &MiniAVPlayerWidget::onPlayerError);
    if (m_item->mediaType() & MT_Video) {
        m_renderer = new OvMpvVideoWidget(this);
        m_renderer->setGeometry(rect());
        m_renderer->show();
        m_player->attachRenderer(m_renderer);
    }
    m_player->setFile(m_item->path());
}

void MiniAVPlayerWidget::onPlayerError(const QString &text)
{
    qCWarning(lcOrvane) << "The preview cannot open" << (m_item ? m_item->path() : QString()) << ":" << text;
    m_openFailed = true;
    if (m_renderer) {
        m_player->detachRenderers();
        delete m_renderer;
    }
    update();
    emit playerFailed(text);
}

void MiniAVPlayerWidget::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    if (m_renderer)
        m_renderer->setGeometry(rect());
}

void MiniAVPlayerWidget::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (m_player && m_renderer)
        return;
    QPainter painter(this);
    paintItem(painter, size(), m_item, m_openFailed);
    if (m_overlayPainter)
        m_overlayPainter(painter);
}

void MiniAVPlayerWidget::paintItem(QPainter &painter, const QSize &size, OvMediaItemBase *item, bool openFailed)
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    if (!item || (library && !library->isAlive(item)))
        return;
    if (openFailed)
        paintDamaged(painter, size);
    else
        paintState(painter, size, item);
    if (auto *prePlan = qobject_cast<OvPrePlanMediaItem *>(item))
        paintPrePlanMarks(painter, size, prePlan);
}

void MiniAVPlayerWidget::paintState(QPainter &painter, const QSize &size, OvMediaItemBase *item)
{
    const QRect rect(QPoint(0, 0), size);
    switch (item->initState()) {
    case IS_Initialising: {
        painter.fillRect(rect, Qt::black);
        painter.save();
        QFont font = painter.font();
        font.setPixelSize(28);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(rect, Qt::AlignCenter, tr("加载中..."));
        painter.restore();
        break;
    }
    case IS_Ready: {
        // An opaque picture over the whole preview leaves nothing of the
        // type's colour to show.
        const QPixmap &picture = item->thumbnail();
        if (picture.isNull() || picture.hasAlphaChannel() || pictureRect(picture.size(), size) != rect)
            painter.fillRect(rect, item->typeColor());
        paintPicture(painter, size, picture);
        break;
    }
    case IS_Failed:
        paintDamaged(painter, size);
        break;
    default:
        break;
    }
}

void MiniAVPlayerWidget::paintDamaged(QPainter &painter, const QSize &size)
{
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::black);
    paintPicture(painter, size, sharedPicture("icon_sunhuaiwenjian.png"));
}

void MiniAVPlayerWidget::paintPicture(QPainter &painter, const QSize &size, const QPixmap &picture)
{
    if (picture.isNull())
        return;
    const QRect target = pictureRect(picture.size(), size);
    if (target.size() == picture.size()) {
        painter.drawPixmap(target.topLeft(), picture);
    } else if (target.size() == QSize(45, 45)) {
        // A copy for this paint only: the shared picture keeps its size.
        painter.drawPixmap(target.topLeft(), picture.scaled(45, 45, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    } else {
        // Scaled as it is drawn, nearest pixel, straight into the tile: a
        // scroll paints each item's tile once, so a scaled copy kept per
        // picture would be made, stored and never used again.
        const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawPixmap(target, picture);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    }
}

void MiniAVPlayerWidget::paintPrePlanMarks(QPainter &painter, const QSize &size, OvPrePlanMediaItem *prePlan)
{
    const int W = size.width(), H = size.height();
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    const bool chinese = chineseMarks();
    const QPixmap &output = sharedPicture(chinese ? "iconPrePlanOutput.png" : "iconPrePlanOutputen.png");
    const QPixmap &edit = sharedPicture(chinese ? "iconPrePlanEdit.png" : "iconPrePlanEditen.png");
    const QRect markRect(W - output.width(), 0, output.width(), output.height());
    if (library && library->realPrePlan() == prePlan)
        painter.drawPixmap(markRect, output);
    else if (library && library->preeditPrePlan() == prePlan)
        painter.drawPixmap(markRect, edit);

    const QString shortcut = prePlan->shortcut();
    if (!shortcut.isEmpty()) {
        const QPixmap &key = sharedPicture("btn_kuaijiejian_dis_nor_hover_press.png");
        const QRect keyRect(0, H - key.height(), key.width(), key.height());
        painter.drawPixmap(keyRect.topLeft(), key);
        painter.save();
        QFont font = painter.font();
        font.setPixelSize(14);
        painter.setFont(font);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setPen(Qt::white);
        painter.drawText(keyRect, Qt::AlignCenter, shortcut);
        painter.restore();
    }
    const QPixmap &endMode = endModePicture(prePlan->endModeMark());
    if (!endMode.isNull())
        painter.drawPixmap(QRect(0, 0, 16, 16), endMode);
    if (prePlan->isAudioDisabled())
        painter.drawPixmap(QPoint(0, 20), sharedPicture("icon_novoice.png"));
}
