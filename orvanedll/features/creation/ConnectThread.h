#pragma once
// The NDI source finder of the NDI source page: made with the page as its
// parent, it starts the NDI library and a finder and asks the finder, in
// waits of 400 ms and pauses of 10 ms, for the sources until it is
// destroyed. Each change rebuilds its table of [address, NDI name] rows
// and, when a source is left, emits ConnectReady (from its own thread).
// Without an NDI runtime it starts nothing and isSearching is false.
#include "ndi/OvNdiTypes.h"

#include <QList>
#include <QMutex>
#include <QStringList>
#include <QThread>

class ConnectThread : public QThread
{
    Q_OBJECT
public:
    static constexpr uint32_t waitMs = 400;
    static constexpr unsigned long pauseMs = 10;

    explicit ConnectThread(QObject *parent = nullptr);
    // Stops the search and waits for the thread (one wait and one pause at
    // most), then ends the finder and the library.
    ~ConnectThread() override;

    QList<QStringList> sources() const;
    bool isSearching() const { return m_finder != nullptr; }

signals:
    void ConnectReady();

protected:
    void run() override;

private:
    bool stopping() const;

    NDIlib_find_instance_t m_finder = nullptr;
    bool m_initialised = false;
    mutable QMutex m_lock;
    bool m_stop = true;
    QList<QStringList> m_sources;
};
