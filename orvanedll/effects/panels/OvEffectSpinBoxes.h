#pragma once
// What the panels' spin boxes share: the font their digits are laid out
// in, and the refill that sets a value only where the box shows another one
// (a spin box given its own value again is still repainted, and a refill
// reaches every box of a panel on each step of a drag).
class QAbstractSpinBox;
class QDoubleSpinBox;
class QSpinBox;

namespace OvEffectSpinBoxes {

// A spin box of a panel shows digits, a sign and a point only, which need
// no shaping: laid out without it, its new text on each step costs a third
// less.
void useUnshapedDigits(QAbstractSpinBox *spin);

// Sets the value with the box's signals blocked unless the box shows it
// already: the same int, or a double that rounds to the step it shows. A
// box the user is typing in is always set, so that a refill puts back a
// text left empty.
void show(QSpinBox *spin, int value);
void show(QDoubleSpinBox *spin, double value);

} // namespace OvEffectSpinBoxes
