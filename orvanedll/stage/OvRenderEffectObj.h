#pragma once
// One render effect drawn on one render rectangle: its type, the name the
// player core knows it by, its parameter list, its on/off and time-line
// edit flags, and the player core's effect instance that draws it (one
// reference, owned). Parameters reach the core by name. A binder maps the
// effect onto its effect pack, the "effect" child of the file's "Effects"
// pack in which it is saved and sent:
//   name (core effect name), type, enable, then one key per parameter in
//   the order of the type's default list.
// Pictures (texture parameters) are never saved in the pack and never sent
// as text: the effects area turns the handle a value names into a picture
// and the core copies it through SetCoverImage.
// Main thread, except getParams and setParams, which hold the list's lock.
#include "media/OvEffectTypes.h"

#include "datapack/OvDataBinder.h"
#include "datapack/OvDataPack.h"

#include <QList>
#include <QObject>
#include <QReadWriteLock>
#include <QString>

#include <string>
#include <tuple>
#include <vector>

struct IOrvaneEffectInstance;
class OvRenderRectBase;

// A row of the effect type table as given to the row constructor: type,
// picture path, display name, core effect name, default parameters.
using OvEffectRow = std::tuple<E_RenderEffectType, QString, QString, QString, QList<RenderEffectParam>>;

class OvRenderEffectObj : public QObject
{
    Q_OBJECT
public:
    enum { CoverType = 2 };

    // The type's row of the effect type table gives the core name and the
    // defaults; a type without a row gets neither and no core instance.
    explicit OvRenderEffectObj(E_RenderEffectType type);
    // A row the caller made (the subtitle's scrolling text).
    explicit OvRenderEffectObj(const OvEffectRow &row);
    // Takes the instance off the player core and drops its reference.
    ~OvRenderEffectObj() override;

    IOrvaneEffectInstance *effCore() const { return m_core; }
    E_RenderEffectType type() const { return m_type; }
    QString typeName() const { return m_typeName; }
    bool getEffectEnabled() const { return m_enabled; }
    // The flag only; the rectangle switches the core.
    void setEffectEnabled(bool on) { m_enabled = on; }
    bool getEffectLineEdit() const { return m_lineEdit; }
    void setEffectLineEdit(bool on) { m_lineEdit = on; }
    OvDataBinder &binder() { return m_binder; }
    OvDataPack bindData() const { return m_binder.pack(); }
    OvRenderRectBase *renderRect() const { return m_rect; }

    // The first stored parameter of the name; for a name not stored, the
    // entry "NULL" of value type 1 and value 0 (a copy: nothing a caller
    // does to it reaches a later miss).
    RenderEffectParam getParam(const QString &name) const;
    QList<RenderEffectParam> getParams() const;
    // Pushes one value to the core under the stored entry's name and value
    // type; the list is not changed. Nothing for a name not stored.
    void setParam(const RenderEffectParam &param);
    // Stores each given value into the stored entry of its name (names the
    // effect lacks are ignored, entries not given keep their values) and,
    // with push, sends each stored one to the core.
    void setParams(const QList<RenderEffectParam> &params, bool push);

    // Attaches the binder to the pack (named "effect" from now on): saving
    // the pack reads this effect. The pack's values of the parameters are
    // taken, "enable" is switched through the rectangle; "name" and "type"
    // never change the effect.
    virtual void bind(OvDataPack pack);
    // Registers the pack bindings and resets the parameters to the type's
    // defaults. No core call.
    void bindRenderRect(OvRenderRectBase *rect);
    // The effect's pack now; only its name for a type without a row.
    OvDataPack makePack() const;
    // A pack of the type and the list: "type", "enable" true, the list.
    static OvDataPack getDataPackByParamPackage(E_RenderEffectType type, const QList<RenderEffectParam> &params);
    // The same led by "name", the core effect name (empty for a type the
    // table lacks, which the add-effect command then refuses).
    static OvDataPack namedPack(E_RenderEffectType type, const QString &coreName,
                                const QList<RenderEffectParam> &params);

private:
    void createCore();
    void bindParam(const QString &name);
    void takeParams(const QList<RenderEffectParam> &params);
    // Sends the value under the stored entry's core name and value type.
    void pushParam(int index, const RenderEffectParam &stored, const QVariant &value);
    void applyEnable(bool on);

    QString m_typeName;
    E_RenderEffectType m_type = 0;
    IOrvaneEffectInstance *m_core = nullptr;
    QList<RenderEffectParam> m_params;
    std::vector<std::wstring> m_coreNames;  // m_params' names for the core
    bool m_enabled = true;
    bool m_lineEdit = false;
    bool m_missingCoreLogged = false;
    mutable QReadWriteLock m_lock;
    OvDataBinder m_binder;
    OvRenderRectBase *m_rect = nullptr;
};
