#pragma once
// The process-wide owner of the shortcut handlers: one global handler whose
// application-wide shortcuts work anywhere, and further handlers for single
// widgets. Whenever the program's state changes it re-decides which global
// shortcuts may fire, by fixed allow-lists: the display-station program, a
// backup station, a locked interface and the absence of a project each narrow
// the keys that work; the arrow keys work only with office paging by arrow
// keys ("OfficeUltraTurning") on.
//
// activate() fires a registered shortcut by name (tool-bar buttons, the kiosk
// page, menu commands) under the same rules as its key; internal callers that
// must run an entry regardless pass Activation::Internal. A shortcut that is
// refused is never silent: activate() and a press of its key (handed over by
// the window, explainKey) emit `refused` with the reason. Main thread only.
#include "shell/OvShortCutHandler.h"
#include "singleton/Instance.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>

class OvShortCutManager : public QObject, public Instance<OvShortCutManager>
{
    Q_OBJECT
public:
    // What the rules look at.
    struct Context
    {
        bool displayStation = false;  // "ExeName" is "Display"
        bool backupStation = false;   // network core running and local role 4
        bool locked = false;          // "RT_Locked"
        bool projectPresent = false;  // a project is open, opening or closing
        bool officeTurning = false;   // "OfficeUltraTurning"
    };
    using ContextSource = std::function<Context()>;
    // What a shortcut needs that this build lacks, as the operator reads it;
    // empty when its part is present.
    using Availability = std::function<QString(const QString &name)>;
    enum class Activation { AsKey, Internal };

    bool deleteAtRelease = true;

    OvShortCutManager();
    ~OvShortCutManager() override;

    static OvShortCutManager *instance() { return Instance<OvShortCutManager>::instance(); }

    // Fires the first entry of that name (handlers searched in creation
    // order) as if its key were pressed: only when the rules allow it, unless
    // the caller is internal. False when nothing ran.
    virtual bool activate(const QString &name, Activation activation = Activation::AsKey);

    // The widget that parents the global handler's shortcuts (the main
    // window's central widget).
    void setReceiver(QWidget *receiver);
    // The global handler, made on first use once a receiver is set; else null.
    OvShortCutHandler *handler();
    // Adds an application-wide entry to the global handler.
    bool addShortcut(const QString &name, const QKeySequence &key, std::function<void()> function,
                     bool autoRepeat = true);
    // A new handler for the widget (null for none).
    OvShortCutHandler *handlerFor(QWidget *receiver);
    bool removeShortcut(const QString &name);
    // Whether an entry of the global handler holds the key (portable text).
    bool isKeyRegistered(const QKeySequence &key) const;
    void refreshEnabled();
    bool isShortcutAllowed(const QString &name) const;
    // Why the shortcut does nothing now (a missing part or a rule); empty
    // when it acts.
    QString refusal(const QString &name) const;
    // For a key that no enabled shortcut took: when a global entry holds it,
    // emits `refused` with that entry's reason and answers true.
    bool explainKey(const QKeySequence &key);
    QList<OvShortCutHandler *> handlers() const;

    // The rules, as a pure function of the name and the context.
    static bool isAllowed(const QString &name, const Context &context);
    // The rule that refuses the name in the context; empty when none does.
    static QString ruleRefusal(const QString &name, const Context &context);
    // The context from the settings, the station network and the project.
    static Context currentContext();
    // Replaces where the context comes from (tests); empty restores the default.
    void setContextSource(ContextSource source);
    // Shortcuts whose part is missing stay disabled, as their menu entries
    // do, whatever the rules say. Unset: every shortcut is available.
    void setAvailability(Availability availability);

    static const QStringList &displayStationKeys();
    static const QStringList &backupStationKeys();
    static const QStringList &lockedKeys();
    static const QStringList &noProjectKeys();
    static const QStringList &officePagingKeys();

Q_SIGNALS:
    void refused(const QString &name, const QString &reason);

protected:
    void customEvent(QEvent *event) override;

private:
    void forget(OvShortCutHandler *handler);

    QList<OvShortCutHandler *> handlerList;
    QPointer<OvShortCutHandler> globalHandler;
    QPointer<QWidget> globalReceiver;
    ContextSource contextSource;
    Availability availability;
};
