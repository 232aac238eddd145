#pragma once
// Owns a set of keyboard shortcuts of one receiver widget, kept by name. Each
// entry's QShortcut is a child of the receiver; a fired shortcut runs the
// entry's function (or onActivated when it has none). With a filter set,
// refreshEnabled() enables exactly the entries the filter accepts.
//
// When the receiver is destroyed its shortcuts go with it, the handler
// forgets it and emits receiverGone. Main thread only.
#include <QKeySequence>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QShortcut>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

struct OvShortCutEntry
{
    QString name;
    std::function<void()> function;
    QPointer<QShortcut> shortcut;   // null once the receiver has destroyed it
    bool applicationWide = false;

    ~OvShortCutEntry() { delete shortcut.data(); }
};
using OvShortCutEntryPtr = std::shared_ptr<OvShortCutEntry>;

class OvShortCutHandler : public QObject
{
    Q_OBJECT
public:
    using Filter = std::function<bool(const QString &name)>;

    OvShortCutHandler(QWidget *receiver, QObject *parent = nullptr);
    ~OvShortCutHandler() override;

    // False (the function dropped) without a receiver or when the name is
    // taken; the new shortcut is enabled until the next refresh.
    virtual bool addShortcut(const QString &name, const QKeySequence &key, std::function<void()> function,
                             bool applicationWide, bool autoRepeat);
    virtual bool addShortcut(const QString &name, const QKeySequence &key, std::function<void()> function);
    virtual bool addShortcut(const QString &name, const QKeySequence &key);
    virtual bool removeShortcut(const QString &name);
    // Without invert: the named entries; with invert: every other entry.
    virtual void setShortcutsEnabled(const QStringList &names, bool enabled, bool invert);
    virtual void setShortcutEnabled(const QString &name, bool enabled);
    // Runs for a fired entry without a function; nothing here.
    virtual void onActivated(const OvShortCutEntryPtr &entry);

    void setFilter(Filter filter);
    bool hasFilter() const { return bool(filter); }
    bool accepts(const QString &name) const { return !filter || filter(name); }
    void refreshEnabled();

    OvShortCutEntryPtr find(const QString &name) const;
    QList<OvShortCutEntryPtr> entries() const;
    QWidget *receiver() const { return receiverWidget; }

Q_SIGNALS:
    void receiverGone(OvShortCutHandler *handler);

private:
    void onReceiverDestroyed();

    QPointer<QWidget> receiverWidget;
    QMap<QString, OvShortCutEntryPtr> entryTable;
    Filter filter;
};
