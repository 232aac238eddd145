#pragma once
// The desktop's file manager (org.freedesktop.FileManager1) for tests: it
// records the URLs ShowItems receives. It serves a bus of the test's own
// from a thread of its own, since callers block on their call.
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QThread>

#include <atomic>

namespace OvTest {

class FakeFileManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    Q_INVOKABLE void ShowItems(const QStringList &uris, const QString &startupId);
    QStringList received() const;

private:
    mutable QMutex m_mutex;
    QStringList m_shown;
};

class FakeFileManagerThread : public QThread
{
public:
    explicit FakeFileManagerThread(const QString &busAddress) : m_address(busAddress) {}
    // Ends the thread when a test stops at a failed check: a QThread
    // destroyed while it runs aborts the whole test program.
    ~FakeFileManagerThread() override
    {
        quit();
        wait();
    }
    // Set once the service is registered on the bus; null after the thread ended.
    std::atomic<FakeFileManager *> service{nullptr};

protected:
    void run() override;

private:
    QString m_address;
};

} // namespace OvTest
