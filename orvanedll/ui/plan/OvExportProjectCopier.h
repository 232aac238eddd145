#pragma once
// The copy job of a project export, run on a worker of the process-wide
// pool. The main thread reads its progress and asks it to stop; the job
// checks between chunks of 2 MiB, so a stop takes effect within one chunk.
// No lock is taken and the job never waits for the main thread.
#include "ui/plan/OvExportProjectPlan.h"

#include <QStringList>
#include <QVector>

#include <atomic>

class OvExportProjectCopier
{
public:
    static constexpr qint64 chunkBytes = 2097152;

    OvExportProjectCopier(QVector<OvExportProjectPlan::FileCopy> files, QStringList folders, qint64 totalBytes);

    // The job: makes the folders, copies the files in order. Worker thread;
    // the runner marks the job busy before and idle after it.
    void run();

    void requestCancel() { cancelled.store(true); }
    bool isCancelRequested() const { return cancelled.load(); }
    bool isIdle() const { return idle.load(); }
    void markBusy() { idle.store(false); }
    void markIdle() { idle.store(true); }
    // Waits, yielding, until the job has ended (at once when none runs).
    void waitUntilIdle() const;

    qint64 totalBytes() const { return total; }
    qint64 remainingBytes() const { return remaining.load(); }
    // 0 to 100 by the bytes written.
    int percent() const;
    // Files that could not be read or written; read once the job has ended.
    const QStringList &failedFiles() const { return failed; }

private:
    void copyFile(const OvExportProjectPlan::FileCopy &file);

    const QVector<OvExportProjectPlan::FileCopy> files;
    const QStringList folders;
    const qint64 total;
    std::atomic<qint64> remaining;
    std::atomic<bool> cancelled{false};
    std::atomic<bool> idle{true};
    QStringList failed;
};
