#pragma once
// Where the time-code panel finds the sequence dialog's body
// (OvTimeCodeListSetDlg, an OvDialogContentBase whose setParam and
// getParam take an st_TimeCodeSequenceStru). The dialogs' area registers
// the body by class name among the shell's extensions (its slot
// setPreviousName takes the stored name); a maker installed here takes its
// place. Until either exists the panel's "新建序列..." and "编辑序列..."
// entries are disabled and say why.
#include <QString>

#include <functional>

class OvDialogContentBase;
class QAction;

namespace OvTimeCodeListSetDlgSeam {

// Builds a body; the text is the sequence's stored name (empty for a new
// one), which the body's duplicate-name check leaves out.
using Maker = std::function<OvDialogContentBase *(const QString &previousName)>;

void install(Maker maker);
bool isInstalled();
// A new body, or null while no maker is installed.
OvDialogContentBase *create(const QString &previousName);
// The tool tip of the disabled entries.
QString missingText();
// Enables a menu entry that opens the dialog, or disables it with that tip.
void enableEntry(QAction *action);

} // namespace OvTimeCodeListSetDlgSeam
