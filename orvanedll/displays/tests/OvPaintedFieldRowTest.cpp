// The editor's painted field rows: the picture of a row is the picture of
// the same row of labels and spin boxes; a field's spin box is made when
// the field is clicked, reached with Tab or asked for, with the field's
// range and value, and what is typed there reaches the field's value; Tab
// and Shift+Tab step through the fields and out of the row on both sides;
// a press's release, the wheel and the context menu reach a field's spin
// box as they reach a spin box;
// assistive tools read the texts, and read, set and focus the fields.
#include "displays/OvKeptFrameSpinBox.h"
#include "displays/OvPaintedFieldRow.h"
#include "displays/OvPaintedFieldRowAccessible.h"
#include "displays/OvStaticTextLabel.h"
#include "stage/OvParamField.h"

#include <QAccessible>
#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

namespace {

const char *const rowPanelSheet = "* { background:#3C3D41; }\n";
const char *const rowNames[8] = {"label_x", "box_x", "label_y", "box_y", "label_w", "box_w", "label_h", "box_h"};
const int rowValues[4] = {7200, -5, 0, 27904};

// A panel row's frame and layout, as the form makes them.
QHBoxLayout *frameRow(QFrame *row)
{
    row->setFrameShape(QFrame::StyledPanel);
    row->setFrameShadow(QFrame::Raised);
    row->setMinimumSize(574, 25);
    auto *layout = new QHBoxLayout(row);
    layout->setSpacing(6);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

// The row as the form built it of widgets.
QFrame *labelledRow(QWidget *parent)
{
    auto *row = new QFrame(parent);
    QHBoxLayout *layout = frameRow(row);
    auto *lead = new OvStaticTextLabel(row);
    lead->setFixedSize(80, 20);
    lead->setIndent(0);
    lead->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lead->setText(QStringLiteral("位置:"));
    layout->addWidget(lead);
    for (int i = 0; i < 4; ++i) {
        auto *letter = new OvStaticTextLabel(row);
        letter->setFixedWidth(25);
        letter->setAlignment(Qt::AlignCenter);
        letter->setText(QString(QLatin1Char("XYWH"[i])));
        auto *box = new OvKeptFrameSpinBox(row);
        box->setFixedWidth(86);
        box->setMinimumHeight(10);
        box->setMaximumHeight(20);
        box->setRange(-100, 49920);
        box->setValue(rowValues[i]);
        layout->addWidget(letter);
        layout->addWidget(box);
    }
    layout->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    return row;
}

OvPaintedFieldRow *paintingRow(QWidget *parent, OvPaintedFieldRow *lookFrom = nullptr)
{
    auto *row = new OvPaintedFieldRow(parent, QStringLiteral("row"));
    row->shareLookWith(lookFrom);
    QHBoxLayout *layout = frameRow(row);
    layout->addItem(row->addText(QStringLiteral("lead"), QSize(80, 20), Qt::AlignLeft | Qt::AlignVCenter, 0));
    row->setText(QStringLiteral("lead"), QStringLiteral("位置:"));
    for (int i = 0; i < 4; ++i) {
        layout->addItem(row->addText(QLatin1String(rowNames[2 * i]), QSize(25, 0), Qt::AlignCenter));
        row->setText(QLatin1String(rowNames[2 * i]), QString(QLatin1Char("XYWH"[i])));
        layout->addItem(row->addField(QLatin1String(rowNames[2 * i + 1]), QSize(86, 20)));
        OvParamField *field = row->field(QLatin1String(rowNames[2 * i + 1]));
        field->setRange(-100, 49920);
        field->setValue(rowValues[i]);
    }
    layout->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    return row;
}

// A panel of the form's colours holding `row`, with a line edit before and
// after it in the tab order.
struct RowPanel
{
    explicit RowPanel(bool painted)
    {
        window->setStyleSheet(QLatin1String(rowPanelSheet));
        auto *column = new QVBoxLayout(window.get());
        before = new QLineEdit(window.get());
        before->setObjectName(QStringLiteral("before"));
        column->addWidget(before);
        row = painted ? static_cast<QFrame *>(paintingRow(window.get())) : labelledRow(window.get());
        column->addWidget(row);
        after = new QLineEdit(window.get());
        after->setObjectName(QStringLiteral("after"));
        column->addWidget(after);
        window->resize(600, 100);
    }
    OvPaintedFieldRow *painted() const { return static_cast<OvPaintedFieldRow *>(row); }
    // Shown and active, for the keyboard to reach it.
    bool showActive() const
    {
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get(), 20000);
    }
    QImage picture() const { return row->grab().toImage(); }

    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QLineEdit *before = nullptr;
    QLineEdit *after = nullptr;
    QFrame *row = nullptr;
};

QString focusedName()
{
    QWidget *focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("<none>");
}

} // namespace

TEST(OvPaintedFieldRowTest, PaintsAsTheRowOfLabelsAndSpinBoxes)
{
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        RowPanel widgets(false), painted(true);
        for (RowPanel *panel : {&widgets, &painted}) {
            panel->row->setEnabled(enabled);
            panel->window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(panel->window.get(), 20000));
        }
        EXPECT_EQ(painted.picture(), widgets.picture());
        // Drawn again from the kept looks.
        EXPECT_EQ(painted.picture(), widgets.picture());
    }
}

TEST(OvPaintedFieldRowTest, RowsSharingALookBoxPaintAsARowWithItsOwn)
{
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        RowPanel panel(true);
        OvPaintedFieldRow *first = panel.painted();
        auto *second = paintingRow(panel.window.get(), first);
        auto *third = paintingRow(panel.window.get(), second);
        auto *column = static_cast<QVBoxLayout *>(panel.window->layout());
        column->addWidget(second);
        column->addWidget(third);
        for (OvPaintedFieldRow *row : {first, second, third})
            row->setFixedHeight(25);
        panel.window->resize(600, 160);
        panel.window->setEnabled(enabled);
        panel.window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.window.get(), 20000));
        EXPECT_EQ(panel.window->findChildren<QSpinBox *>().size(), 1) << "one look box for the three rows";
        ASSERT_EQ(second->size(), first->size());
        const QImage own = first->grab().toImage();
        EXPECT_EQ(second->grab().toImage(), own);
        EXPECT_EQ(third->grab().toImage(), own);

        // The rows sharing it paint on, each with a box of its own, once the
        // row whose box it was is gone.
        delete first;
        ASSERT_EQ(second->size(), own.size());
        EXPECT_EQ(second->grab().toImage(), own);
        EXPECT_EQ(third->grab().toImage(), own);
        EXPECT_EQ(panel.window->findChildren<QSpinBox *>().size(), 2);
    }
}

TEST(OvPaintedFieldRowTest, AFieldsSpinBoxIsMadeWhenAskedForWithItsRangeAndValue)
{
    RowPanel panel(true);
    OvPaintedFieldRow *row = panel.painted();
    panel.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.window.get(), 20000));
    EXPECT_EQ(row->findChildren<QSpinBox *>().size(), 1) << "only the hidden look";
    EXPECT_EQ(row->madeEditor(QStringLiteral("box_y")), nullptr);
    EXPECT_EQ(row->editor(QStringLiteral("nothing")), nullptr);
    const QImage unedited = panel.picture();

    QSpinBox *box = row->editor(QStringLiteral("box_y"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(row->editor(QStringLiteral("box_y")), box) << "made once";
    EXPECT_EQ(box->objectName(), QStringLiteral("box_y"));
    EXPECT_EQ(box->minimum(), -100);
    EXPECT_EQ(box->maximum(), 49920);
    EXPECT_EQ(box->value(), -5);
    EXPECT_EQ(box->geometry(), row->fieldRect(QStringLiteral("box_y")));
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(panel.picture(), unedited) << "the box stands where its field was painted";

    // The value follows the box, and the box the value, quietly.
    OvParamField *field = row->field(QStringLiteral("box_y"));
    int heard = 0;
    QObject::connect(field, &OvParamField::valueChanged, [&heard] { ++heard; });
    box->setValue(300);
    EXPECT_EQ(field->value(), 300);
    EXPECT_EQ(heard, 1);
    int boxHeard = 0;
    QObject::connect(box, qOverload<int>(&QSpinBox::valueChanged), [&boxHeard] { ++boxHeard; });
    field->setValue(60000);
    EXPECT_EQ(field->value(), 49920) << "clamped as the box clamps";
    EXPECT_EQ(box->value(), 49920);
    EXPECT_EQ(boxHeard, 0);
    EXPECT_EQ(heard, 2);
}

TEST(OvPaintedFieldRowTest, TabAndShiftTabStepThroughTheFieldsAndOutOfTheRow)
{
    RowPanel panel(true);
    ASSERT_TRUE(panel.showActive());
    panel.before->setFocus(Qt::OtherFocusReason);
    QStringList forward{focusedName()};
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        forward << focusedName();
    }
    EXPECT_EQ(forward.join(' ').toStdString(), "before box_x box_y box_w box_h after");
    QStringList back{focusedName()};
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        back << focusedName();
    }
    EXPECT_EQ(back.join(' ').toStdString(), "after box_h box_w box_y box_x before");

    // Shift+Tab into a row none of whose boxes is made lands on its last.
    RowPanel fresh(true);
    ASSERT_TRUE(fresh.showActive());
    fresh.after->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(fresh.after, Qt::Key_Backtab);
    EXPECT_EQ(focusedName(), QStringLiteral("box_h"));

    // Typing there edits the field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1234"));
    EXPECT_EQ(fresh.painted()->field(QStringLiteral("box_h"))->value(), 1234);
}

TEST(OvPaintedFieldRowTest, AClickOnAFieldFocusesItsNewSpinBoxAndReachesIt)
{
    RowPanel panel(true);
    OvPaintedFieldRow *row = panel.painted();
    ASSERT_TRUE(panel.showActive());
    const QRect place = row->fieldRect(QStringLiteral("box_w"));
    // On the up arrow, at the right end of the field.
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(place.right() - 4, place.top() + 4));
    QSpinBox *box = row->madeEditor(QStringLiteral("box_w"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(row->field(QStringLiteral("box_w"))->value(), 1) << "the press stepped the box up";
    EXPECT_EQ(row->madeEditor(QStringLiteral("box_x")), nullptr);
    // The release reached the box too: the arrow does not go on stepping.
    QTest::qWait(1200);
    EXPECT_EQ(row->field(QStringLiteral("box_w"))->value(), 1);

    // The wheel over another field steps it, without moving the focus.
    const QPoint over = row->fieldRect(QStringLiteral("box_h")).center();
    QWheelEvent wheel(over, row->mapToGlobal(over), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(row, &wheel);
    EXPECT_EQ(row->field(QStringLiteral("box_h"))->value(), 27903);
    EXPECT_TRUE(box->hasFocus());

    // The context menu over a field is its spin box's, which can step it.
    QStringList entries;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&entries, &closer] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions())
            entries << action->text();
        closer.stop();
        menu->close();
    });
    closer.start(20);
    const QPoint onX = row->fieldRect(QStringLiteral("box_x")).center();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, onX, row->mapToGlobal(onX));
    QCoreApplication::sendEvent(row, &menuEvent);
    EXPECT_NE(row->madeEditor(QStringLiteral("box_x")), nullptr);
    EXPECT_TRUE(entries.join(' ').contains(QStringLiteral("Step"))) << entries.join(' ').toStdString();
}

TEST(OvPaintedFieldRowTest, AssistiveToolsReadTheTextsAndReadSetAndFocusTheFields)
{
    RowPanel panel(true);
    OvPaintedFieldRow *row = panel.painted();
    ASSERT_TRUE(panel.showActive());
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(row);
    ASSERT_TRUE(face);
    QStringList texts, fields;
    QAccessibleInterface *y = nullptr;
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface *child = face->child(i);
        ASSERT_TRUE(child);
        EXPECT_EQ(face->indexOfChild(child), i);
        // The hidden box the fields are painted as is no part of the row.
        if (child->state().invisible)
            continue;
        if (child->role() == QAccessible::StaticText)
            texts << child->text(QAccessible::Name);
        if (child->role() != QAccessible::SpinBox)
            continue;
        EXPECT_EQ(child->parent(), face);
        fields << child->text(QAccessible::Name);
        if (child->text(QAccessible::Name) == QStringLiteral("Y"))
            y = child;
    }
    EXPECT_EQ(texts.join(' ').toStdString(), "位置: X Y W H");
    EXPECT_EQ(fields.join(' ').toStdString(), "位置: X Y W H")
        << "the first field is named by the lead and its letter";
    ASSERT_TRUE(y);
    const QRect place = row->fieldRect(QStringLiteral("box_y"));
    EXPECT_EQ(y->rect(), QRect(row->mapToGlobal(place.topLeft()), place.size()));
    EXPECT_EQ(face->childAt(y->rect().center().x(), y->rect().center().y()), y);
    EXPECT_FALSE(y->state().disabled);

    QAccessibleValueInterface *value = y->valueInterface();
    ASSERT_TRUE(value);
    EXPECT_EQ(value->currentValue().toInt(), -5);
    EXPECT_EQ(value->minimumValue().toInt(), -100);
    EXPECT_EQ(value->maximumValue().toInt(), 49920);
    value->setCurrentValue(77);
    EXPECT_EQ(row->field(QStringLiteral("box_y"))->value(), 77);
    EXPECT_EQ(y->text(QAccessible::Value), QStringLiteral("77"));

    // Focused, the field gets its spin box, which stands for it from then on.
    QAccessibleActionInterface *actions = y->actionInterface();
    ASSERT_TRUE(actions);
    actions->doAction(QAccessibleActionInterface::setFocusAction());
    QSpinBox *box = row->madeEditor(QStringLiteral("box_y"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(box->value(), 77);
    int spinBoxes = 0;
    for (int i = 0; i < face->childCount(); ++i)
        spinBoxes += face->child(i)->role() == QAccessible::SpinBox && face->child(i)->object() == box;
    EXPECT_EQ(spinBoxes, 1);
    EXPECT_EQ(static_cast<OvPaintedFieldRowAccessible *>(face)->partChild(QStringLiteral("box_y")), nullptr);
}

// A text sized to itself is as wide as a label sized to that text, in the
// row's font, and follows its text and the font.
TEST(OvPaintedFieldRowTest, ATextSizedToItselfTakesTheWidthOfItsText)
{
    QWidget window;
    auto *row = new OvPaintedFieldRow(&window, QStringLiteral("row"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addItem(row->addText(QStringLiteral("unit"), QSize(0, 0), Qt::AlignLeft | Qt::AlignVCenter));
    layout->addStretch();
    auto *label = new QLabel(&window);
    row->resize(300, 26);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 20000));
    for (const char *text : {" 度", "degrees", ""}) {
        SCOPED_TRACE(text);
        row->setText(QStringLiteral("unit"), QString::fromUtf8(text));
        label->setText(QString::fromUtf8(text));
        layout->activate();
        const int expected = QString::fromUtf8(text).isEmpty() ? 0 : label->sizeHint().width();
        EXPECT_EQ(row->textRect(QStringLiteral("unit")).width(), expected);
    }
    QFont larger = row->font();
    larger.setPointSize(larger.pointSize() * 2);
    row->setText(QStringLiteral("unit"), QStringLiteral("degrees"));
    row->setFont(larger);
    label->setFont(larger);
    label->setText(QStringLiteral("degrees"));
    layout->activate();
    EXPECT_EQ(row->textRect(QStringLiteral("unit")).width(), label->sizeHint().width());
}
