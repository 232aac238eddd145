#include "media/OvWebPageLoadListener.h"

#include "media/OvMediaItemBase.h"
#include "media/OvMediaLog.h"
#include "media/OvWebPageReport.h"

#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "shell/OvStartupHooks.h"

#include <QPointer>
#include <QUrl>

namespace {

QPointer<OvWebPageLoadListener> &applicationListener()
{
    static QPointer<OvWebPageLoadListener> listener;
    return listener;
}

const bool listenerStartHook = applicationReadyHooks().add(OvApplicationReady::WebPageLoads, [] {
    if (!applicationListener())
        applicationListener() = new OvWebPageLoadListener;
});
const bool listenerReleaseHook = applicationExitHooks().add(OvApplicationExit::WebPageLoads, [] {
    delete applicationListener().data();
});

} // namespace

OvWebPageLoadListener::OvWebPageLoadListener(QObject *parent)
    : QObject(parent)
{
    OvMsgEngine::instance()->subscribe(this, pageLoadedMessage);
}

OvWebPageLoadListener::~OvWebPageLoadListener()
{
    if (OvMsgEngine *bus = OvMsgEngine::existing())
        bus->removeReceiver(this);
}

OvWebPageLoadListener *OvWebPageLoadListener::application()
{
    return applicationListener();
}

QString OvWebPageLoadListener::reportedUrl(const QString &path)
{
    return QUrl(path, QUrl::TolerantMode).toString(QUrl::FullyEncoded);
}

void OvWebPageLoadListener::customEvent(QEvent *event)
{
    if (int(event->type()) != pageLoadedMessage)
        return;
    const auto *message = dynamic_cast<OvAnyDataEvent *>(event);
    // The sender is watched: an item deleted after posting reads as null.
    auto *item = message ? dynamic_cast<OvMediaItemBase *>(message->sender()) : nullptr;
    if (!item) {
        qCDebug(lcMedia) << "web page loaded: the item is gone; nothing reported";
        return;
    }
    OvWebPageReport::shared()->webPageLoaded(item->safeId(), reportedUrl(item->path()));
}
