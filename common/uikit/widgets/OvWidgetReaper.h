#pragma once
// Deletes widgets a slice per turn of the event loop instead of all in one:
// a closed project's thousands of thumbnail tiles and list rows kept the
// window waiting for their whole deletion.
//
// A widget handed over is hidden at once and stays where it is: a move to
// another parent walks the window's whole focus chain, which for thousands
// of widgets costs more than their deletion. Its children go with it, as in
// a plain delete (a view or scroll area cannot go in parts). A parent
// deleted before the widget's turn takes it along, and the reaper then has
// nothing left to do for it. The caller lets go of everything that may
// reach the widget before handing it over (messages, the item it showed,
// its place in a layout, its owner's lists). Each later turn deletes at least one and
// at most `sliceSize` widgets, fewer once the slice has run `sliceBudgetMs`.
// What still waits when the application quits or ends is deleted then,
// while the application still stands. Main thread only.
#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>

class QWidget;

namespace OvUILIB {

class OvWidgetReaper : public QObject
{
    Q_OBJECT
public:
    static inline int sliceSize = 64;
    static inline int sliceBudgetMs = 8;

    // Made on first use, on the application's thread.
    static OvWidgetReaper *instance();

    // Each widget alone (its children go with it); a null entry is skipped.
    void reap(const QList<QWidget *> &widgets);
    // Widgets shared with other holders: the reaper's share is dropped in
    // its turn, and a widget goes with its last share. Their deleters must
    // bear a widget that a parent deleted first (delete through a QPointer).
    void reap(const QList<std::shared_ptr<QWidget>> &widgets);

    // How many widgets wait for their turn.
    int pending() const { return int(m_waiting.size()); }
    // Deletes every waiting widget now.
    void finishAll();

private:
    // A widget of its own (deleted through the pointer, unless a parent
    // deleted it first) or a share of one.
    struct Entry
    {
        QPointer<QWidget> widget;
        std::shared_ptr<QWidget> share;
    };

    explicit OvWidgetReaper(QObject *parent);
    ~OvWidgetReaper() override;
    void scheduleSlice();
    void deleteSlice();
    static void deleteEntry(Entry &entry);
    static void finishAtExit();

    QList<Entry> m_waiting;
    bool m_sliceQueued = false;
};

} // namespace OvUILIB
