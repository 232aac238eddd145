#pragma once
// One output mark: a small always-on-top window near an output's
// bottom-right corner that shows the program version, the machine's
// equipment name, its station address and the output's number.
#include "displays/OvMarkScreenUi.h"

#include <QSplashScreen>

class OvMarkScreen : public QSplashScreen
{
    Q_OBJECT
public:
    // A top-level window; the marker places it on its output.
    explicit OvMarkScreen(QScreen *screen = nullptr);

    void setIndex(int n) { markNumber = n; }
    int index() const { return markNumber; }
    // Shows the details and fills them (the marker always asks for them).
    void setDetailVisible(bool visible);
    const OvMarkScreenUi &form() const { return ui; }

    // A caption in grey followed by its value in white.
    static QString detailText(const QString &caption, const QString &value);

protected:
    // Marks stay until they are hidden: a click does not close them.
    void mousePressEvent(QMouseEvent *event) override;

private:
    void updateDetails();

    OvMarkScreenUi ui;
    int markNumber = 1;
};
