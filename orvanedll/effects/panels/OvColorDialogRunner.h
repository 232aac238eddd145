#pragma once
// Runs the colour dialog of the colour panels: the toolkit's dialog with the
// alpha channel, modal, from a start colour. A test installs a runner of its
// own, so that no modal loop has to be driven; it stays until replaced.
#include <QColor>

#include <functional>

class OvColorDialogRunner
{
public:
    // Start colour in, chosen colour out; an invalid colour for a cancel.
    using Runner = std::function<QColor(const QColor &start)>;

    static QColor choose(const QColor &start);
    // An empty runner puts the dialog back.
    static void install(Runner runner);

private:
    static Runner &installed();
    static QColor runDialog(const QColor &start);
};
