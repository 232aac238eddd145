#include "office/OvOfficeConverterBase.h"

#include "office/OvOfficeRunner.h"
#include "office/shared/OvOfficeLogger.h"

#include "officeauto/OvPrivateOffice.h"

#include <QCoreApplication>
#include <QTimer>

OvOfficeConverterBase::OvOfficeConverterBase(const QString &document, const QString &parameter, QObject *parent)
    : QObject(parent), document(document), parameter(parameter)
{
}

OvOfficeConverterBase::~OvOfficeConverterBase()
{
    if (OvOfficeRunner *runner = OvOfficeRunner::instance())
        runner->runOnLinkThread([timer = watchdogTimer] { delete timer->data(); });
}

void OvOfficeConverterBase::handleCommand(int, QVariant) {}

void OvOfficeConverterBase::quit()
{
    if (closingSteps)
        closingSteps();
    OvOfficeLogger::log("Quit done");
}

void OvOfficeConverterBase::quitApplication() { OvOfficeRunner::quitApplicationLoop(); }

void OvOfficeConverterBase::addClosingStep(std::function<void()> step)
{
    closingSteps = [step = std::move(step), before = std::move(closingSteps)] {
        step();
        if (before)
            before();
    };
}

void OvOfficeConverterBase::sendNotification(int code, const QString &text)
{
    if (OvOfficeRunner *runner = OvOfficeRunner::instance())
        runner->sendNotification(code, text);
}

bool OvOfficeConverterBase::reportSuccess(const QString &text)
{
    OvOfficeLogger::log("转换成功!");
    sendNotification(OvOfficeRunner::Converted, text);
    return true;
}

bool OvOfficeConverterBase::reportFailure(const QString &text)
{
    OvOfficeLogger::log("转换失败: ", text);
    sendNotification(OvOfficeRunner::ConvertFailed, text);
    return false;
}

void OvOfficeConverterBase::reportPageChanged(const QString &page)
{
    OvOfficeLogger::log(tr("页码变化:%1!").arg(page));
    sendNotification(OvOfficeRunner::PageChanged, page);
}

void OvOfficeConverterBase::reportPlayState(bool playing)
{
    OvOfficeLogger::log(tr("播放状态改变:%1!").arg(playing ? 1 : 0));
    sendNotification(OvOfficeRunner::PlayStateChanged, playing ? QStringLiteral("1") : QStringLiteral("0"));
}

void OvOfficeConverterBase::armWatchdog(const QString &step, int timeoutMs)
{
    OvOfficeLogger::log(step);
    OvOfficeRunner *runner = OvOfficeRunner::instance();
    if (!runner)
        return;
    const QString failure = tr("卡死:") + step;
    runner->runOnLinkThread([timer = watchdogTimer, hung = hung, failure, timeoutMs] {
        delete timer->data();
        auto *watchdog = new QTimer;
        *timer = watchdog;
        QObject::connect(watchdog, &QTimer::timeout, watchdog, [watchdog, hung, failure] {
            // Reported once: the office is ended, and so is the runner if
            // its main thread stays blocked past the grace period.
            watchdog->stop();
            hung->store(true);
            OvOfficeLogger::log("转换失败: ", failure);
            if (OvOfficeRunner *runner = OvOfficeRunner::instance()) {
                runner->sendNotification(OvOfficeRunner::ConvertFailed, failure);
                runner->endAfterGrace(hangGraceMs);
            }
            OvPrivateOffice::endStarted();
            OvOfficeRunner::quitApplicationLoop();
        });
        watchdog->start(timeoutMs);
    });
}

bool OvOfficeConverterBase::disarmWatchdog()
{
    if (hung->load())
        return true;
    if (OvOfficeRunner *runner = OvOfficeRunner::instance())
        runner->runOnLinkThread([timer = watchdogTimer] {
            delete timer->data();
            *timer = nullptr;
        });
    return false;
}
