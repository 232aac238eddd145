// Edit widgets bound to a render rectangle of the real player core: what
// the widgets show, how typing moves, sizes and turns the rectangle
// (rounding half to even), and the switch that turns binding on and off.
#include "RectOnCoreFixture.h"

#include "stage/OvParamField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

#include <memory>

using namespace OvPointRectGeometry;

namespace {

struct RectBindingTest : StageTest::RectOnCoreTest
{
    std::unique_ptr<QSpinBox> spin()
    {
        auto box = std::make_unique<QSpinBox>();
        box->setRange(-100000, 100000);
        return box;
    }
};

} // namespace

TEST_F(RectBindingTest, TypingAnXMovesTheWholeRectangleOrOnlyItsCorner)
{
    auto x = spin();
    int callbacks = 0;
    rect->bindParamWidget(OvRenderRectBase::TopLeftX, x.get(), [&] { ++callbacks; });
    rect->setWidgetBindEnabled(true);
    EXPECT_EQ(x->value(), 100);

    x->setValue(130);
    for (int corner = 0; corner < 4; ++corner)
        EXPECT_EQ(rect->dstRect().pt[corner].x, rectAt(130, 50, 200, 100).pt[corner].x) << corner;
    EXPECT_EQ(x->value(), 130);
    EXPECT_GE(callbacks, 2);

    rect->setSpecialEdit(true);
    x->setValue(150);
    EXPECT_EQ(rect->dstRect().pt[TopLeft].x, 150);
    EXPECT_EQ(rect->dstRect().pt[BottomLeft].x, 130);
    EXPECT_EQ(rect->dstRect().pt[TopRight].x, 330);
}

// A painted field's value binds as a spin box does: it shows the
// rectangle's X, a new value moves the rectangle, and a rectangle moved on
// the canvas writes the field quietly.
TEST_F(RectBindingTest, APaintedFieldsValueBindsAsASpinBox)
{
    OvParamField x;
    x.setRange(-100000, 100000);
    int edits = 0;
    QObject::connect(&x, &OvParamField::valueChanged, [&edits] { ++edits; });
    rect->bindParamWidget(OvRenderRectBase::TopLeftX, &x, {});
    rect->setWidgetBindEnabled(true);
    EXPECT_EQ(x.value(), 100);
    EXPECT_EQ(edits, 0) << "written quietly";

    x.setValue(130);
    for (int corner = 0; corner < 4; ++corner)
        EXPECT_EQ(rect->dstRect().pt[corner].x, rectAt(130, 50, 200, 100).pt[corner].x) << corner;
    translate(rect->dstRect(), 10, 0);
    rect->updateBindedWidget(OvRenderRectBase::TopLeftX);
    EXPECT_EQ(x.value(), 140);
    EXPECT_EQ(edits, 1);
}

TEST_F(RectBindingTest, WidthsRoundHalfToEven)
{
    QDoubleSpinBox width;
    width.setRange(0, 10000);
    width.setDecimals(1);
    rect->bindParamWidget(OvRenderRectBase::Width, &width, {});
    rect->setWidgetBindEnabled(true);
    EXPECT_EQ(width.value(), 200);
    const std::pair<double, int> cases[] = {{12.5, 12}, {13.5, 14}, {12.4, 12}, {99.6, 100}};
    for (const auto &c : cases) {
        width.setValue(c.first);
        float w = 0, h = 0;
        sideLengths(rect->dstRect(), w, h);
        EXPECT_FLOAT_EQ(w, float(c.second)) << c.first;
        EXPECT_FLOAT_EQ(h, 100) << c.first;
        EXPECT_EQ(width.value(), c.second) << c.first;
    }
}

TEST_F(RectBindingTest, NothingFlowsWhileBindingIsOffAndSwitchingOnFillsEveryWidget)
{
    auto x = spin();
    auto y = spin();
    QLineEdit height;
    QCheckBox free;
    rect->bindParamWidget(OvRenderRectBase::TopLeftX, x.get(), {});
    rect->bindParamWidget(OvRenderRectBase::TopLeftY, y.get(), {});
    rect->bindParamWidget(OvRenderRectBase::Height, &height, {});
    rect->bindParamWidget(OvRenderRectBase::SpecialEdit, &free, {});
    x->setValue(500);
    EXPECT_EQ(rect->dstRect().pt[TopLeft].x, 100);
    rect->resetSize(300, 120);
    EXPECT_TRUE(height.text().isEmpty());

    rect->setWidgetBindEnabled(true);
    EXPECT_EQ(x->value(), int(rect->dstRect().pt[TopLeft].x));
    EXPECT_EQ(y->value(), int(rect->dstRect().pt[TopLeft].y));
    float w = 0, h = 0;
    sideLengths(rect->dstRect(), w, h);
    EXPECT_NEAR(h, 120, 1e-3);
    EXPECT_EQ(height.text(), QString::number(int(h)));
    EXPECT_FALSE(free.isChecked());

    height.setText(QStringLiteral("80"));
    emit height.textEdited(height.text());
    sideLengths(rect->dstRect(), w, h);
    EXPECT_EQ(h, 80);
    free.setChecked(true);
    EXPECT_TRUE(rect->isSpecialEdit());

    rect->resetBindedWidget();
    EXPECT_EQ(x->value(), 0);
    EXPECT_TRUE(height.text().isEmpty());
    x->setValue(700);
    EXPECT_NE(rect->dstRect().pt[TopLeft].x, 700);
}

TEST_F(RectBindingTest, OtherWidgetsAndGoneWidgetsBindNothing)
{
    QComboBox combo;
    OvRenderRectBase::ParamValueBinder &binder = rect->bindParamWidget(OvRenderRectBase::Angle, &combo, {});
    EXPECT_FALSE(binder.updateWidget);
    EXPECT_FALSE(rect->bindParamWidget(OvRenderRectBase::Angle, nullptr, {}).widgetValue);

    rect->setWidgetBindEnabled(true);
    auto angle = spin();
    OvRenderRectBase::ParamValueBinder &first = rect->bindParamWidget(OvRenderRectBase::Angle, angle.get(), {});
    EXPECT_EQ(&rect->bindParamWidget(OvRenderRectBase::Angle, angle.get(), [] {}), &first);
    angle->setValue(30);
    EXPECT_EQ(rect->angle(), 30);
    EXPECT_EQ(rect->bindedValue(OvRenderRectBase::Angle).toInt(), 30);
    angle.reset();
    rect->update(true);
    EXPECT_FALSE(rect->bindedValue(OvRenderRectBase::RenderParamType(1)).isValid());
}

// Two rectangles bound to the same two fields of one kind, as an editor's
// screens share its panel: a field edited while a rectangle is off leaves
// nothing on it, so that its own next edit takes the field that changed.
// Both ways round, since the fields are looked at in the order of their
// addresses.
TEST_F(RectBindingTest, AFieldEditedWhileOffIsNotTakenLaterForAnotherFieldsEdit)
{
    st_RenderRectInfo info;
    info.owner = &owner;
    info.dstRect = rectAt(500, 60, 100, 40);
    info.sourceWidth = 100;
    info.sourceHeight = 40;
    OvRenderRectBase *other = OvRenderRectManager::instance()->addRenderRect(info);
    ASSERT_NE(other, nullptr);
    auto first = spin();
    auto second = spin();
    for (OvRenderRectBase *bound : {rect, other})
        for (QSpinBox *box : {first.get(), second.get()})
            bound->bindParamWidget(OvRenderRectBase::TopLeftX, box, {});
    int step = 0;
    for (const auto &fields : {std::make_pair(first.get(), second.get()), std::make_pair(second.get(), first.get())}) {
        step += 10;
        other->setWidgetBindEnabled(false);
        rect->setWidgetBindEnabled(true);
        fields.first->setValue(100 + step);
        EXPECT_EQ(rect->dstRect().pt[TopLeft].x, 100 + step);
        const float otherX = other->dstRect().pt[TopLeft].x;

        rect->setWidgetBindEnabled(false);
        other->setWidgetBindEnabled(true);
        EXPECT_EQ(fields.second->value(), int(otherX));
        fields.second->setValue(600 + step);
        EXPECT_EQ(other->dstRect().pt[TopLeft].x, 600 + step) << "the edited field, not the one edited before";
        EXPECT_EQ(rect->dstRect().pt[TopLeft].x, 100 + step);
    }
    OvRenderRectManager::instance()->removeRenderRect(other);
}
