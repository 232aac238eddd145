#pragma once
// How the clock editor and its small colour widgets ask the operator for a
// colour: the program's colour dialog with alpha, run modally. Tests and
// scenes install their own chooser; false means the choice was cancelled.
#include <QColor>

#include <functional>

namespace OvColourChoice {
using Chooser = std::function<bool(QColor &colour)>;

// Runs the installed chooser (the colour dialog by default) on `colour`.
bool choose(QColor &colour);
// An empty chooser puts the colour dialog back.
void setChooser(Chooser chooser);
} // namespace OvColourChoice
