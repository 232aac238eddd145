#include "gradient/OvGradientCreator.h"

#include "widgetart/OvWidgetArt.h"
#include "widgets/OvSubColorDialog.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>

using namespace GradientCreatorspace;

namespace {
QPoint pointOf(const EventPtr &event)
{
    return std::any_cast<QPoint>(event->data);
}

const QImage &arrowPicture()
{
    static const QImage picture = [] {
        OvWidgetArt::ensureLoaded();
        return QImage(QStringLiteral(":/subtitledialog/Resources/subtitledialog/btn_gradientarrow_dis_nor_hot_pre.png"));
    }();
    return picture;
}

void sortByPosition(QGradientStops &stops)
{
    std::stable_sort(stops.begin(), stops.end(),
                     [](const QGradientStop &a, const QGradientStop &b) { return a.first < b.first; });
}
}

OvGradientCreator::OvGradientCreator(QWidget *parent) : QWidget(parent)
{
    qRegisterMetaType<QGradientStops>("QGradientStops");
    setFixedHeight(32);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    stopList = {QGradientStop(0.0, Qt::white), QGradientStop(1.0, Qt::black)};
    colourPicker = [](QColor &colour) {
        OvUILIB::OvSubColorDialog dialog;
        dialog.setColor(colour);
        dialog.setOptions(dialog.options() | QColorDialog::ShowAlphaChannel);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        colour = dialog.currentColor();
        return true;
    };
    buildStates();
}

void OvGradientCreator::buildStates()
{
    auto state = [] { return std::make_shared<State>(); };
    auto stay = &StateMachine::stayTarget;
    hoverIdleTarget = [=](const StatePtr &, const EventPtr &) {
        auto s = state();
        s->addTransition("MoveGradientEvent", hoverBarTarget);
        s->addTransition("MoveCursorEvent", hoverStopTarget);
        return s;
    };
    hoverBarTarget = [=](const StatePtr &, const EventPtr &) {
        auto s = state();
        s->addTransition("MoveIdleEvent", hoverIdleTarget);
        s->addTransition("MoveCursorEvent", hoverStopTarget);
        s->addTransition("MouseClickedEvent", stay, [this](const StatePtr &, const EventPtr &e) { addStopAt(pointOf(e)); });
        return s;
    };
    hoverStopTarget = [=](const StatePtr &, const EventPtr &) {
        auto s = state();
        s->addTransition("MoveIdleEvent", hoverIdleTarget);
        s->addTransition("MoveGradientEvent", hoverBarTarget);
        s->addTransition("DragMoveEvent", stay, [this](const StatePtr &, const EventPtr &e) { moveCurrentStop(pointOf(e)); });
        s->addTransition("MouseClickedEvent", stay, [this](const StatePtr &, const EventPtr &) { editCurrentColour(); });
        s->addTransition("DeleteEvent", hoverIdleTarget, [this](const StatePtr &, const EventPtr &) { deleteCurrentStop(); });
        return s;
    };
    buttonUpTarget = [=](const StatePtr &, const EventPtr &) {
        auto s = state();
        s->addTransition("MouseMoveEvent", stay, [this](const StatePtr &, const EventPtr &e) { classifyHover(pointOf(e)); });
        s->addTransition("MousePressEvent", buttonDownTarget);
        return s;
    };
    buttonDownTarget = [=](const StatePtr &, const EventPtr &) {
        auto s = state();
        s->addTransition("MouseMoveEvent", stay, [this](const StatePtr &, const EventPtr &e) {
            postEvent(Event::make<DragMoveEvent>(pointOf(e)));
        });
        s->addTransition("MouseReleaseEvent", buttonUpTarget);
        return s;
    };
    rootTarget = [=](const StatePtr &, const EventPtr &) {
        auto s = state();
        s->addRegion(hoverIdleTarget);
        s->addRegion(buttonUpTarget);
        return s;
    };
    start(rootTarget);
}

QRect OvGradientCreator::markerRect(double position) const
{
    const int w = width(), h = height();
    return QRect(int(std::trunc((w - 9) * position + 4)) - 4, h - 15, 9, 15);
}

double OvGradientCreator::positionAt(int x) const
{
    return double(x - 4) / double(width() - 9);
}

void OvGradientCreator::classifyHover(const QPoint &q)
{
    const QRect barHover = rect().adjusted(4, 0, -5, -15);
    if (barHover.contains(q))
        postEvent(Event::make<MoveGradientEvent>());
    else if (hitStop(q))
        postEvent(Event::make<MoveCursorEvent>());
    else
        postEvent(Event::make<MoveIdleEvent>());
}

bool OvGradientCreator::hitStop(const QPoint &q)
{
    if (stopList.isEmpty()) {
        currentIndex = -1;
        return false;
    }
    const double t = positionAt(q.x());
    int nearest = 0;
    for (int i = 1; i < stopList.size(); ++i)
        if (std::abs(stopList[i].first - t) < std::abs(stopList[nearest].first - t))
            nearest = i;
    if (!markerRect(stopList[nearest].first).contains(q)) {
        currentIndex = -1;
        return false;
    }
    const QGradientStop &hit = stopList[nearest];
    for (int i = 0; i < stopList.size(); ++i) {
        if (stopList[i].first == hit.first && stopList[i].second == hit.second) {
            currentIndex = i;
            break;
        }
    }
    return true;
}

QColor OvGradientCreator::colourAt(double x)
{
    sortByPosition(stopList);
    int i = 0;
    while (i < stopList.size() && stopList[i].first <= x)
        ++i;
    if (i == 0)
        return stopList.first().second;
    if (i == stopList.size())
        return stopList.last().second;
    const QGradientStop &a = stopList[i - 1];
    const QGradientStop &b = stopList[i];
    const double r = (x - a.first) / (b.first - a.first);
    auto mix = [r](int from, int to) { return int(from * (1 - r) + to * r); };
    return QColor(mix(a.second.red(), b.second.red()), mix(a.second.green(), b.second.green()),
                  mix(a.second.blue(), b.second.blue()), mix(a.second.alpha(), b.second.alpha()));
}

void OvGradientCreator::addStopAt(const QPoint &q)
{
    if (stopList.isEmpty())
        return;
    const double x = positionAt(q.x());
    const QColor colour = colourAt(x);
    stopList.append(QGradientStop(x, colour));
    emit changed(stopList);
    update();
}

void OvGradientCreator::moveCurrentStop(const QPoint &q)
{
    if (currentIndex < 0 || currentIndex >= stopList.size())
        return;
    stopList[currentIndex].first = qBound(0.0, positionAt(q.x()), 1.0);
    emit changed(stopList);
    update();
}

void OvGradientCreator::editCurrentColour()
{
    if (currentIndex < 0 || currentIndex >= stopList.size() || !colourPicker)
        return;
    QColor colour = stopList[currentIndex].second;
    if (!colourPicker(colour))
        return;
    stopList[currentIndex].second = colour;
    emit changed(stopList);
    update();
}

void OvGradientCreator::deleteCurrentStop()
{
    if (stopList.size() <= 1 || currentIndex < 0 || currentIndex >= stopList.size())
        return;
    stopList.removeAt(currentIndex);
    currentIndex = -1;
    emit changed(stopList);
    update();
}

void OvGradientCreator::mousePressEvent(QMouseEvent *event)
{
    setFocus();
    postEvent(Event::make<MousePressEvent>(event->pos()));
}

void OvGradientCreator::mouseMoveEvent(QMouseEvent *event)
{
    postEvent(Event::make<MouseMoveEvent>(event->pos()));
}

void OvGradientCreator::mouseReleaseEvent(QMouseEvent *event)
{
    postEvent(Event::make<MouseReleaseEvent>(event->pos()));
}

void OvGradientCreator::mouseDoubleClickEvent(QMouseEvent *event)
{
    postEvent(Event::make<MouseClickedEvent>(event->pos()));
}

void OvGradientCreator::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete)
        postEvent(Event::make<DeleteEvent>());
}

void OvGradientCreator::contextMenuEvent(QContextMenuEvent *event)
{
    // Taken here, so no menu of a parent opens over the editor.
    postEvent(Event::make<MenuEvent>(event->pos()));
}

void OvGradientCreator::leaveEvent(QEvent *)
{
    postEvent(Event::make<MoveIdleEvent>());
}

void OvGradientCreator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int w = width();
    QLinearGradient gradient(4, 0, w - 5, 0);
    gradient.setStops(stopList);
    painter.fillRect(QRect(4, 0, w - 9, 15), gradient);
    for (const QGradientStop &stop : stopList) {
        const QRect marker = markerRect(stop.first);
        painter.fillRect(marker.adjusted(1, 4, -1, -1), stop.second);
        painter.drawImage(marker, arrowPicture());
    }
}
