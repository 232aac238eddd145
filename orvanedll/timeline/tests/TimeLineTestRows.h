#pragma once
// A program on a shown time-line panel with its layer rows, and files and
// instructions placed on its layers as the program model places them. The
// ruler shows 10 ms per pixel from time 0, so a time t lies at x = t / 10 of
// a row's time area.
#include "TimeLineTestStage.h"

#include "timeline/OvTimeCellItem.h"
#include "timeline/OvTimeControlItem.h"
#include "timeline/OvTimeFileItem.h"
#include "timeline/OvTimeLayerItem.h"
#include "timeline/OvTimeLine.h"
#include "timeline/OvTimeLineControl.h"
#include "timeline/OvTimeLineFile.h"
#include "timeline/OvTimeLineLayer.h"

#include "commands/ControlAdd.h"
#include "programs/OvControlItem.h"
#include "programs/OvProgramFileItem.h"

#include "command/OvCommandManager.h"

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>

namespace TimeLineTest {

class Rows
{
public:
    explicit Rows(int layers = 3, qint64 duration = 60000, const QString &name = QStringLiteral("p"))
    {
        program = stage.open(name, layers, 0, duration);
        showRow();
    }
    // The program made by the caller on the caller's stage.
    Rows(std::unique_ptr<OvStageItem> given, std::unique_ptr<OvProgramItem> made) : stage(std::move(given))
    {
        program = stage.adopt(std::move(made));
        showRow();
    }

    void showRow()
    {
        stage.panel->show();
        row = stage.node(program)->row();
        row->timeLine()->setSpacing(10);
        row->timeLine()->setCurrentTime(0);
        settle();
    }

    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    OvTimeLineLayer *layerNode(int index) const
    {
        return stage.node(program)->layerNode(program->getLayer(index));
    }
    OvTimeLayerItem *layerRow(int index) const { return layerNode(index)->row(); }

    // A file of the length placed on the layer at the offset.
    OvTimeFileItem *place(int layer, const QString &name, int offset, int length, const QString &media = {},
                          const QString &guid = {})
    {
        st_ProgramFileInfoStru record;
        record.guid = guid.isEmpty() ? createGuid() : guid;
        record.name = name;
        record.offsettime = offset;
        record.playtime = length;
        record.resourceid = media;
        auto file = std::make_shared<OvProgramFileItem>(record);
        program->getLayer(layer)->addFile(file);
        OvMsgEngine::instance()->sendMessage(file.get(), OvTimeLineLayer::MsgFileAdded, file.get(), false);
        OvTimeLineFile *node = layerNode(layer)->fileNode(file.get());
        return node ? node->cell() : nullptr;
    }

    OvTimeControlItem *instruct(int layer, int kind, int time)
    {
        auto add = std::make_shared<CmdImpl::Control::Add>(program->getLayer(layer), kind, time);
        OvCMD::executeCommand(add);
        auto *control = OvSafeObject::castGet<OvControlItem>(add->controlGuid());
        OvTimeLineControl *node = control ? layerNode(layer)->controlNode(control) : nullptr;
        return node ? node->cell() : nullptr;
    }

    // A mouse event on a layer row's time area at (x, y), y from the middle
    // when negative.
    void mouse(OvTimeLayerItem *layer, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers mods = Qt::NoModifier) const
    {
        QWidget *area = layer->timeArea();
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, at, area->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button,
                          type == QEvent::MouseMove ? heldButtons : held, mods);
        if (type == QEvent::MouseButtonPress)
            heldButtons = button;
        else if (type == QEvent::MouseButtonRelease)
            heldButtons = Qt::NoButton;
        QApplication::sendEvent(area, &event);
    }
    void press(OvTimeLayerItem *layer, QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier,
               Qt::MouseButton button = Qt::LeftButton) const
    {
        mouse(layer, QEvent::MouseMove, at, Qt::NoButton, mods);
        mouse(layer, QEvent::MouseButtonPress, at, button, mods);
    }
    void moveTo(OvTimeLayerItem *layer, QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier) const
    {
        mouse(layer, QEvent::MouseMove, at, Qt::NoButton, mods);
    }
    void release(OvTimeLayerItem *layer, QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier,
                 Qt::MouseButton button = Qt::LeftButton) const
    {
        mouse(layer, QEvent::MouseButtonRelease, at, button, mods);
    }
    void click(OvTimeLayerItem *layer, QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier) const
    {
        press(layer, at, mods);
        release(layer, at, mods);
    }
    // A point of another layer row's time area in this row's coordinates.
    static QPoint onRow(OvTimeLayerItem *from, OvTimeLayerItem *to, QPoint at)
    {
        return from->timeArea()->mapFromGlobal(to->timeArea()->mapToGlobal(at));
    }
    int middle(OvTimeLayerItem *layer) const { return layer->timeArea()->height() / 2; }

    Stage stage;
    OvProgramItem *program = nullptr;
    OvTimeProgramWidget *row = nullptr;
    mutable Qt::MouseButtons heldButtons = Qt::NoButton;
};

} // namespace TimeLineTest
