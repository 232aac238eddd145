#include "widgets/OvWidgetReaper.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

namespace OvUILIB {

namespace {

QPointer<OvWidgetReaper> &reaperSlot()
{
    static QPointer<OvWidgetReaper> reaper;
    return reaper;
}

} // namespace

OvWidgetReaper *OvWidgetReaper::instance()
{
    QPointer<OvWidgetReaper> &reaper = reaperSlot();
    if (!reaper && QCoreApplication::instance()) {
        reaper = new OvWidgetReaper(QCoreApplication::instance());
        // Before the application takes its windows down, not in its
        // children's deletion after that.
        qAddPostRoutine(&OvWidgetReaper::finishAtExit);
    }
    return reaper;
}

OvWidgetReaper::OvWidgetReaper(QObject *parent) : QObject(parent)
{
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &OvWidgetReaper::finishAll);
}

OvWidgetReaper::~OvWidgetReaper()
{
    finishAll();
}

void OvWidgetReaper::finishAtExit()
{
    if (OvWidgetReaper *reaper = reaperSlot())
        reaper->finishAll();
}

void OvWidgetReaper::reap(const QList<QWidget *> &widgets)
{
    for (QWidget *widget : widgets) {
        if (!widget)
            continue;
        widget->hide();
        m_waiting.append(Entry{widget, {}});
    }
    scheduleSlice();
}

void OvWidgetReaper::reap(const QList<std::shared_ptr<QWidget>> &widgets)
{
    for (const std::shared_ptr<QWidget> &widget : widgets) {
        if (!widget)
            continue;
        widget->hide();
        m_waiting.append(Entry{widget.get(), widget});
    }
    scheduleSlice();
}

void OvWidgetReaper::scheduleSlice()
{
    if (m_sliceQueued || m_waiting.isEmpty())
        return;
    m_sliceQueued = true;
    QTimer::singleShot(0, this, &OvWidgetReaper::deleteSlice);
}

void OvWidgetReaper::deleteEntry(Entry &entry)
{
    if (entry.share)
        entry.share.reset();
    else
        delete entry.widget.data();
}

void OvWidgetReaper::deleteSlice()
{
    m_sliceQueued = false;
    QElapsedTimer clock;
    clock.start();
    for (int deleted = 0; !m_waiting.isEmpty() && deleted < sliceSize; ++deleted) {
        if (deleted > 0 && clock.elapsed() >= sliceBudgetMs)
            break;
        // Taken out before it goes: a deletion may hand the reaper more.
        Entry entry = m_waiting.takeFirst();
        deleteEntry(entry);
    }
    scheduleSlice();
}

void OvWidgetReaper::finishAll()
{
    while (!m_waiting.isEmpty()) {
        Entry entry = m_waiting.takeFirst();
        deleteEntry(entry);
    }
}

} // namespace OvUILIB
