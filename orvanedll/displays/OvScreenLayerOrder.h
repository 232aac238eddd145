#pragma once
// The screens' stacking order that Apply hands to the screen-layer command:
// GUIDs from the bottom screen up. Apply replaces the editor's temporary
// GUIDs by the created screens' GUIDs and takes removed screens out, once
// per screen; both look the GUID up by hash, so an Apply of thousands of
// screens stays linear.
#include "safeobject/OvStringTable.h"

#include <QHash>
#include <QStringList>
#include <QVector>

class OvScreenLayerOrder
{
public:
    explicit OvScreenLayerOrder(const QStringList &bottomUp);

    // The first occurrence of `from` becomes `to`; a GUID not in the list
    // changes nothing.
    void replace(const QString &from, const QString &to);
    // The first occurrence goes; a GUID not in the list changes nothing.
    void remove(const QString &guid);
    QStringList guids() const;

private:
    // The first place of the GUID, taken out of the tables; -1 when absent.
    int takeFirstPlace(const QString &guid);
    void addPlace(const QString &guid, int place);

    QStringList m_guids;
    QVector<bool> m_removed;
    // The first place of each GUID, and the further places, ascending, of a
    // GUID held more than once: GUIDs are nearly always unique, and a list
    // per GUID cost an allocation per screen. The first places sit in one
    // flat table, which makes no node per screen.
    OvStringTable<int> m_first;
    QHash<QString, QVector<int>> m_later;
};
