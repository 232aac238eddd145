#pragma once
// The move and import buttons of the plan dialogs: drawn from their picture
// strip when the resources hold it, else as the toolkit's text buttons, so
// that a missing picture never leaves a button without a face.
#include <QString>

namespace OvUILIB { class OvToolButton; }
class QWidget;

namespace OvPlanButtons {

extern const char *const moveStrip;

OvUILIB::OvToolButton *make(const char *objectName, const QString &text, const QString &strip, QWidget *parent);

} // namespace OvPlanButtons
