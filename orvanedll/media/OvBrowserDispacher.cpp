#include "media/OvBrowserDispacher.h"

#include "media/OvBrowserTransfer.h"

namespace {
template <class Action>
DispachAction onTransfer(Action action)
{
    return [action](Receiver *receiver) {
        if (auto *transfer = qobject_cast<OvBrowserTransfer *>(receiver))
            action(transfer);
    };
}
} // namespace

void OvBrowserDispacher::attach(Receiver *receiver)
{
    if (auto *transfer = qobject_cast<OvBrowserTransfer *>(receiver)) {
        qRegisterMetaType<BrowserParams>("BrowserParams");
        connect(transfer, &OvBrowserTransfer::transDone, this, &OvBrowserDispacher::transDone);
        connect(transfer, &OvBrowserTransfer::loadFinished, this, &OvBrowserDispacher::loadFinished);
        connect(transfer, &OvBrowserTransfer::settingDone, this, &OvBrowserDispacher::settingDone);
    }
    Dispacher::attach(receiver);
}

void OvBrowserDispacher::enterSetting()
{
    emit send(onTransfer([](OvBrowserTransfer *t) { t->sendMessage(OvBrowserTransfer::EnterSetting); }));
}

void OvBrowserDispacher::quit()
{
    emit send(onTransfer([](OvBrowserTransfer *t) { t->quit(QString()); }));
}

void OvBrowserDispacher::setMute(bool mute)
{
    emit send(onTransfer([mute](OvBrowserTransfer *t) { t->sendMessage(OvBrowserTransfer::SetMute, mute); }));
}

void OvBrowserDispacher::changeUrl(const QString &url)
{
    emit send(onTransfer([url](OvBrowserTransfer *t) { t->sendMessage(OvBrowserTransfer::ChangeUrl, url); }));
}

void OvBrowserDispacher::updateParams(const BrowserParams &params)
{
    emit send(onTransfer(
        [params](OvBrowserTransfer *t) { t->sendMessage(OvBrowserTransfer::UpdateBrowserParams, params); }));
}

void OvBrowserDispacher::requestWholeImage()
{
    emit send(onTransfer([](OvBrowserTransfer *t) { t->sendMessage(OvBrowserTransfer::WholeImage); }));
}
