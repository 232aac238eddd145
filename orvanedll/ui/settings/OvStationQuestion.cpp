#include "ui/settings/OvStationQuestion.h"

#include "shell/OvSDNetwork.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace OvStationQuestion {

QVariant ask(const QString &station, int type, const OvDataPack &pack, int waitMs)
{
    if (!OvSDNetwork::isInstalled() || station.isEmpty())
        return QVariant();
    struct Waiting
    {
        QVariant answer;
        bool done = false;
        QPointer<QEventLoop> loop;
    };
    auto waiting = std::make_shared<Waiting>();
    QEventLoop loop;
    waiting->loop = &loop;
    const bool sent = OvSDNetwork::shared()->sendRequest(station, type, pack, waitMs,
                                                         [waiting](const QVariant &result, bool answered) {
                                                             waiting->done = true;
                                                             if (answered)
                                                                 waiting->answer = result;
                                                             if (waiting->loop)
                                                                 waiting->loop->quit();
                                                         });
    if (!sent)
        return QVariant();
    if (!waiting->done) {
        QTimer::singleShot(waitMs + 500, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return waiting->answer;
}

} // namespace OvStationQuestion
