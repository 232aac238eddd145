#include "smalldialogs/OvUpdateWidget.h"

#include "msgbus/OvMsgEngine.h"
#include "smalldialogs/OvUpdateService.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

OvUpdateWidget::OvUpdateWidget(QWidget *parent) : OvDialogContentBase(parent), pollTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("OvUpdateWidget"));
    setWindowTitle(QStringLiteral("OvUpdateWidget"));
    // The cancel button sits at y 80, so the body is made tall enough to
    // show it.
    resize(459, 110);
    cancel = new QPushButton(tr("取消"), this);
    cancel->setObjectName(QStringLiteral("pushButton"));
    cancel->setGeometry(340, 80, 71, 21);
    bar = new QProgressBar(this);
    bar->setObjectName(QStringLiteral("progressBar"));
    bar->setGeometry(30, 40, 411, 23);
    bar->setRange(0, 100);
    bar->setValue(0);
    label = new QLabel(tr("升级中......"), this);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(30, 10, 421, 16);
    connect(cancel, &QPushButton::clicked, this, &OvUpdateWidget::Cancel);
    connect(pollTimer, &QTimer::timeout, this, &OvUpdateWidget::updateProgress);
    pollTimer->start(300);
}

OvUpdateWidget::~OvUpdateWidget()
{
    pollTimer->stop();
}

void OvUpdateWidget::endDialog()
{
    if (ended)
        return;
    ended = true;
    pollTimer->stop();
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendSignal(OvUpdateMessages::kProgressDialogEnded, false);
    done(0x10000);
}

void OvUpdateWidget::updateProgress()
{
    int health = 0, percent = 0;
    OvUpdateService *service = OvUpdateService::instance();
    if (service)
        service->progress(health, percent);
    if (!health) {
        pollTimer->stop();
        const QString why = service ? service->failureText() : QString();
        label->setText(why.isEmpty() ? tr("升级失败，请检测网络是否正常，然后重试！") : why);
        return;
    }
    if (percent < 100) {
        bar->setValue(percent);
        return;
    }
    endDialog();
}

void OvUpdateWidget::Cancel()
{
    endDialog();
}
