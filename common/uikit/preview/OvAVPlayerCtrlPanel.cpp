#include "preview/OvAVPlayerCtrlPanel.h"

#include "logging/OvLogging.h"
#include "preview/OvMpvPlayer.h"
#include "widgetart/OvWidgetArt.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace OvUILIB {

namespace {
const char *const kPanelStyle =
    ".QWidget{background:transparent;}\n"
    "QFrame#frame_control{background:rgba(0, 0, 0, 200);}\n"
    "QPushButton#btnBack{border:1px solid #f0f0f0;border-radius:2px;color:#f0f0f0;}\n"
    "QPushButton#btnBack:pressed{border:none;background:#86aca6;}\n"
    "QLabel#label_time{font-weight:75;font-size:13px;font-family:\"微软雅黑\";color:#ffffff;}\n"
    "QSlider::groove:horizontal{height:8px;margin:7px 0;border-radius:2px;}\n"
    "QSlider::handle:horizontal{width:16px;background:transparent;"
    "image:url(:/display/Resources/display/icon_sliderdoat.png);margin:-8px 0;}\n"
    "QSlider::add-page:horizontal{background:#4e4e50;margin:9px 1px;border-radius:2px;}\n"
    "QSlider::sub-page:horizontal{background:#707e89;margin:9px 1px;border-radius:2px;}";

QString playLook(const char *picture)
{
    return QStringLiteral("QPushButton{border-image:url(:/display/Resources/display/%1) 0 100 0 50;} \t\t\t\t"
                          "QPushButton:pressed{border-image:url(:/display/Resources/display/%1) 0 0 0 150;} \t\t\t")
        .arg(QLatin1String(picture));
}

QString clockText(qint64 milliseconds)
{
    return QTime(0, 0).addMSecs(int(milliseconds)).toString(QStringLiteral("hh:mm:ss"));
}
}

OvAVPlayerCtrlPanel::OvAVPlayerCtrlPanel(QWidget *playerWidget)
    : QWidget(playerWidget), updateTimer(new QTimer(this))
{
    OvWidgetArt::ensureLoaded();
    buildForm();
    progress->installEventFilter(this);
    if (playerWidget) {
        for (QWidget *control : {static_cast<QWidget *>(progress), static_cast<QWidget *>(btnPlayAndPause),
                                 static_cast<QWidget *>(btnStop), static_cast<QWidget *>(btnMute),
                                 static_cast<QWidget *>(volSlider)})
            control->installEventFilter(playerWidget);
    }
    showPlayLook(OvMpvPlayer::StoppedState);
    setButtonImageFile(btnStop, QStringLiteral(":/display/Resources/display/btn_stop_dis_nor_hot_pre.png"));
    setCheckBoxStyle(btnMute);
    setCheckImageFiles(btnMute, QStringLiteral(":/display/Resources/display/btn_voice_dis_nor_hot_pre.png"),
                       QStringLiteral(":/display/Resources/display/btn_novoice_dis_nor_hot_pre.png"));
    connect(updateTimer, &QTimer::timeout, this, &OvAVPlayerCtrlPanel::onTick);
    connect(progress, &QSlider::valueChanged, this, &OvAVPlayerCtrlPanel::onProgressChanged);
    connect(btnBack, &QPushButton::clicked, this, &OvAVPlayerCtrlPanel::backSignal);
}

void OvAVPlayerCtrlPanel::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("OvAVPlayerCtrlPanel"));
    resize(891, 80);
    setStyleSheet(QString::fromUtf8(kPanelStyle));
    auto *vertical = new QVBoxLayout(this);
    vertical->setObjectName(QStringLiteral("verticalLayout"));
    vertical->setSpacing(0);
    vertical->setContentsMargins(0, 0, 0, 0);
    auto *control = new QFrame(this);
    control->setObjectName(QStringLiteral("frame_control"));
    control->setMinimumHeight(60);
    vertical->addWidget(control);
    auto *vertical3 = new QVBoxLayout(control);
    vertical3->setObjectName(QStringLiteral("verticalLayout_3"));
    vertical3->setSpacing(0);
    vertical3->setContentsMargins(20, 0, 20, 0);
    progress = new QSlider(Qt::Horizontal, control);
    progress->setObjectName(QStringLiteral("progress"));
    progress->setMaximum(100);
    progress->setSingleStep(0);
    progress->setPageStep(0);
    progress->setTracking(false);
    vertical3->addWidget(progress);
    auto *frame2 = new QFrame(control);
    frame2->setObjectName(QStringLiteral("frame_2"));
    frame2->setFixedHeight(54);
    vertical3->addWidget(frame2);
    auto *row = new QHBoxLayout(frame2);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(6);
    row->setContentsMargins(0, 0, 7, 0);
    auto *frame3 = new QFrame(frame2);
    frame3->setObjectName(QStringLiteral("frame_3"));
    auto *buttons = new QHBoxLayout(frame3);
    buttons->setObjectName(QStringLiteral("horizontalLayout_2"));
    buttons->setSpacing(6);
    buttons->setContentsMargins(0, 0, 0, 0);
    btnPlayAndPause = new QPushButton(frame3);
    btnPlayAndPause->setObjectName(QStringLiteral("btnPlayAndPause"));
    btnPlayAndPause->setFixedSize(50, 50);
    btnStop = new OvToolButton(frame3);
    btnStop->setObjectName(QStringLiteral("btnStop"));
    btnStop->setFixedSize(50, 50);
    btnStop->setText(QCoreApplication::translate("OvAVPlayerCtrlPanel", "停止"));
    btnMute = new OvToolButton(frame3);
    btnMute->setObjectName(QStringLiteral("btnMute"));
    btnMute->setFixedSize(40, 40);
    volSlider = new QSlider(Qt::Horizontal, frame3);
    volSlider->setObjectName(QStringLiteral("volSlider"));
    volSlider->setFixedWidth(128);
    volSlider->setMaximum(100);
    volSlider->setValue(100);
    labelTime = new QLabel(frame3);
    labelTime->setObjectName(QStringLiteral("label_time"));
    labelTime->setMinimumWidth(150);
    labelTime->setIndent(10);
    buttons->addWidget(btnPlayAndPause);
    buttons->addSpacing(10);
    buttons->addWidget(btnStop);
    buttons->addSpacing(10);
    buttons->addWidget(btnMute);
    buttons->addWidget(volSlider);
    buttons->addWidget(labelTime);
    btnBack = new QPushButton(QCoreApplication::translate("OvAVPlayerCtrlPanel", "返回"), frame2);
    btnBack->setObjectName(QStringLiteral("btnBack"));
    btnBack->setFixedSize(72, 26);
    row->addWidget(frame3);
    row->addStretch();
    row->addWidget(btnBack);
}

QString OvAVPlayerCtrlPanel::timeText(qint64 pos, qint64 total)
{
    const qint64 elapsed = pos / 1000;
    const qint64 remaining = total / 1000 - pos / 1000;
    return clockText(elapsed * 1000) + QStringLiteral(" / ") + clockText(remaining * 1000);
}

QString OvAVPlayerCtrlPanel::durationText(qint64 total)
{
    return QStringLiteral("00:00:00 / ") + clockText(total);
}

void OvAVPlayerCtrlPanel::setPlayer(OvMpvPlayer *p)
{
    for (const QMetaObject::Connection &c : playerConnections)
        disconnect(c);
    playerConnections.clear();
    player = p;
    if (!p)
        return;
    playerConnections << connect(p, &OvMpvPlayer::durationChanged, this, &OvAVPlayerCtrlPanel::onDurationChanged)
                      << connect(p, &OvMpvPlayer::stateChanged, this, &OvAVPlayerCtrlPanel::showPlayLook)
                      << connect(btnPlayAndPause, &QPushButton::clicked, this, &OvAVPlayerCtrlPanel::onPlayClicked)
                      << connect(btnStop, &QPushButton::clicked, this, &OvAVPlayerCtrlPanel::onStopClicked)
                      << connect(btnMute, &QPushButton::toggled, p, &OvMpvPlayer::setMute)
                      << connect(volSlider, &QSlider::valueChanged, p, [p](int v) { p->setVolume(v / 100.0); })
                      << connect(p, &OvMpvPlayer::seekFinished, this, &OvAVPlayerCtrlPanel::onSeekFinished);
}

void OvAVPlayerCtrlPanel::showPlayLook(int state)
{
    if (state == OvMpvPlayer::StoppedState || state == OvMpvPlayer::PausedState) {
        updateTimer->stop();
        btnPlayAndPause->setStyleSheet(playLook("btn_play_dis_nor_hot_pre.png"));
        if (state == OvMpvPlayer::StoppedState && duration > 0)
            labelTime->setText(durationText(duration));
    } else if (state == OvMpvPlayer::PlayingState) {
        updateTimer->start(500);
        btnPlayAndPause->setStyleSheet(playLook("btn_pause_dis_nor_hot_pre.png"));
    }
}

void OvAVPlayerCtrlPanel::onTick()
{
    if (player)
        position = player->position();
    if (duration < 2)
        duration = 1;
    labelTime->setText(timeText(position, duration));
    const QSignalBlocker blocker(progress);
    progress->setValue(int(position * 100 / duration));
}

void OvAVPlayerCtrlPanel::onProgressChanged(int value)
{
    if (!player)
        return;
    if (player->bufferProgress() < value / 100.0)
        qCDebug(lcOrvane, "Seek Error: Buffer is not complete.");
    updateTimer->stop();
    player->seek(value / 100.0);
}

void OvAVPlayerCtrlPanel::onDurationChanged(qint64 milliseconds)
{
    duration = milliseconds;
    labelTime->setText(durationText(duration));
    progress->setValue(0);
}

void OvAVPlayerCtrlPanel::onPlayClicked()
{
    if (!player || player->file().isEmpty())
        return;
    switch (player->state()) {
    case OvMpvPlayer::StoppedState: player->play(); break;
    case OvMpvPlayer::PlayingState: player->pause(true); break;
    case OvMpvPlayer::PausedState: player->pause(false); break;
    }
}

void OvAVPlayerCtrlPanel::onStopClicked()
{
    if (player)
        player->stop();
    const QSignalBlocker blocker(btnPlayAndPause);
    btnPlayAndPause->setChecked(false);
}

void OvAVPlayerCtrlPanel::onSeekFinished(qint64 pos)
{
    const qint64 total = duration < 1 ? 1 : duration;
    {
        const QSignalBlocker blocker(progress);
        progress->setValue(int(pos * 100 / total));
    }
    updateTimer->start();
}

bool OvAVPlayerCtrlPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == progress) {
        if (event->type() == QEvent::MouseButtonPress) {
            progress->setSliderDown(true);
            updateTimer->stop();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            progress->setSliderDown(false);
            if (player && player->state() == OvMpvPlayer::PlayingState)
                updateTimer->start();
        }
    }
    return QWidget::eventFilter(watched, event);
}

}
