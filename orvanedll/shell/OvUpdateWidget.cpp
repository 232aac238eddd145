#include "shell/OvUpdateWidget.h"

#include "shell/OvShellMessageIds.h"
#include "shell/OvUpdateManager.h"

#include "msgbus/OvMsgEngine.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

OvUpdateWidget::OvUpdateWidget(QWidget *parent)
    : OvDialogContentBase(parent),
      bar(new QProgressBar(this)),
      message(new QLabel(this)),
      cancelButton(new QPushButton(tr("取消"), this)),
      timer(new QTimer(this))
{
    setObjectName(QStringLiteral("OvUpdateWidget"));
    bar->setRange(0, 100);
    bar->setValue(0);
    message->setObjectName(QStringLiteral("messageLabel"));
    message->setWordWrap(true);
    message->setText(tr("正在下载升级包..."));
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(12);
    layout->addWidget(message);
    layout->addWidget(bar);
    layout->addWidget(cancelButton, 0, Qt::AlignRight);
    connect(cancelButton, &QPushButton::clicked, this, &OvUpdateWidget::cancel);
    connect(timer, &QTimer::timeout, this, &OvUpdateWidget::refresh);
    timer->start(300);
}

OvUpdateWidget::~OvUpdateWidget() = default;

void OvUpdateWidget::getFixedSize(int &width, int &height)
{
    width = 420;
    height = 140;
}

void OvUpdateWidget::refresh()
{
    OvUpdateManager *manager = OvUpdateManager::instance();
    if (!manager)
        return;
    const auto [status, percent] = manager->progress();
    if (status == 0) {
        timer->stop();
        message->setText(tr("升级失败，请检测网络是否正常，然后重试！"));
        return;
    }
    bar->setValue(percent);
    if (percent >= 100) {
        // The manager reaches 100 % only after the installer was verified and
        // started, so closing now never cuts a download short.
        timer->stop();
        done(OvFrameDialog::Ok);
    }
}

void OvUpdateWidget::cancel()
{
    timer->stop();
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendSignal(OvShellMsg::UpdateDownloadStop, false);
    done(OvFrameDialog::Cancel);
}

QString OvUpdateWidget::messageText() const
{
    return message->text();
}

int OvUpdateWidget::shownPercentage() const
{
    return bar->value();
}
