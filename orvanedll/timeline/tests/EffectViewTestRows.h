#pragma once
// A placed file on a shown time line with its key-frame view in the
// program row's effect area, and the mouse on the view's rows. The ruler
// shows 10 ms per pixel from 0 (TimeLineTestRows.h), so absolute time t
// lies at x = t / 10 of a row's time area.
#include "TimeLineTestRows.h"

#include "timeline/OvEffectArrayPane.h"
#include "timeline/OvEffectItem.h"
#include "timeline/OvEffectPane.h"
#include "timeline/OvTimeEffect.h"
#include "timeline/OvTimeEffectView.h"
#include "timeline/OvTimeEffecttSetDlg.h"

#include "dialogs/OvFrameDialog.h"
#include "ovconfig/OvConfiger.h"
#include "widgets/OvToolButton.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace EffectViewTest {

class Rows
{
public:
    explicit Rows(int offset = 1000, int length = 10000, const QString &guid = {}) : rows(1)
    {
        OvConfiger::instance()->setConfigValue(QStringLiteral("TimeLineFollow"), true);
        rows.stage.panel->resize(1600, 1000);
        cell = rows.place(0, QStringLiteral("clip"), offset, length, {}, guid);
        effects = cell->node()->file()->timeEffect();
        view = qobject_cast<OvTimeEffectView *>(cell->node()->effectView());
        rows.row->selectCell(cell, false);
        rows.row->on_expand_clicked();
        settle();
    }
    ~Rows() { OvConfiger::instance()->removeConfigValue(QStringLiteral("TimeLineFollow")); }

    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }

    OvEffectItem *switchOn(int kind)
    {
        effects->addEffect(kind, true);
        settle();
        return effects->effectItem(kind);
    }
    OvEffectPane *pane(int kind, int line = 0) const { return view->paneOf(kind, line); }
    OvEffectLine &line(int kind, int index = 0) const { return *effects->effectItem(kind)->line(index); }
    // A key point at the time from the file's start with the value.
    OvEffectLine::Position key(int kind, int index, int relative, double value) const
    {
        OvEffectLine &l = line(kind, index);
        const OvEffectLine::Position point = l.insertPointAt(fileStart() + relative);
        l.setPointTimeValue(point, relative, value);
        return point;
    }
    int fileStart() const { return view->fileStart(); }
    OvTimeLine *ruler() const { return rows.row->timeLine(); }

    // Mouse events on a row's time area, as the display sends them.
    static void mouse(QWidget *area, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        const bool moving = type == QEvent::MouseMove;
        static Qt::MouseButtons held;
        if (type == QEvent::MouseButtonPress)
            held = button;
        QMouseEvent event(type, at, area->mapToGlobal(at), moving ? Qt::NoButton : button,
                          type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : held, Qt::NoModifier);
        if (type == QEvent::MouseButtonRelease)
            held = Qt::NoButton;
        QApplication::sendEvent(area, &event);
    }
    static void drag(QWidget *area, QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton)
    {
        mouse(area, QEvent::MouseMove, from);
        mouse(area, QEvent::MouseButtonPress, from, button);
        const QPoint step = (to - from) / 4;
        for (int i = 1; i < 4; ++i)
            mouse(area, QEvent::MouseMove, from + step * i);
        mouse(area, QEvent::MouseMove, to);
        mouse(area, QEvent::MouseButtonRelease, to, button);
    }
    static void key(QWidget *target, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(target, &press);
    }

    TimeLineTest::Rows rows;
    OvTimeFileItem *cell = nullptr;
    OvTimeEffect *effects = nullptr;
    OvTimeEffectView *view = nullptr;
};

// A transparency line keyed 0 at 1 s and 100 at 3 s of a file at 1 s:
// the points stand at x = 200 and 400, y = 45 and 5 of a 50 px row.
struct KeyedTransparency : Rows
{
    KeyedTransparency()
    {
        switchOn(6);
        a = key(6, 0, 1000, 0);
        b = key(6, 0, 3000, 100);
        p = pane(6);
        area = p->timeArea();
    }
    OvEffectLine::Position a, b;
    OvEffectPane *p = nullptr;
    QWidget *area = nullptr;
};

// Runs the closure on the body of the next modal framed dialog, then
// presses the button (none: the closure ends the dialog itself).
// The dialog is waited for (a row may open it only once its gesture is
// over); a modal window of another kind is closed.
template <class Body>
void onNextDialog(const std::function<void(Body *, OvFrameDialog *)> &act,
                  std::optional<OvFrameDialog::StandardButton> press = std::nullopt)
{
    auto *poll = new QTimer();
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, act, press, tries] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal && ++*tries < 300)
            return;
        poll->stop();
        poll->deleteLater();
        auto *frame = modal ? modal->findChild<OvFrameDialog *>() : nullptr;
        Body *body = modal ? modal->findChild<Body *>() : nullptr;
        if (!frame || !body) {
            if (modal)
                modal->close();
            return;
        }
        act(body, frame);
        if (press)
            frame->button(*press)->click();
    });
    poll->start(5);
}

// The kind's settings dialog opened with the pointer at the time from the
// file's start, its second line's field set to the value and Ok pressed.
inline void setSecondLineInSettings(Rows &rows, int kind, int relative, double value)
{
    rows.ruler()->setPointTime(rows.fileStart() + relative);
    onNextDialog<OvTimeEffecttSetDlg>(
        [value](OvTimeEffecttSetDlg *body, OvFrameDialog *) {
            body->fields().at(1)->setValue(value);
            emit body->fields().at(1)->editingFinished();
        },
        OvFrameDialog::Ok);
    rows.view->arrayPaneOf(kind)->openSettings();
}

// Acts on the next popup menu once it shows, then closes it.
inline void actInNextPopup(const std::function<void(QMenu *)> &act)
{
    auto *poll = new QTimer();
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, act, tries] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu && ++*tries < 200)
            return;
        poll->stop();
        poll->deleteLater();
        if (!menu)
            return;
        act(menu);
        menu->close();
    });
    poll->start(10);
}

} // namespace EffectViewTest
