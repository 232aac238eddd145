#pragma once
// The GUID maps stations agree on before they copy whole stages: every
// object of the stage's programs (the source pre-plan, the program, its
// layers, files, clone ids and labels) that the map does not hold yet gets
// a fresh GUID. Main thread only.
#include <QMap>
#include <QString>
#include <QStringList>

class OvProgramItem;

namespace OvStageGuidMap {

// The pre-edit stage's programs: every source pre-plan maps to the first
// GUID of the list (a fresh one when the list is empty), replacing what the
// map held.
void collectPreeditGuidMap(const QStringList &newGuids, QMap<QString, QString> &map);
// The real output stage's programs: a source pre-plan gets a fresh GUID
// only when the map lacks it.
void collectOutputGuidMap(QMap<QString, QString> &map);

} // namespace OvStageGuidMap
