#pragma once
// The render effect types: one parameter of an effect, the effect type table
// g_EffectStringList that the host fills before the main window exists (per
// type its display name, the player core's effect name, its picture and its
// default parameters) and the lookups everything that offers, creates,
// names or restores an effect reads it through. Every lookup answers from
// the first row of the type. The table is read-only once filled, so the
// lookups take no lock.
#include <QList>
#include <QString>
#include <QVariant>

using E_RenderEffectType = int;

// One named parameter of an effect. The value type code tells the player
// core how to read the value's text: 0 float, 1 bool, 2 int, 3 texture (a
// picture, handed over as a picture, never as text), 5 four floats.
struct RenderEffectParam
{
    enum ValueType : qint32 { Float = 0, Bool = 1, Int = 2, Texture = 3, Float4 = 5 };

    // Inline, as the host builds the table's rows and links nothing of the
    // library.
    RenderEffectParam() = default;
    // The value type follows the value: bool, a whole number or else float.
    RenderEffectParam(const QString &name, const QVariant &value)
        : name(name), valueType(valueTypeOf(value)), value(value)
    {
    }
    RenderEffectParam(const QString &name, qint32 valueType, const QVariant &value)
        : name(name), valueType(valueType), value(value)
    {
    }

    static qint32 valueTypeOf(const QVariant &value)
    {
        switch (value.userType()) {
        case QMetaType::Bool: return Bool;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong: return Int;
        default: return Float;
        }
    }

    QString name;
    qint32 valueType = Float;
    QVariant value;
};

struct OvEffectTypeEntry
{
    E_RenderEffectType type = 0;
    // The display name the user sees.
    QString name;
    // The name under which the player core offers the effect.
    QString secondText;
    // A picture path QPixmap loads (a resource or a file); may be empty.
    QString picturePath;
    // Every parameter of the type in the order each of its lists keeps.
    QList<RenderEffectParam> params;
};

// The table, empty until the host fills it at start-up.
QList<OvEffectTypeEntry> &g_EffectStringList();

// A copy of the type's default parameters; empty for a type without a row.
QList<RenderEffectParam> defaultEffectParams(E_RenderEffectType type);
// The type's picture path; for every type without a row the same empty text.
const QString &_defaultEffectPixmapPath(E_RenderEffectType type);
bool isKnownEffectType(E_RenderEffectType type);
// Copies the type's display name and core effect name; a type without a row
// leaves both as they were.
void effectNames(E_RenderEffectType type, QString &name, QString &secondText);
// The translation context of the display names: the rows keep the names as
// they are stored (packs, library items and peers carry them), and the
// interface shows them through the catalogue of the one who wrote the rows.
constexpr const char *effectNameContext = "OvEffectTypes";
// The type's display name in the interface's language; empty for a type
// without a row.
QString effectDisplayName(E_RenderEffectType type);
// A stored display name in the interface's language; a name no catalogue
// knows (one the user gave) is shown as it is.
QString shownEffectName(const QString &storedName);
