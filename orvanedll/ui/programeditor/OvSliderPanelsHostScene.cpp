#include "ui/programeditor/OvSliderPanelsHostScene.h"

#include "ui/programeditor/OvEffectsHostScene.h"

#include "effects/panels/OvEffectPanelBase.h"
#include "effects/panels/OvEffectPanelBody.h"
#include "programs/OvProgramFileEffects.h"
#include "programs/OvProgramFileItem.h"
#include "shell/OvHostCommandWait.h"
#include "stage/OvRenderRectBase.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QRadioButton>
#include <QSpinBox>

namespace SliderPanelsScene {

// How long a moved control is given to reach the file's values.
constexpr int settleMs = 2000;

// The body of the effect's frame, the effect added through the effect
// commands first when the file has none.
OvEffectPanelBody *bodyOf(int type)
{
    OvProgramFileItem *file = OvEffectsHostScene::placedFile();
    if (!file || !file->renderRect())
        return nullptr;
    if (!file->renderRect()->renderEffectObj(type)
        && !OvProgramFileEffects::executeAddEffectOfType(file, type, OvEffectPanelBase::defaultEffectParams(type)))
        return nullptr;
    waitForHostState([type] { return OvEffectsHostScene::shownBody(type) != nullptr; }, 5000);
    return OvEffectsHostScene::shownBody(type);
}

// Waits until the effect's values differ from `before`; false when they
// stay as they were.
bool valuesChangedFrom(int type, const QString &before)
{
    return waitForHostState([&] { return OvEffectsHostScene::effectValues(type) != before; }, settleMs);
}

bool movable(const QWidget *control)
{
    return control->isEnabled() && control->isVisible();
}

// Sets the control to the value as an operator's move does; false when it
// is no control that takes one.
bool setControl(QWidget *control, const QString &value)
{
    if (auto *slider = qobject_cast<QAbstractSlider *>(control))
        slider->setValue(value.toInt());
    else if (auto *spin = qobject_cast<QSpinBox *>(control))
        spin->setValue(value.toInt());
    else if (auto *doubleSpin = qobject_cast<QDoubleSpinBox *>(control))
        doubleSpin->setValue(value.toDouble());
    else if (auto *combo = qobject_cast<QComboBox *>(control))
        combo->setCurrentIndex(value.toInt());
    else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        // A click, as an operator's: a switch turns to the value, a choice
        // is taken.
        if (button->isCheckable() && button->isChecked() != (value == QLatin1String("1")))
            button->click();
    } else
        return false;
    return true;
}

// "<type>|<name>=<value>,...": the named controls of the effect's panel set
// in that order, each waited for until the file's values follow.
QString set(const QString &argument)
{
    const int type = argument.section(QLatin1Char('|'), 0, 0).toInt();
    OvEffectPanelBody *body = bodyOf(type);
    if (!body)
        return QStringLiteral("no panel of %1 shown").arg(type);
    for (const QString &pair : argument.section(QLatin1Char('|'), 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString name = pair.section(QLatin1Char('='), 0, 0);
        auto *control = body->findChild<QWidget *>(name);
        if (!control || !movable(control))
            return QStringLiteral("no control %1 to move").arg(name);
        const QString before = OvEffectsHostScene::effectValues(type);
        if (!setControl(control, pair.section(QLatin1Char('='), 1)))
            return QStringLiteral("%1 takes no value").arg(name);
        valuesChangedFrom(type, before);
    }
    // The core takes the values at its next frame.
    turnHostEventsFor(300);
    return OvEffectsHostScene::effectValues(type);
}

// A value within the range away from the current one: a quarter or three
// quarters of the way.
template <class T>
T awayFrom(T value, T minimum, T maximum, double share)
{
    const T target = T(minimum + (maximum - minimum) * share);
    return target != value ? target : T(minimum + (maximum - minimum) * (1 - share));
}

// Moves one control somewhere else in its range (a switch toggled, a
// choice not taken taken); false for a control that has nowhere to go.
bool moveElsewhere(QWidget *control, double share)
{
    if (auto *slider = qobject_cast<QAbstractSlider *>(control)) {
        if (slider->minimum() == slider->maximum())
            return false;
        slider->setValue(awayFrom(slider->value(), slider->minimum(), slider->maximum(), share));
    } else if (auto *spin = qobject_cast<QSpinBox *>(control)) {
        if (spin->minimum() == spin->maximum())
            return false;
        spin->setValue(awayFrom(spin->value(), spin->minimum(), spin->maximum(), share));
    } else if (auto *doubleSpin = qobject_cast<QDoubleSpinBox *>(control)) {
        doubleSpin->setValue(awayFrom(doubleSpin->value(), doubleSpin->minimum(), doubleSpin->maximum(), share));
    } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
        if (combo->count() < 2)
            return false;
        combo->setCurrentIndex((combo->currentIndex() + 1) % combo->count());
    } else if (auto *radio = qobject_cast<QRadioButton *>(control)) {
        if (radio->isChecked())
            return false;
        radio->click();
    } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        if (!button->isCheckable())
            return false;
        button->click();
    } else {
        return false;
    }
    return true;
}

// The controls an operator moves on the panel, in the order they were
// built.
QList<QWidget *> controlsOf(OvEffectPanelBody *body)
{
    QList<QWidget *> controls;
    for (QWidget *child : body->findChildren<QWidget *>()) {
        const bool control = qobject_cast<QAbstractSlider *>(child) || qobject_cast<QAbstractSpinBox *>(child)
            || qobject_cast<QComboBox *>(child)
            || (qobject_cast<QAbstractButton *>(child) && qobject_cast<QAbstractButton *>(child)->isCheckable());
        if (control && movable(child))
            controls << child;
    }
    return controls;
}

// "<type>": every enabled control of the effect's panel moved in turn (a
// slider three quarters of its way, the spin box beside it two thirds);
// answers how many moved, those that left the file's values as they were,
// and the values.
QString sweep(const QString &argument)
{
    const int type = argument.toInt();
    OvEffectPanelBody *body = bodyOf(type);
    if (!body)
        return QStringLiteral("no panel of %1 shown").arg(type);
    int moved = 0;
    QStringList idle;
    for (QWidget *control : controlsOf(body)) {
        // Moving one control may disable another (a mode switch).
        if (!movable(control))
            continue;
        const QString before = OvEffectsHostScene::effectValues(type);
        const double share = qobject_cast<QAbstractSlider *>(control) ? 0.75 : 0.66;
        if (!moveElsewhere(control, share))
            continue;
        ++moved;
        if (!valuesChangedFrom(type, before))
            idle << control->objectName();
    }
    turnHostEventsFor(300);
    return QStringLiteral("moved=%1 idle=%2 %3")
        .arg(moved)
        .arg(idle.join(QLatin1Char('+')), OvEffectsHostScene::effectValues(type));
}

// "<type>": the effect removed through the effect commands.
QString remove(const QString &argument)
{
    const int type = argument.toInt();
    OvProgramFileItem *file = OvEffectsHostScene::placedFile();
    if (!file || !OvProgramFileEffects::executeRemoveEffect(file, type))
        return QStringLiteral("not removed");
    waitForHostState([type] { return OvEffectsHostScene::effectValues(type) == QLatin1String("no effect"); }, 5000);
    return OvEffectsHostScene::effectValues(type);
}

} // namespace SliderPanelsScene

QString OvSliderPanelsHostScene::panelSet(const QString &argument)
{
    return SliderPanelsScene::set(argument);
}

QString OvSliderPanelsHostScene::panelSweep(const QString &argument)
{
    return SliderPanelsScene::sweep(argument);
}

QString OvSliderPanelsHostScene::removeEffect(const QString &argument)
{
    return SliderPanelsScene::remove(argument);
}

OvEffectPanelBody *OvSliderPanelsHostScene::shownPanel(int type)
{
    return SliderPanelsScene::bodyOf(type);
}
