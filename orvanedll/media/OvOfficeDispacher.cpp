#include "media/OvOfficeDispacher.h"

#include "media/OvOfficeTransfer.h"

namespace {
template <class Action>
DispachAction onTransfer(Action action)
{
    return [action](Receiver *receiver) {
        if (auto *transfer = qobject_cast<OvOfficeTransfer *>(receiver))
            action(transfer);
    };
}
} // namespace

void OvOfficeDispacher::attach(Receiver *receiver)
{
    if (auto *transfer = qobject_cast<OvOfficeTransfer *>(receiver)) {
        connect(transfer, &OvOfficeTransfer::transDone, this, &OvOfficeDispacher::transDone);
        connect(transfer, &OvOfficeTransfer::pageChanged, this, &OvOfficeDispacher::pageChanged);
        connect(transfer, &OvOfficeTransfer::playChanged, this, &OvOfficeDispacher::playChanged);
    }
    Dispacher::attach(receiver);
}

void OvOfficeDispacher::next()
{
    emit send(onTransfer([](OvOfficeTransfer *t) { t->sendMessage(OvOfficeTransfer::Next); }));
}

void OvOfficeDispacher::previous()
{
    emit send(onTransfer([](OvOfficeTransfer *t) { t->sendMessage(OvOfficeTransfer::Previous); }));
}

void OvOfficeDispacher::setPage(int page)
{
    emit send(onTransfer([page](OvOfficeTransfer *t) { t->sendMessage(OvOfficeTransfer::SetPage, qint32(page)); }));
}

void OvOfficeDispacher::setPlaying(bool playing)
{
    const qint32 type = playing ? OvOfficeTransfer::Start : OvOfficeTransfer::Stop;
    emit send(onTransfer([type](OvOfficeTransfer *t) { t->sendMessage(type); }));
}

void OvOfficeDispacher::changeSize(const QSize &size)
{
    emit send(onTransfer([size](OvOfficeTransfer *t) { t->sendMessage(OvOfficeTransfer::ChangeSize, size); }));
}

void OvOfficeDispacher::playPause()
{
    emit send(onTransfer([](OvOfficeTransfer *t) { t->sendMessage(OvOfficeTransfer::PlayPause); }));
}

void OvOfficeDispacher::frameTaken()
{
    emit send(onTransfer([](OvOfficeTransfer *t) { t->sendMessage(OvOfficeTransfer::FrameTaken); }));
}

void OvOfficeDispacher::quit()
{
    emit send(onTransfer([](OvOfficeTransfer *t) { t->quit(QString()); }));
}
