#pragma once
// The 38 named line-switch transitions of word art, each with a builder of
// a fresh switch animation. A position in this table is what the settings
// record stores as its transition index; -1 picks one at random.
#include "features/wordart/OvSwitchAnimation.h"

#include <QString>
#include <QVector>

#include <functional>

namespace RovivizeRore {

struct OvTransitionEntry
{
    QString name;
    std::function<OvSwitchAnimationPtr()> build;
};

// One table for the process, filled once with the names translated at that
// moment: by registerTransitions, which start-up runs in its ready hooks
// (after the translators are installed, before any word art exists), or on
// first use in a process that has no application object.
const QVector<OvTransitionEntry> &transitionTable();
void registerTransitions();
// A new switch animation for `index`, or for a random entry when -1 (the C
// library's generator, never seeded here). An index outside the table
// counts as random.
OvSwitchAnimationPtr buildTransition(int index);

} // namespace RovivizeRore
