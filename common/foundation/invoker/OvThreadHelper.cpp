#include "invoker/OvThreadHelper.h"

#include <QReadLocker>
#include <QWriteLocker>

OvThreadHelper::OvThreadHelper(QObject *parent)
    : QThread(parent)
{
}

OvThreadHelper::~OvThreadHelper()
{
    quit();
    wait();
}

bool OvThreadHelper::startThreadAndWait()
{
    QMutexLocker lock(&startMutex);
    start(QThread::InheritPriority);
    while (!currentInvoker()) {
        if (!isRunning())
            return false;
        started.wait(&startMutex, 50);
    }
    return true;
}

InvokerHelper *OvThreadHelper::currentInvoker() const
{
    QReadLocker lock(&invokerLock);
    return invoker;
}

bool OvThreadHelper::invoke(InvokerHelper::Action action)
{
    // The read lock keeps the invoker alive while the call is handed over.
    QReadLocker lock(&invokerLock);
    return invoker && invoker->invokeAction(std::move(action));
}

bool OvThreadHelper::invokeAndWait(InvokerHelper::Action action, int timeoutMs)
{
    std::shared_ptr<InvokerHelper::WaitState> state;
    {
        QReadLocker lock(&invokerLock);
        if (!invoker)
            return false;
        if (QThread::currentThread() == this)
            return invoker->invokeAndWait(std::move(action), timeoutMs);
        state = invoker->handOverForWait(std::move(action));
    }
    // Wait outside the lock, so that the thread can end meanwhile; the
    // hand-over is then dropped with the invoker and the wait ends at once.
    return InvokerHelper::awaitHandOver(state, timeoutMs);
}

void OvThreadHelper::run()
{
    auto *threadInvoker = new InvokerHelper;
    threadInvoker->markReady();
    {
        QWriteLocker lock(&invokerLock);
        invoker = threadInvoker;
    }
    {
        QMutexLocker lock(&startMutex);
        started.wakeAll();
    }

    exec();

    {
        QWriteLocker lock(&invokerLock);
        invoker = nullptr;
    }
    threadInvoker->clearReady();
    delete threadInvoker;
}
