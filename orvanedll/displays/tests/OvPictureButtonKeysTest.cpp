// The editor's painted buttons from the keyboard: Tab and Shift+Tab reach
// each where its push button stood in the form's tab order, Space clicks
// it and the editor acts, Enter clicks it inside a dialog, buttons of a
// disabled row are passed over, and the focus frame shows only while the
// keyboard holds the focus; assistive tools see and press each button.
#include "MonitorEditFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QPainter>
#include <QSpinBox>

#undef KeyPress
#undef None

using namespace MonitorTest;

namespace {

// The tab stop the keyboard is on: a painted button by its name, else the
// focused widget's name.
QString focusName()
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return QStringLiteral("<none>");
    if (auto *frame = qobject_cast<OvUILIB::OvPictureButtonFrame *>(focus))
        return frame->focusedButton();
    return focus->objectName();
}

std::string joined(const QStringList &names)
{
    return names.join(QLatin1Char(' ')).toStdString();
}

void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
}

// Stretches of the form's tab order around the painted buttons, as the form
// had them when each button was a push button. The list headers' pictures
// were flat push buttons too, doing nothing; they are pictures now and no
// longer tab stops, so the stop before the move buttons is the output list.
struct OrderCase
{
    const char *label;
    QStringList order;
};

const OrderCase orderCases[] = {
    {"screen header", {"listWidget_monitor", "btnMoveDown", "btnMoveUp", "listWidget_screen"}},
    {"angle row", {"spin_right_angle", "pBtnResetAngle", "spin_right_x"}},
    {"size row", {"spin_right_h", "pBtnResize", "pBtnRestoreFromLeft", "btnScreenLink"}},
    {"canvas tools",
     {"btnScreenLink", "btnSplit1x1", "btnSplit1x2", "btnSplit1x3", "btnBackToOrigin", "btnScaleAdd", "btnScaleSub",
      "btnShowPrograms", "btnBackToOrigin"}},
};

struct PictureButtonKeysTest : MonitorEditTest
{
    // An editor on three screens, C current, shown and active.
    void openActive()
    {
        for (const char *name : {"A", "B", "C"})
            addScreen(QLatin1String(name), rect(0, 0, 100, 100));
        open();
        editor->selectRecord(recordNamed(QStringLiteral("C")));
        activate();
    }
    void activate()
    {
        editor->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get(), 20000));
    }
    OvUILIB::OvPictureButtonFrame *frameWithButton(const QString &name) const
    {
        for (OvUILIB::OvPictureButtonFrame *frame : editor->findChildren<OvUILIB::OvPictureButtonFrame *>())
            if (frame->hasButton(name))
                return frame;
        return nullptr;
    }
    // From `start` (a widget or a painted button), the tab stops `steps` presses of the key reach.
    QStringList walk(const QString &start, int steps, bool forward)
    {
        if (QWidget *first = widgetNamed(start))
            first->setFocus(Qt::OtherFocusReason);
        else if (OvUILIB::OvPictureButtonFrame *frame = frameWithButton(start))
            frame->focusButton(start, Qt::OtherFocusReason);
        else
            return {QStringLiteral("no ") + start};
        QStringList seen{focusName()};
        for (int i = 0; i < steps; ++i) {
            press(forward ? Qt::Key_Tab : Qt::Key_Backtab);
            seen << focusName();
        }
        return seen;
    }
};

} // namespace

TEST_F(PictureButtonKeysTest, TabAndShiftTabWalkThePaintedButtonsInTheFormsOrder)
{
    openActive();
    for (const OrderCase &c : orderCases) {
        SCOPED_TRACE(c.label);
        const int steps = c.order.size() - 1;
        EXPECT_EQ(joined(walk(c.order.first(), steps, true)), joined(c.order));
        QStringList back = c.order;
        std::reverse(back.begin(), back.end());
        EXPECT_EQ(joined(walk(back.first(), steps, false)), joined(back));
    }
}

TEST_F(PictureButtonKeysTest, SpaceClicksTheFocusedButton)
{
    openActive();
    QListWidget *rows = editor->form().listWidget_screen;
    ASSERT_EQ(rowNames(rows), (QStringList{"C", "B", "A"}));
    walk(QStringLiteral("listWidget_monitor"), 1, true);
    ASSERT_EQ(focusName(), QStringLiteral("btnMoveDown"));
    OvUILIB::OvPictureButtonFrame *header = editor->form().frame_screen;
    QTest::keyPress(header, Qt::Key_Space);
    EXPECT_EQ(rowNames(rows), (QStringList{"C", "B", "A"})) << "a push button clicks on release";
    QTest::keyRelease(header, Qt::Key_Space);
    EXPECT_EQ(rowNames(rows), (QStringList{"B", "C", "A"}));
    EXPECT_EQ(canvasNames(editor->layoutCanvas()), (QStringList{"A", "C", "B"}));
    press(Qt::Key_Tab);
    press(Qt::Key_Space);
    EXPECT_EQ(rowNames(rows), (QStringList{"C", "B", "A"}));

    // A press let up with Escape, or that loses the focus before its
    // release, clicks nothing.
    walk(QStringLiteral("listWidget_monitor"), 1, true);
    QTest::keyPress(header, Qt::Key_Space);
    press(Qt::Key_Escape);
    QTest::keyRelease(header, Qt::Key_Space);
    EXPECT_EQ(rowNames(rows), (QStringList{"C", "B", "A"}));

    walk(QStringLiteral("listWidget_monitor"), 1, true);
    QTest::keyPress(header, Qt::Key_Space);
    editor->form().listWidget_screen->setFocus(Qt::OtherFocusReason);
    QTest::keyRelease(editor->form().listWidget_screen, Qt::Key_Space);
    EXPECT_EQ(rowNames(rows), (QStringList{"C", "B", "A"}));

    OvRenderRectBase *layoutRect = recordNamed(QStringLiteral("C"))->layoutRect;
    editor->form().fieldEditor(QStringLiteral("spin_right_angle"))->setValue(30);
    ASSERT_NEAR(layoutRect->angle(), 30, 0.5);
    walk(QStringLiteral("spin_right_angle"), 1, true);
    ASSERT_EQ(focusName(), QStringLiteral("pBtnResetAngle"));
    press(Qt::Key_Space);
    EXPECT_NEAR(layoutRect->angle(), 0, 0.01);
}

TEST_F(PictureButtonKeysTest, ButtonsOfADisabledRowAreNoTabStops)
{
    // Without a screen the layout panel is disabled.
    addOutput(QStringLiteral("O1"), rect(0, 0, 1920, 1080));
    open();
    activate();
    QWidget *panel = editor->form().frame_rightPanel;
    ASSERT_FALSE(panel->isEnabled());
    walk(QStringLiteral("listWidget_screen"), 0, true);
    const QWidget *start = QApplication::focusWidget();
    QStringList seen;
    for (int i = 0; i < 300; ++i) {
        press(Qt::Key_Tab);
        if (QApplication::focusWidget() == start)
            break;
        seen << focusName();
    }
    EXPECT_EQ(QApplication::focusWidget(), start) << "Tab comes round";
    EXPECT_TRUE(seen.contains(QStringLiteral("btnMoveDown")));
    for (const char *name : {"pBtnResetAngle", "pBtnResize", "pBtnRestoreFromLeft", "btnAddScreen", "btnAddMonitor"})
        EXPECT_FALSE(seen.contains(QLatin1String(name))) << name;
}

TEST_F(PictureButtonKeysTest, TheAddButtonsStayOutOfTheTabOrder)
{
    openActive();
    EXPECT_EQ(editor->form().frame_monitor->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(walk(QStringLiteral("listWidget_monitor"), 3, true),
              (QStringList{"listWidget_monitor", "btnMoveDown", "btnMoveUp", "listWidget_screen"}));
}

TEST_F(PictureButtonKeysTest, TheFocusFrameShowsOnlyForTheKeyboard)
{
    openActive();
    OvUILIB::OvPictureButtonFrame *row = editor->form().frame_rotate;
    const QImage unfocused = row->grab().toImage();
    walk(QStringLiteral("spin_right_angle"), 1, true);
    ASSERT_EQ(focusName(), QStringLiteral("pBtnResetAngle"));
    const QImage focused = row->grab().toImage();
    // The frame is drawn about the button, and nothing else changes.
    const QRect around = row->buttonRect(QStringLiteral("pBtnResetAngle")).adjusted(-2, -2, 2, 2);
    EXPECT_NE(focused.copy(around), unfocused.copy(around));
    QImage outside = focused;
    QImage outsideBefore = unfocused;
    for (QImage *image : {&outside, &outsideBefore}) {
        QPainter blank(image);
        blank.fillRect(around, Qt::black);
    }
    EXPECT_EQ(outside, outsideBefore);
    // The row's box taking the focus back, or the row taking it from the
    // program rather than the keyboard, shows no frame.
    editor->form().fieldEditor(QStringLiteral("spin_right_angle"))->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(row->grab().toImage().copy(around), unfocused.copy(around));
    row->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(row->focusedButton(), QStringLiteral("pBtnResetAngle"));
    EXPECT_EQ(row->grab().toImage(), unfocused);
}

// Enter clicks a painted button as it does a push button: in a dialog, where
// push buttons are default buttons, and nowhere else.
TEST(PictureButtonFrameKeys, EnterClicksOnlyInADialog)
{
    for (const bool inDialog : {true, false}) {
        SCOPED_TRACE(inDialog ? "dialog" : "plain window");
        std::unique_ptr<QWidget> window(inDialog ? new QDialog : new QWidget);
        auto *before = new QSpinBox(window.get());
        auto *frame = new OvUILIB::OvPictureButtonFrame(window.get(), QStringLiteral("row"));
        auto *row = new QHBoxLayout(frame);
        row->addItem(frame->addButton(QStringLiteral("one"), QSize(14, 14)));
        row->addItem(frame->addButton(QStringLiteral("two"), QSize(14, 14)));
        auto *column = new QVBoxLayout(window.get());
        column->addWidget(before);
        column->addWidget(frame);
        QStringList clicks;
        QObject::connect(frame, &OvUILIB::OvPictureButtonFrame::clicked, [&clicks](const QString &name) { clicks << name; });
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), 20000));
        before->setFocus(Qt::OtherFocusReason);
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);
        ASSERT_EQ(frame->focusedButton(), QStringLiteral("two"));
        press(Qt::Key_Return);
        press(Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(clicks, inDialog ? (QStringList{"two", "two"}) : QStringList());
        frame->setEnabled(false);
        EXPECT_FALSE(frame->hasFocus()) << "a disabled frame gives up the focus";
    }
}

// Assistive tools see each painted button as a push button named by its tool
// tip and press it as a click does.
TEST_F(PictureButtonKeysTest, EachPaintedButtonIsAnAccessiblePushButton)
{
    openActive();
    const Ui::OvMonitorEditWidget &ui = editor->form();
    QAccessibleInterface *size = QAccessible::queryAccessibleInterface(ui.frame_size);
    ASSERT_TRUE(size);
    QStringList names;
    QAccessibleInterface *fromLeft = nullptr;
    for (int i = 0; i < size->childCount(); ++i) {
        QAccessibleInterface *child = size->child(i);
        ASSERT_TRUE(child);
        EXPECT_EQ(size->indexOfChild(child), i);
        if (child->role() != QAccessible::PushButton)
            continue;
        EXPECT_EQ(child->parent(), size);
        names << child->text(QAccessible::Name);
        if (child->text(QAccessible::Name) == QStringLiteral("按左边重置"))
            fromLeft = child;
    }
    EXPECT_EQ(names.size(), 2);
    ASSERT_TRUE(fromLeft);
    const QRect place = ui.frame_size->buttonRect(QStringLiteral("pBtnRestoreFromLeft"));
    EXPECT_EQ(fromLeft->rect(), QRect(ui.frame_size->mapToGlobal(place.topLeft()), place.size()));
    EXPECT_EQ(size->childAt(fromLeft->rect().center().x(), fromLeft->rect().center().y()), fromLeft);
    EXPECT_TRUE(fromLeft->state().focusable);
    EXPECT_FALSE(fromLeft->state().disabled);

    OvRenderRectBase *layoutRect = recordNamed(QStringLiteral("C"))->layoutRect;
    ui.fieldEditor(QStringLiteral("spin_right_angle"))->setValue(30);
    ASSERT_NEAR(layoutRect->angle(), 30, 0.5);
    QAccessibleActionInterface *actions = fromLeft->actionInterface();
    ASSERT_TRUE(actions);
    EXPECT_EQ(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_NEAR(layoutRect->angle(), 0, 0.01);

    QAccessibleInterface *header = QAccessible::queryAccessibleInterface(ui.frame_screen);
    ASSERT_TRUE(header);
    int buttons = 0, focusable = 0;
    for (int i = 0; i < header->childCount(); ++i)
        if (QAccessibleInterface *child = header->child(i); child && child->role() == QAccessible::PushButton) {
            ++buttons;
            focusable += child->state().focusable ? 1 : 0;
        }
    EXPECT_EQ(buttons, 3);
    EXPECT_EQ(focusable, 2) << "the add button is no tab stop";

    walk(QStringLiteral("spin_right_h"), 2, true);
    ASSERT_EQ(focusName(), QStringLiteral("pBtnRestoreFromLeft"));
    EXPECT_EQ(size->focusChild(), fromLeft);
    EXPECT_TRUE(fromLeft->state().focused);
}

// The canvases' tool columns are painted too: the two switches among them
// flip on a mouse click, on Space and on an assistive tool's toggle, and
// show their state; each tool is an accessible push button named by its tip.
TEST_F(PictureButtonKeysTest, TheCanvasToolSwitchesToggleFromTheMouseTheKeyboardAndAssistiveTools)
{
    // Both switches are process-wide; a failed check must not leave them on.
    struct Restore
    {
        ~Restore() { OvMonitorEditWidget::s_linkedEdit = OvMonitorEditWidget::s_showPrograms = false; }
    } restore;
    openActive();
    OvUILIB::OvPictureButtonFrame *mapTools = editor->mapCanvas()->toolColumn();
    OvUILIB::OvPictureButtonFrame *layoutTools = editor->layoutCanvas()->toolColumn();
    const QString link = QStringLiteral("btnScreenLink");
    const QString programs = QStringLiteral("btnShowPrograms");
    ASSERT_TRUE(mapTools && layoutTools);
    ASSERT_FALSE(OvMonitorEditWidget::s_linkedEdit);
    // The pointer gone, the tool shows only its state.
    const auto look = [mapTools, &link] {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(mapTools, &leave);
        return mapTools->grab(mapTools->buttonRect(link)).toImage();
    };
    const QImage up = look();

    QTest::mouseClick(mapTools, Qt::LeftButton, Qt::NoModifier, mapTools->buttonRect(link).center());
    EXPECT_TRUE(OvMonitorEditWidget::s_linkedEdit);
    EXPECT_TRUE(mapTools->isButtonChecked(link));
    EXPECT_NE(look(), up) << "painted from its checked strip";

    walk(QStringLiteral("btnSplit1x3"), 4, true);
    ASSERT_EQ(focusName(), programs);
    press(Qt::Key_Space);
    EXPECT_TRUE(OvMonitorEditWidget::s_showPrograms);
    EXPECT_TRUE(layoutTools->isButtonChecked(programs));

    QAccessibleInterface *column = QAccessible::queryAccessibleInterface(mapTools);
    ASSERT_TRUE(column);
    QStringList tips;
    QAccessibleInterface *linkFace = nullptr;
    for (int i = 0; i < column->childCount(); ++i) {
        QAccessibleInterface *child = column->child(i);
        ASSERT_TRUE(child && child->role() == QAccessible::PushButton);
        tips << child->text(QAccessible::Name);
        if (i == 0)
            linkFace = child;
    }
    EXPECT_EQ(tips, (QStringList{"屏幕联动", "1:1分屏", "1:2分屏", "1:3分屏", "回到画布原点[Ctrl+R]", "画布比例放大[Ctrl++]",
                                 "画布比例缩小[Ctrl+-]"}));
    ASSERT_TRUE(linkFace);
    EXPECT_TRUE(linkFace->state().checkable);
    EXPECT_TRUE(linkFace->state().checked);
    QAccessibleActionInterface *actions = linkFace->actionInterface();
    ASSERT_TRUE(actions);
    EXPECT_EQ(actions->actionNames(), QStringList{QAccessibleActionInterface::toggleAction()});
    actions->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(OvMonitorEditWidget::s_linkedEdit);
    EXPECT_FALSE(linkFace->state().checked);
    EXPECT_EQ(look(), up);
    editor.reset();
}
