#include "ui/programeditor/OvPanelShotsHostScene.h"

#include "ui/programeditor/OvEffectsHostScene.h"
#include "ui/programeditor/OvSliderPanelsHostScene.h"

#include "effects/panels/OvEffectPanelBase.h"
#include "effects/panels/OvEffectPanelBody.h"
#include "shell/OvHostCommandAnswer.h"
#include "shell/OvHostCommandWait.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>

#include <algorithm>

namespace PanelShotsScene {

// The effect types whose panels are rows of sliders, spin boxes and
// switches.
const int panelTypes[] = {18, 17, 16, 14, 25, 29, 26, 24, 11, 12, 20, 15, 3, 13, 9, 23, 21, 27, 31};

QString where(int type, const QWidget *widget)
{
    return QStringLiteral("%1:%2").arg(type).arg(widget->objectName());
}

// The texts of the frame (its head row and its panel) that their widgets
// cut; a switch draws its box before its text.
QStringList cutTexts(int type, QWidget *frame)
{
    QStringList cut;
    for (QWidget *widget : frame->findChildren<QWidget *>()) {
        if (!widget->isVisible())
            continue;
        QString text;
        int box = 0;
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            if (label->wordWrap())
                continue;
            text = label->text();
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            text = button->text();
            box = button->isCheckable() ? 24 : 0;
        }
        const int needed = widget->fontMetrics().horizontalAdvance(text) + box;
        if (!text.isEmpty() && needed > widget->width())
            cut << where(type, widget) + QStringLiteral("(%1<%2)").arg(widget->width()).arg(needed);
    }
    return cut;
}

// The visible controls that leave their panel.
QStringList outsideControls(int type, OvEffectPanelBody *body)
{
    QStringList outside;
    const QRect inside = body->rect();
    for (QWidget *widget : body->findChildren<QWidget *>()) {
        if (!widget->isVisible())
            continue;
        if (!inside.contains(QRect(widget->mapTo(body, QPoint(0, 0)), widget->size())))
            outside << where(type, widget);
    }
    return outside;
}

// The panel where it is wider than the page shows: the page must be
// scrolled sideways to see all of it ("<type>:<panel width>><page width>").
QStringList scrolledPanels(int type, OvEffectPanelBody *body)
{
    for (QWidget *up = body->parentWidget(); up; up = up->parentWidget())
        if (auto *scroll = qobject_cast<QScrollArea *>(up)) {
            QWidget *view = scroll->viewport();
            const int left = body->mapTo(view, QPoint(0, 0)).x();
            if (left < 0 || left + body->width() > view->width())
                return {QStringLiteral("%1:%2>%3").arg(type).arg(body->width()).arg(view->width())};
            break;
        }
    return {};
}

// The choices a button is one of: the buttons of its group, or of its
// parent when it is exclusive without a group; the button alone otherwise.
// A group is one stop of the Tab key, and the arrow keys choose in it.
QList<QWidget *> choicesOf(QWidget *widget)
{
    auto *button = qobject_cast<QAbstractButton *>(widget);
    if (!button || !button->isCheckable())
        return {widget};
    QList<QWidget *> choices;
    if (QButtonGroup *group = button->group()) {
        for (QAbstractButton *other : group->buttons())
            choices << other;
    } else if (button->autoExclusive() && button->parentWidget()) {
        for (auto *other : button->parentWidget()->findChildren<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly))
            if (other->autoExclusive() && other->isCheckable())
                choices << other;
    }
    return choices.isEmpty() ? QList<QWidget *>{widget} : choices;
}

// The controls Tab is to reach: sliders, choices and switches, and the spin
// boxes of rows without a slider (a spin box beside a slider takes the
// focus by a click).
QList<QWidget *> tabbedControls(OvEffectPanelBody *body)
{
    QList<QWidget *> controls;
    for (QWidget *widget : body->findChildren<QWidget *>()) {
        if (!widget->isVisible() || !widget->isEnabled() || qobject_cast<QAbstractSpinBox *>(widget->parentWidget()))
            continue;
        const bool spinAlone = qobject_cast<QAbstractSpinBox *>(widget)
            && !widget->parentWidget()->findChild<QAbstractSlider *>();
        if (qobject_cast<QAbstractSlider *>(widget) || qobject_cast<QComboBox *>(widget)
            || qobject_cast<QAbstractButton *>(widget) || spinAlone)
            controls << widget;
    }
    return controls;
}

// The panel's row (its direct child) a control stands in.
int rowTop(OvEffectPanelBody *body, QWidget *control)
{
    QWidget *row = control;
    while (row->parentWidget() && row->parentWidget() != body)
        row = row->parentWidget();
    return row->y();
}

// The control a focused widget belongs to (a spin box's text field is its
// spin box's).
QWidget *controlOf(QWidget *focused)
{
    if (focused && qobject_cast<QAbstractSpinBox *>(focused->parentWidget()))
        return focused->parentWidget();
    return focused;
}

// Presses Tab on the display from the panel's first control, once per
// control and a few more (focus then leaves the panel); the controls not
// reached (a choice of a group is reached with its group), or reached after
// a row below them.
QStringList untabbedControls(int type, OvEffectPanelBody *body)
{
    const QList<QWidget *> expected = tabbedControls(body);
    if (expected.isEmpty())
        return {QStringLiteral("%1:none").arg(type)};
    QList<QPointer<QWidget>> walked;
    const QMetaObject::Connection watch =
        QObject::connect(qApp, &QApplication::focusChanged, body, [&walked](QWidget *, QWidget *now) {
            walked << QPointer<QWidget>(controlOf(now));
        });
    body->window()->activateWindow();
    expected.first()->setFocus(Qt::TabFocusReason);
    waitForHostState([&] { return controlOf(QApplication::focusWidget()) == expected.first(); }, 3000);
    walked = {QPointer<QWidget>(expected.first())};
    QStringList keys{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")};
    for (int i = 0; i < expected.size() + 2; ++i)
        keys << QStringLiteral("Tab");
    runPointerTool(keys);
    waitForHostState([&] { return walked.size() >= expected.size() + 2; }, 3000);
    QObject::disconnect(watch);
    QStringList untabbed;
    int lastRow = -1;
    for (const QPointer<QWidget> &control : walked) {
        if (!control || !body->isAncestorOf(control))
            continue;
        const int row = rowTop(body, control);
        if (row < lastRow)
            untabbed << where(type, control) + QStringLiteral("(order)");
        lastRow = qMax(lastRow, row);
    }
    for (QWidget *control : expected) {
        const QList<QWidget *> choices = choicesOf(control);
        const bool reached = std::any_of(walked.begin(), walked.end(),
                                         [&choices](const QPointer<QWidget> &at) { return choices.contains(at); });
        if (!reached) {
            QStringList path;
            for (const QPointer<QWidget> &at : walked)
                path << (at ? at->objectName() : QStringLiteral("-"));
            untabbed << where(type, control) + QStringLiteral("(after %1)").arg(path.join(QLatin1Char('>')));
        }
    }
    return untabbed;
}

OvEffectPanelBase *frameOf(OvEffectPanelBody *body)
{
    for (QWidget *up = body->parentWidget(); up; up = up->parentWidget())
        if (auto *frame = qobject_cast<OvEffectPanelBase *>(up))
            return frame;
    return nullptr;
}

// The screen as the X server shows it, the frame in view.
bool saveScreen(QWidget *frame, const QString &path)
{
    OvEffectsHostScene::bringIntoView(frame);
    QScreen *screen = frame->screen();
    return screen && screen->grabWindow(0).save(path);
}

QString shoot(const QString &prefix)
{
    int saved = 0;
    QStringList cut, outside, scrolled, untabbed, missing;
    for (int type : panelTypes) {
        OvEffectPanelBody *body = OvSliderPanelsHostScene::shownPanel(type);
        OvEffectPanelBase *frame = body ? frameOf(body) : nullptr;
        if (!frame) {
            missing << QString::number(type);
            continue;
        }
        if (saveScreen(frame, prefix + QStringLiteral("%1.png").arg(type)))
            ++saved;
        cut << cutTexts(type, frame);
        outside << outsideControls(type, body);
        scrolled << scrolledPanels(type, body);
        untabbed << untabbedControls(type, body);
        OvSliderPanelsHostScene::removeEffect(QString::number(type));
    }
    return QStringLiteral("saved=%1 missing=%2 cut=%3 outside=%4 untabbed=%5 scrolled=%6")
        .arg(saved)
        .arg(missing.join(QLatin1Char(',')), cut.join(QLatin1Char(',')), outside.join(QLatin1Char(',')),
             untabbed.join(QLatin1Char(',')), scrolled.join(QLatin1Char(',')));
}

} // namespace PanelShotsScene

QString OvPanelShotsHostScene::shoot(const QString &prefix)
{
    return PanelShotsScene::shoot(prefix);
}
