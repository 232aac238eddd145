#include "features/clock/OvColourChoice.h"

#include "widgets/OvSubColorDialog.h"

namespace OvColourChoice {

namespace {

bool runDialog(QColor &colour)
{
    OvUILIB::OvSubColorDialog dialog;
    dialog.setColor(colour);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    colour = dialog.currentColor();
    return true;
}

Chooser &installed()
{
    static Chooser chooser;
    return chooser;
}

} // namespace

bool choose(QColor &colour)
{
    const Chooser &chooser = installed();
    return chooser ? chooser(colour) : runDialog(colour);
}

void setChooser(Chooser chooser)
{
    installed() = std::move(chooser);
}

} // namespace OvColourChoice
