#include "preview/OvAVPlayerWidget.h"

#include "logging/OvLogging.h"
#include "preview/OvAVPlayerCtrlPanel.h"
#include "preview/OvAVPlayerMaskWidget.h"
#include "preview/OvMpvVideoWidget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace OvUILIB {

namespace {
constexpr int kBarHeight = 80;
}

OvAVPlayerWidget::OvAVPlayerWidget(QWidget *parent, const OvMpvPlayer::Options &options)
    : QWidget(parent), player(new OvMpvPlayer(options, this)), hideTimer(new QTimer(this))
{
    backHandler = [this] {
        hide();
        stopPlayback();
    };
    installEventFilter(this);
    auto *vertical = new QVBoxLayout(this);
    vertical->setContentsMargins(0, 0, 0, 0);
    container = new QWidget(this);
    container->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *containerLayout = new QHBoxLayout(container);
    containerLayout->setContentsMargins(0, 0, 0, 0);
    vertical->addWidget(container);
    rendererFactory = [this]() -> QWidget * {
        auto *video = new OvMpvVideoWidget(container);
        video->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        container->layout()->addWidget(video);
        return video;
    };

    ctrlPanel = new OvAVPlayerCtrlPanel(this);
    ctrlPanel->setPlayer(player);
    ctrlPanel->hide();
    showAnimation = new QPropertyAnimation(ctrlPanel, "geometry", this);
    showAnimation->setDuration(250);
    hideAnimation = new QPropertyAnimation(ctrlPanel, "geometry", this);
    hideAnimation->setDuration(250);

    mask = new OvAVPlayerMaskWidget(this);
    mask->hide();
    hideTimer->setSingleShot(true);

    connect(mask, &OvAVPlayerMaskWidget::replaySignal, player, [this] { player->play(); });
    connect(mask, &OvAVPlayerMaskWidget::backSignal, this, [this] {
        if (backHandler)
            backHandler();
    });
    connect(ctrlPanel, &OvAVPlayerCtrlPanel::backSignal, this, [this] {
        if (backHandler)
            backHandler();
    });
    connect(hideTimer, &QTimer::timeout, this, &OvAVPlayerWidget::slideBarOut);
    connect(player, &OvMpvPlayer::error, this, &OvAVPlayerWidget::onError);
    connect(player, &OvMpvPlayer::stateChanged, this, &OvAVPlayerWidget::onStateChanged);
}

OvAVPlayerWidget::~OvAVPlayerWidget()
{
    ctrlPanel->setPlayer(nullptr);
    player->stop();
    player->detachRenderers();
    delete renderer;
    renderer = nullptr;
}

void OvAVPlayerWidget::play(const QString &file)
{
    // A video area made since the last stop gets its GL context when it is
    // first shown; the file opens then.
    auto *video = qobject_cast<OvMpvVideoWidget *>(renderer);
    if (video && player->options().videoOutput == QLatin1String("libmpv") && !video->hasRenderContext()) {
        pendingFile = file;
        return;
    }
    player->play(file);
}

void OvAVPlayerWidget::playPendingFile()
{
    const QString file = pendingFile;
    pendingFile.clear();
    if (!file.isEmpty())
        player->play(file);
}

void OvAVPlayerWidget::stopPlayback()
{
    stopping = true;
    ctrlPanel->hide();
    mask->hide();
    hideTimer->stop();
    if (player->isLoaded()) {
        player->stop();
        QCoreApplication::processEvents();
    }
    player->detachRenderers();
    delete renderer;
    renderer = rendererFactory ? rendererFactory() : nullptr;
    pendingFile.clear();
    if (auto *video = qobject_cast<OvMpvVideoWidget *>(renderer)) {
        player->attachRenderer(video);
        connect(video, &OvMpvVideoWidget::renderContextReady, this, &OvAVPlayerWidget::playPendingFile);
    }
    stopping = false;
}

bool OvAVPlayerWidget::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (ctrlPanel->isHidden() || ctrlPanel->y() >= height()) {
            ctrlPanel->setVisible(true);
            hideAnimation->stop();
            showAnimation->start();
        }
        hideTimer->stop();
        break;
    case QEvent::MouseButtonRelease:
        hideTimer->start(3000);
        break;
    case QEvent::Resize:
        if (watched == this) {
            const QSize size = static_cast<QResizeEvent *>(event)->size();
            const int w = size.width(), h = size.height();
            ctrlPanel->setGeometry(hideTimer->isActive() ? QRect(0, h - kBarHeight, w, kBarHeight)
                                                         : QRect(0, h, w, kBarHeight));
            mask->setGeometry(0, 0, w, h);
            showAnimation->setStartValue(QRect(0, h, w, kBarHeight));
            showAnimation->setEndValue(QRect(0, h - kBarHeight, w, kBarHeight));
            hideAnimation->setStartValue(QRect(0, h - kBarHeight, w, kBarHeight));
            hideAnimation->setEndValue(QRect(0, h, w, kBarHeight));
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void OvAVPlayerWidget::slideBarOut()
{
    ctrlPanel->setVisible(true);
    showAnimation->stop();
    hideAnimation->start();
}

void OvAVPlayerWidget::onStateChanged(int state)
{
    if (state != OvMpvPlayer::StoppedState) {
        mask->hide();
        return;
    }
    mask->setFailPage(false);
    if (!stopping) {
        mask->raise();
        mask->show();
    }
}

void OvAVPlayerWidget::onError(const QString &text)
{
    qCDebug(lcOrvane) << "Preview playback error:" << text;
    mask->setFailPage(true);
    mask->raise();
    mask->show();
}

}
