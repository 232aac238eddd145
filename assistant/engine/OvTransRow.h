#pragma once
// What the queue asks of a task row and of the window that lists the rows.
// The assistant's window and rows implement them; the queue holds a row by
// pointer and follows its lifetime through guard().
#include "engine/SourceMediaInfo.h"
#include "engine/TransSingle.h"

#include <QSharedPointer>

class QObject;

class OvTransRow
{
public:
    virtual ~OvTransRow() = default;
    virtual QSharedPointer<TransSingle> task() const = 0;
    // The object whose destruction ends the row (its widget).
    virtual QObject *guard() = 0;
    // Zeros and an empty codec until setMediaInfo.
    virtual SourceMediaInfo mediaInfo() const = 0;
    // Keeps the facts and copies the duration into the task.
    virtual void setMediaInfo(const SourceMediaInfo &info) = 0;
    // The run started (the task is already marked transcoding).
    virtual void onTransStarted() = 0;
    // 0..100.
    virtual void setProgress(int percent) = 0;
    // The run or the task's tests ended (the task is already marked
    // finished); the queue removes a failed run's output itself.
    virtual void onTransFinished(bool succeeded) = 0;
    // One log text of the run, with its line end.
    virtual void appendLog(const QString &text) = 0;
};

class OvTransWindow
{
public:
    virtual ~OvTransWindow() = default;
    // The first row from the top whose task is not finished, or null.
    virtual OvTransRow *firstUnfinishedRow() = 0;
    // The Start/Stop toggle: back to the stopped state (it calls stop()).
    virtual void startOrStop() = 0;
    // The warning tip box (OK only) over the window.
    virtual void showWarning(const QString &title, const QString &text) = 0;
};
