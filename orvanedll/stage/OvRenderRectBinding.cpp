// Edit widgets bound to one parameter of a render rectangle each.
#include "stage/OvRenderRectBase.h"

#include "stage/OvParamField.h"
#include "stage/OvPointRectGeometry.h"

#include <QAbstractButton>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

#include <cmath>

namespace {

// The corner and axis a coordinate type names; false for other types.
bool cornerOf(OvRenderRectBase::RenderParamType type, int &corner, bool &isX)
{
    using R = OvRenderRectBase;
    switch (type) {
    case R::TopLeftX: corner = OvPointRectGeometry::TopLeft; isX = true; return true;
    case R::TopLeftY: corner = OvPointRectGeometry::TopLeft; isX = false; return true;
    case R::BottomLeftX: corner = OvPointRectGeometry::BottomLeft; isX = true; return true;
    case R::BottomLeftY: corner = OvPointRectGeometry::BottomLeft; isX = false; return true;
    case R::TopRightX: corner = OvPointRectGeometry::TopRight; isX = true; return true;
    case R::TopRightY: corner = OvPointRectGeometry::TopRight; isX = false; return true;
    case R::BottomRightX: corner = OvPointRectGeometry::BottomRight; isX = true; return true;
    case R::BottomRightY: corner = OvPointRectGeometry::BottomRight; isX = false; return true;
    default: return false;
    }
}

// Connects the field's change signal for the first kind it is of; false
// (nothing connected) for any other object. `property` is the kind's value.
template <class Handler>
bool connectKind(QObject *widget, QObject *context, Handler handler, const char *&property)
{
    if (auto *field = qobject_cast<OvParamField *>(widget)) {
        property = "value";
        QObject::connect(field, &OvParamField::valueChanged, context, handler);
    } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        property = "text";
        QObject::connect(edit, &QLineEdit::textEdited, context, handler);
    } else if (auto *spin = qobject_cast<QSpinBox *>(widget)) {
        property = "value";
        QObject::connect(spin, qOverload<int>(&QSpinBox::valueChanged), context, handler);
    } else if (auto *doubleSpin = qobject_cast<QDoubleSpinBox *>(widget)) {
        property = "value";
        QObject::connect(doubleSpin, qOverload<double>(&QDoubleSpinBox::valueChanged), context, handler);
    } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        property = "checked";
        QObject::connect(button, &QAbstractButton::toggled, context, handler);
    } else {
        return false;
    }
    return true;
}

// Writes the value into the field's property with its signals blocked.
void writeQuietly(QObject *widget, const char *property, const QVariant &value)
{
    const bool blocked = widget->blockSignals(true);
    widget->setProperty(property, value);
    widget->blockSignals(blocked);
}

} // namespace

OvRenderRectBase::ParamValueBinder &OvRenderRectBase::bindParamWidget(RenderParamType type, QObject *widget,
                                                                     std::function<void()> callback)
{
    static ParamValueBinder empty;
    empty = ParamValueBinder{};
    if (!widget)
        return empty;
    if (m_bindings.contains(type) && m_bindings[type].contains(widget))
        return m_bindings[type][widget];

    const char *property = nullptr;
    // A change while binding is off belongs to another rectangle (fields
    // are shared by the rectangles of one editor): marked here, it would be
    // taken later in place of the field this rectangle's next edit changes.
    const auto onChange = [this, type, widget](auto...) {
        if (!m_widgetBindEnabled)
            return;
        auto binders = m_bindings.find(type);
        if (binders == m_bindings.end() || !binders->contains(widget))
            return;
        ParamValueBinder &binder = (*binders)[widget];
        binder.changed = true;
        const auto apply = binder.onWidgetChanged;
        apply();
    };
    if (!connectKind(widget, this, onChange, property))
        return empty;

    ParamValueBinder binder;
    binder.type = type;
    binder.callback = callback;
    binder.onWidgetChanged = [this, type, callback] {
        updateBindedValue(type);
        if (callback)
            callback();
    };
    binder.widgetValue = [widget, property] { return widget->property(property); };
    binder.updateWidget = [this, type, widget, property, callback] {
        writeQuietly(widget, property, bindedValue(type));
        if (callback)
            callback();
    };
    binder.resetWidget = [widget, property] { writeQuietly(widget, property, QVariant()); };
    ParamValueBinder &stored = m_bindings[type][widget] = binder;
    if (m_widgetBindEnabled)
        stored.updateWidget();
    connect(widget, &QObject::destroyed, this, [this, type, widget] { debindParamWidget(type, widget); });
    return stored;
}

void OvRenderRectBase::debindParamWidget(RenderParamType type, QObject *widget)
{
    auto binders = m_bindings.find(type);
    if (binders == m_bindings.end())
        return;
    binders->remove(widget);
    if (binders->isEmpty())
        m_bindings.erase(binders);
}

QVariant OvRenderRectBase::bindedValue(RenderParamType type)
{
    if (!m_info.renderItem)
        return QVariant(0);
    int corner = 0;
    bool isX = false;
    if (cornerOf(type, corner, isX))
        return QVariant(int(isX ? m_info.dstRect.pt[corner].x : m_info.dstRect.pt[corner].y));
    float width = 0, height = 0;
    switch (type) {
    case Width:
    case Height:
        OvPointRectGeometry::sideLengths(dstRect(), width, height);
        return QVariant(int(type == Width ? width : height));
    case Angle: return QVariant(int(angle()));
    case SpecialEdit: return QVariant(m_specialEdit);
    default: return QVariant();
    }
}

void OvRenderRectBase::updateBindedValue(RenderParamType type)
{
    auto binders = m_bindings.find(type);
    if (binders == m_bindings.end())
        return;
    auto edited = binders->begin();
    while (edited != binders->end() && !edited->changed)
        ++edited;
    if (edited == binders->end())
        return;
    edited->changed = false;
    // Rounds half to even, as the edit panels expect.
    const float v = std::nearbyint(edited->widgetValue().toFloat());

    int appliedCount = 0;
    for (const ParamValueBinder &binder : qAsConst(*binders)) {
        if (binder.widgetValue)
            ++appliedCount;
    }
    for (int i = 0; i < appliedCount && m_widgetBindEnabled; ++i) {
        int corner = 0;
        bool isX = false;
        float width = 0, height = 0;
        if (cornerOf(type, corner, isX)) {
            DPOINT &point = m_info.dstRect.pt[corner];
            if (m_specialEdit)
                (isX ? point.x : point.y) = v;
            else if (isX)
                OvPointRectGeometry::translate(m_info.dstRect, v - float(point.x), 0);
            else
                OvPointRectGeometry::translate(m_info.dstRect, 0, v - float(point.y));
        } else if (type == Width || type == Height) {
            OvPointRectGeometry::sideLengths(m_info.dstRect, width, height);
            m_info.dstRect = OvPointRectGeometry::makeRotatedPointRect(
                m_info.dstRect.pt[OvPointRectGeometry::TopLeft], m_info.angle, type == Width ? v : width,
                type == Height ? v : height);
        } else if (type == Angle) {
            rotate(v, true);
            continue;
        } else if (type == SpecialEdit) {
            setSpecialEdit(v != 0);
            continue;
        } else {
            continue;
        }
        update(true);
    }
}

void OvRenderRectBase::updateBindedWidget(quint64 mask)
{
    if (!m_widgetBindEnabled)
        return;
    const auto bindings = m_bindings;
    for (auto binders = bindings.begin(); binders != bindings.end(); ++binders) {
        if (!(quint64(binders.key()) & mask))
            continue;
        for (const ParamValueBinder &binder : binders.value()) {
            if (binder.updateWidget)
                binder.updateWidget();
        }
    }
}

void OvRenderRectBase::resetBindedWidget()
{
    if (m_widgetBindEnabled) {
        for (const auto &binders : qAsConst(m_bindings)) {
            for (const ParamValueBinder &binder : binders) {
                if (binder.resetWidget)
                    binder.resetWidget();
            }
        }
    }
    m_bindings.clear();
}

void OvRenderRectBase::setWidgetBindEnabled(bool on)
{
    m_widgetBindEnabled = on;
    updateBindedWidget(0xFFFF);
}
