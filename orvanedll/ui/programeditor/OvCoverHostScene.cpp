#include "ui/programeditor/OvCoverHostScene.h"

#include "ui/programeditor/OvEffectsHostScene.h"

#include "effects/OvCoverShape.h"
#include "effects/panels/OvCoverEffectPanelBody.h"
#include "effects/panels/OvEffectPanelBase.h"
#include "effects/panels/OvMaskEffectEditForm.h"
#include "effects/panels/OvMaskEffectEditWidget.h"
#include "effects/panels/OvMaskEffectRenderArea.h"
#include "programs/OvProgramFileEffects.h"
#include "programs/OvProgramFileItem.h"
#include "shell/OvHostCommandAnswer.h"
#include "shell/OvHostCommandWait.h"

#include "ui/OvComboBox.h"
#include "widgets/OvToolButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QFileDialog>
#include <QTimer>
#include <QWindow>

namespace CoverScene {

using MaskEffectEditWidget_::OvMaskEffectEditWidget;
using MaskEffectEditWidget_::RenderArea;

OvCoverEffectPanelBody *shownBody()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        for (OvEffectPanelBase *frame : top->findChildren<OvEffectPanelBase *>())
            if (frame->isVisible() && frame->effectType() == OvProgramFileEffects::CoverEffect && frame->programFileItem())
                if (auto *body = dynamic_cast<OvCoverEffectPanelBody *>(frame->body()))
                    return body;
    return nullptr;
}

QString shapeText()
{
    OvProgramFileItem *file = OvEffectsHostScene::placedFile();
    return file ? coverShapeToString(file->record().coverShape) : QStringLiteral("no file");
}

QStringList at(const QPoint &point)
{
    return {QString::number(point.x()), QString::number(point.y())};
}

// Waits until the file's record changes from `before`; the shape then.
QString shapeAfter(const QString &before)
{
    waitForHostState([&before] { return shapeText() != before; }, 10000);
    turnHostEventsFor(1000);
    return shapeText();
}

// "<index>": the shape combo of the shown cover panel set to that entry
// (9 the drawn shape, 10 a mask picture).
QString mode(const QString &argument)
{
    OvCoverEffectPanelBody *body = shownBody();
    if (!body)
        return QStringLiteral("no cover panel");
    const QString before = shapeText();
    body->coverMode()->setCurrentIndex(argument.toInt());
    return argument.toInt() == OvCoverEffectPanelBody::CustomLayerIndex ? QStringLiteral("file mode") : shapeAfter(before);
}

// "<vertex>|<dx>|<dy>[|outside]": that vertex of the mask editor dragged by
// the pointer that far in the editor's pixels, the button let go there, or,
// with "outside", far beyond the window; after that the pointer moves over
// the editor again with no button down.
QString dragVertex(const QString &argument)
{
    const QStringList parts = argument.split(QLatin1Char('|'));
    OvCoverEffectPanelBody *body = shownBody();
    RenderArea *area = body ? body->maskEditor()->renderArea() : nullptr;
    const int vertex = parts.value(0).toInt();
    if (!area || vertex < 0 || vertex >= area->vertices().size())
        return QStringLiteral("no such vertex");
    if (!OvEffectsHostScene::bringIntoView(area))
        return QStringLiteral("the editor is not in view");
    const QPoint from = area->mapToGlobal(area->vertices().at(vertex).toPoint());
    const QPoint by(parts.value(1).toInt(), parts.value(2).toInt());
    const bool outside = parts.value(3) == QLatin1String("outside");
    const QPoint to = outside ? area->window()->geometry().bottomRight() + QPoint(200, 100) : from + by;
    const QString before = shapeText();
    QStringList steps{QStringLiteral("mousemove")};
    steps << at(from) << QStringLiteral("sleep") << QStringLiteral("0.3") << QStringLiteral("mousedown") << QStringLiteral("1");
    for (int step = 1; step <= 4; ++step)
        steps << QStringLiteral("sleep") << QStringLiteral("0.1") << QStringLiteral("mousemove")
              << at(from + (outside ? by : (to - from)) * step / 4);
    if (outside)
        steps << QStringLiteral("sleep") << QStringLiteral("0.1") << QStringLiteral("mousemove") << at(to);
    steps << QStringLiteral("sleep") << QStringLiteral("0.3") << QStringLiteral("mouseup") << QStringLiteral("1");
    if (!runPointerTool(steps))
        return QStringLiteral("xdotool failed");
    const QString dragged = shapeAfter(before);
    // With no button down, the pointer passing over the editor moves nothing
    // and is where it was sent.
    const QPoint back = area->mapToGlobal(area->rect().center());
    if (!runPointerTool({QStringLiteral("mousemove"), at(back).at(0), at(back).at(1), QStringLiteral("sleep"),
                         QStringLiteral("0.2"), QStringLiteral("mousemove"), QString::number(back.x() + 15),
                         QString::number(back.y() + 10)}))
        return QStringLiteral("xdotool failed");
    turnHostEventsFor(800);
    const bool free = QCursor::pos() == back + QPoint(15, 10) && !QWidget::mouseGrabber();
    return QStringLiteral("%1 pointer=%2 after=%3").arg(dragged, free ? QStringLiteral("free") : QStringLiteral("held"),
                                                        shapeText() == dragged ? QStringLiteral("same") : shapeText());
}

// The reverse button of the shown cover panel clicked with the pointer.
QString reverse()
{
    OvCoverEffectPanelBody *body = shownBody();
    if (!body || !OvEffectsHostScene::bringIntoView(body->reverseButton()))
        return QStringLiteral("no reverse button in view");
    const QPoint point = body->reverseButton()->mapToGlobal(body->reverseButton()->rect().center());
    const QString before = shapeText();
    if (!runPointerTool({QStringLiteral("mousemove"), at(point).at(0), at(point).at(1), QStringLiteral("sleep"),
                         QStringLiteral("0.3"), QStringLiteral("click"), QStringLiteral("1")}))
        return QStringLiteral("xdotool failed");
    return shapeAfter(before);
}

// "<path>": in file mode, the mask editor's choose button clicked with the
// pointer and the path typed into the file chooser, as an operator picks a
// mask picture; the shape once the record took it.
QString chooseMaskFile(const QString &path)
{
    OvCoverEffectPanelBody *body = shownBody();
    QAbstractButton *button = body ? body->maskEditor()->form().button_selectMaskFile : nullptr;
    if (!button || !OvEffectsHostScene::bringIntoView(button))
        return QStringLiteral("no choose button in view");
    const QString before = shapeText();
    bool typed = false;
    int returns = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *chooser = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!chooser || !chooser->windowHandle() || !chooser->windowHandle()->isExposed()
            || QApplication::activeWindow() != chooser)
            return;
        if (!typed) {
            typed = true;
            runPointerTool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("10"), path});
            turnHostEventsFor(300);
        }
        // The name field's completer may take the first Return.
        if (returns < 4) {
            ++returns;
            runPointerTool({QStringLiteral("key"), QStringLiteral("Return")});
            turnHostEventsFor(400);
        }
    });
    poll.start(200);
    const QPoint point = button->mapToGlobal(button->rect().center());
    if (!runPointerTool({QStringLiteral("mousemove"), at(point).at(0), at(point).at(1), QStringLiteral("sleep"),
                         QStringLiteral("0.3"), QStringLiteral("click"), QStringLiteral("1")}))
        return QStringLiteral("xdotool failed");
    const QString shape = shapeAfter(before);
    poll.stop();
    return QStringLiteral("%1 typed=%2 returns=%3").arg(shape).arg(typed ? 1 : 0).arg(returns);
}

} // namespace CoverScene

QString OvCoverHostScene::run(const QString &command, const QString &argument, bool *known)
{
    *known = true;
    if (command == QLatin1String("coverMode"))
        return CoverScene::mode(argument);
    if (command == QLatin1String("dragCoverVertex"))
        return CoverScene::dragVertex(argument);
    if (command == QLatin1String("clickCoverReverse"))
        return CoverScene::reverse();
    if (command == QLatin1String("coverMaskFile"))
        return CoverScene::chooseMaskFile(argument);
    if (command == QLatin1String("coverShape"))
        return CoverScene::shapeText();
    *known = false;
    return QString();
}
