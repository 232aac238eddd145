#include "effects/panels/OvColorDialogRunner.h"

#include "widgets/OvSubColorDialog.h"

QColor OvColorDialogRunner::choose(const QColor &start)
{
    const Runner &runner = installed();
    return runner ? runner(start) : runDialog(start);
}

void OvColorDialogRunner::install(Runner runner)
{
    installed() = std::move(runner);
}

OvColorDialogRunner::Runner &OvColorDialogRunner::installed()
{
    static Runner runner;
    return runner;
}

QColor OvColorDialogRunner::runDialog(const QColor &start)
{
    OvUILIB::OvSubColorDialog dialog;
    dialog.setColor(start);
    if (dialog.exec() != QDialog::Accepted)
        return QColor();
    return dialog.currentColor();
}
