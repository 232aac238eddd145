#include "ui/programeditor/OvColourPickHostScene.h"

#include "ui/programeditor/OvEffectsHostScene.h"

#include "effects/panels/OvEffectPanelBase.h"
#include "effects/panels/OvEffectPanelBody.h"
#include "programs/OvProgramFileItem.h"
#include "shell/OvHostCommandAnswer.h"
#include "shell/OvHostCommandWait.h"
#include "stage/OvRenderEffectObj.h"
#include "stage/OvRenderRectBase.h"
#include "widgets/OvToolButton.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QWidget>

#include <memory>

namespace ColourPickScene {

// A frameless window painted all in one colour.
class PaintedWindow : public QWidget
{
public:
    explicit PaintedWindow(const QColor &colour) : m_colour(colour)
    {
        // Not kept on top: the pick window, shown later, must cover it.
        setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
        setAttribute(Qt::WA_ShowWithoutActivating);
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), m_colour); }

private:
    QColor m_colour;
};

std::unique_ptr<PaintedWindow> &paintedWindow()
{
    static std::unique_ptr<PaintedWindow> window;
    return window;
}

OvEffectPanelBody *shownBody(int type)
{
    return OvEffectsHostScene::shownBody(type);
}

QString valuesOf(int type)
{
    return OvEffectsHostScene::effectValues(type);
}

QString colourText(OvEffectPanelBody *body)
{
    auto *text = body->findChild<QLineEdit *>(QStringLiteral("lineEdit_picColor"));
    return text ? text->text() : QStringLiteral("no colour text");
}

// "<colour>|<x>|<y>|<w>|<h>": that window shown on the screen over
// whatever is there, until the host ends. The colour is a name, or
// "shown:<x>:<y>", the colour the placed file shows at that point.
QString paint(const QString &argument)
{
    const QStringList parts = argument.split(QLatin1Char('|'));
    const QStringList shownAt = parts.value(0).split(QLatin1Char(':'));
    const QColor colour = shownAt.size() == 3 && shownAt.at(0) == QLatin1String("shown")
                              ? OvEffectsHostScene::shownColour(QPoint(shownAt.at(1).toInt(), shownAt.at(2).toInt()))
                              : QColor(parts.value(0));
    if (parts.size() != 5 || !colour.isValid())
        return QStringLiteral("bad window");
    paintedWindow() = std::make_unique<PaintedWindow>(colour);
    PaintedWindow *window = paintedWindow().get();
    window->setGeometry(parts.at(1).toInt(), parts.at(2).toInt(), parts.at(3).toInt(), parts.at(4).toInt());
    window->show();
    window->raise();
    waitForHostState([window] { return window->isVisible() && !window->visibleRegion().isEmpty(); }, 5000);
    turnHostEventsFor(800);
    return QStringLiteral("painted %1 at %2,%3").arg(colour.name()).arg(window->x()).arg(window->y());
}

// "<type>|<x>|<y>": the pipette of the shown panel of the effect clicked
// with the display's pointer, then, in the pick window, a press 10 right of
// and 10 above the point, so the pipette's tip lies on it; answers the
// panel's colour text and the effect's values.
QString pick(const QString &argument)
{
    const QStringList parts = argument.split(QLatin1Char('|'));
    const int type = parts.value(0).toInt();
    OvEffectPanelBody *body = shownBody(type);
    QWidget *pipette = body ? body->findChild<QWidget *>(QStringLiteral("btnPickColor")) : nullptr;
    if (parts.size() != 3 || !pipette)
        return QStringLiteral("no pipette shown");
    if (!pipette->isEnabled())
        return QStringLiteral("pipette disabled: ") + pipette->toolTip();
    if (!OvEffectsHostScene::bringIntoView(pipette))
        return QStringLiteral("the pipette is not in view");
    // Bringing the page into view raised the main window over the painted
    // one: it comes up again, as a window the operator clicked would.
    if (paintedWindow())
        paintedWindow()->raise();
    turnHostEventsFor(300);
    const QPoint button = pipette->mapToGlobal(pipette->rect().center());
    const QPoint press(parts.at(1).toInt() + 10, parts.at(2).toInt() - 10);
    const QString before = valuesOf(type);
    // The host rejects dialogs no scene drives; this one drives the pick
    // window. One run of the tool: the pick window runs modally inside the
    // click, while the tool goes on to the press.
    qApp->setProperty("ovSceneDrivesDialogs", true);
    const bool ran = runPointerTool(
        {QStringLiteral("mousemove"), QString::number(button.x()), QString::number(button.y()), QStringLiteral("sleep"),
         QStringLiteral("0.3"), QStringLiteral("click"), QStringLiteral("1"), QStringLiteral("sleep"),
         QStringLiteral("1.5"), QStringLiteral("mousemove"), QString::number(press.x()), QString::number(press.y()),
         QStringLiteral("sleep"), QStringLiteral("0.5"), QStringLiteral("click"), QStringLiteral("1")});
    if (ran)
        waitForHostState([&] { return valuesOf(type) != before; }, 10000);
    qApp->setProperty("ovSceneDrivesDialogs", false);
    if (!ran)
        return QStringLiteral("xdotool failed");
    turnHostEventsFor(1000);
    return colourText(body) + QLatin1Char(' ') + valuesOf(type);
}

// "<colour>|<width>": the shown border panel's width slider and colour
// text set as an operator sets them; answers the border's values.
QString border(const QString &argument)
{
    const QStringList parts = argument.split(QLatin1Char('|'));
    OvEffectPanelBody *body = shownBody(10);
    auto *width = body ? body->findChild<QAbstractSlider *>(QStringLiteral("slider_width")) : nullptr;
    auto *text = body ? body->findChild<QLineEdit *>(QStringLiteral("lineEdit_picColor")) : nullptr;
    if (parts.size() != 2 || !width || !text)
        return QStringLiteral("no border panel shown");
    width->setValue(parts.at(1).toInt());
    turnHostEventsFor(300);
    text->setText(parts.at(0));
    emit text->editingFinished();
    turnHostEventsFor(1000);
    return valuesOf(10);
}

} // namespace ColourPickScene

QString OvColourPickHostScene::run(const QString &command, const QString &argument, bool *known)
{
    *known = true;
    if (command == QLatin1String("paintWindow"))
        return ColourPickScene::paint(argument);
    if (command == QLatin1String("pickColour"))
        return ColourPickScene::pick(argument);
    if (command == QLatin1String("borderPanel"))
        return ColourPickScene::border(argument);
    *known = false;
    return QString();
}
