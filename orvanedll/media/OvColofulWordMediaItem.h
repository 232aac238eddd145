#pragma once
// The animated word-art item: it owns its word-art engine (deleted with the
// item), keeps a copy of the engine's parameters, hands them over when they
// change and passes the engine's current picture to the player core. The
// engine has no locks: only the picture thread drives it, and changes made
// on the main thread wait under the item's lock until the next picture. The
// parameters are not in the item's pack: a project collects them (message
// 1629) and restores them (message 1630) keyed by the item's GUID.
#include "media/OvCoreImageMediaItemBase.h"
#include "features/wordart/OvRovivizeRore.h"

#include <QMutex>

#include <memory>

class OvMediaGroup;
class QWidget;

class OvColofulWordMediaItem : public OvCoreImageMediaItemBase
{
    Q_OBJECT
public:
    static constexpr int collectParamsMessage = 1629;
    static constexpr int restoreParamsMessage = 1630;
    static constexpr int nameLength = 20;

    // The engine's switches run by `clock` (milliseconds), a steady clock
    // unless one is given.
    explicit OvColofulWordMediaItem(const QString &id, RovivizeRore::OvRovivizeRore::Clock clock = {});
    ~OvColofulWordMediaItem() override;

    static OvColofulWordMediaItem *create(const QString &id, OvMediaGroup *group);
    static OvMediaItemBase *createFromPack(OvDataPack pack);
    // The name of a text: its first characters, line feeds as blanks.
    static QString nameOfText(const QString &text);

    // Main thread: new parameters; the name follows the text without a
    // rename notification.
    void applyWordParams(const RovivizeRore::OvRovivizeRoreInfo &params);
    RovivizeRore::OvRovivizeRoreInfo wordParams() const;
    // Main thread: the settings dialog over a copy of the parameters. Apply
    // applies them and keeps the dialog open, OK applies them and closes it,
    // Cancel keeps what was applied before. Returns the button that closed it.
    int showSettings(QWidget *parent);
    void updateFromPack(const OvDataPack &pack) override;
    QImage currentImage(IOrvaneRenderObject *core, bool wantPixels) override;

protected:
    void customEvent(QEvent *event) override;

private:
    void collectParams(QVariantMap &saved) const;
    void restoreParams(const QVariantMap &saved);

    // Several core objects may pull pictures on their own threads: one at a
    // time drives the engine.
    QMutex m_engineMutex;
    std::unique_ptr<RovivizeRore::OvRovivizeRore> m_engine;
    mutable QMutex m_paramsMutex;
    RovivizeRore::OvRovivizeRoreInfo m_params;
    bool m_dirty = false;
};
