#include "displays/OvPaintedFieldRow.h"

#include "displays/OvKeptFrameSpinBox.h"
#include "displays/OvKeptText.h"
#include "displays/OvPaintedFieldRowAccessible.h"
#include "stage/OvParamField.h"
#include "widgets/OvKeptLook.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QSpacerItem>
#include <QSpinBox>
#include <QStyleOptionSpinBox>

OvPaintedFieldRow::OvPaintedFieldRow(QWidget *parent, const QString &name, int frameStyle)
    : OvUILIB::OvPictureButtonFrame(parent, name, frameStyle)
{
    OvPaintedFieldRowAccessible::install();
}

QSpacerItem *OvPaintedFieldRow::addText(const QString &name, const QSize &size, Qt::Alignment align, int indent)
{
    QSpacerItem *place = fixedPlace(QSize(size.width(), size.height() > 0 ? size.height() : 0));
    if (size.height() <= 0)
        place->changeSize(size.width(), 0, QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_texts.append({name, size, place, align, indent, QString()});
    return place;
}

QSpacerItem *OvPaintedFieldRow::addField(const QString &name, const QSize &size)
{
    QSpacerItem *place = fixedPlace(size);
    auto *value = new OvParamField(this);
    value->setObjectName(name);
    const int index = m_fields.size();
    value->setShownCallback([this, index] {
        Field &field = m_fields[index];
        if (!field.editor) {
            update(fieldRect(field.name));
            return;
        }
        const bool blocked = field.editor->blockSignals(true);
        field.editor->setValue(field.value->value());
        field.editor->blockSignals(blocked);
    });
    QStringList labels;
    const int firstText = m_fields.isEmpty() ? 0 : m_fields.last().textsBefore;
    for (int i = firstText; i < m_texts.size(); ++i)
        labels << m_texts[i].name;
    m_fields.append({name, size, place, value, nullptr, labels, int(m_texts.size())});
    setFocusPolicy(Qt::TabFocus);
    look();
    return place;
}

void OvPaintedFieldRow::shareLookWith(OvPaintedFieldRow *row)
{
    // To the row whose look box it is, so that no two rows wait on each other.
    while (row && row->m_lookSource)
        row = row->m_lookSource;
    m_lookSource = row == this ? nullptr : row;
}

QSpinBox *OvPaintedFieldRow::look()
{
    if (m_look)
        return m_look;
    if (m_lookSource && m_lookSource != this) {
        m_look = m_lookSource->look();
        return m_look;
    }
    auto *box = new OvKeptFrameSpinBox(this);
    box->setObjectName(QStringLiteral("fieldLook"));
    box->setFocusPolicy(Qt::NoFocus);
    box->hide();
    m_look = box;
    return box;
}

void OvPaintedFieldRow::setText(const QString &name, const QString &text)
{
    const int index = textIndex(name);
    if (index < 0 || m_texts[index].text == text)
        return;
    m_texts[index].text = text;
    update(textRect(name));
    if (m_texts[index].size.width() <= 0)
        fitTextPlaces();
}

void OvPaintedFieldRow::fitTextPlaces()
{
    bool changed = false;
    for (Text &text : m_texts) {
        if (text.size.width() > 0)
            continue;
        const QRect room(0, 0, 2000, 2000);
        const int width =
            text.text.isEmpty() ? 0 : fontMetrics().boundingRect(room, int(text.align), text.text).width();
        if (text.place->sizeHint().width() == width)
            continue;
        text.place->changeSize(width, 0, QSizePolicy::Fixed, QSizePolicy::Preferred);
        changed = true;
    }
    if (changed && layout())
        layout()->invalidate();
}

void OvPaintedFieldRow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        fitTextPlaces();
    OvUILIB::OvPictureButtonFrame::changeEvent(event);
}

QString OvPaintedFieldRow::text(const QString &name) const
{
    const int index = textIndex(name);
    return index < 0 ? QString() : m_texts[index].text;
}

QString OvPaintedFieldRow::fieldLabel(const QString &name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        return QString();
    QStringList shown;
    for (const QString &label : m_fields[index].labels)
        if (!text(label).isEmpty())
            shown << text(label);
    return shown.join(QLatin1Char(' '));
}

QStringList OvPaintedFieldRow::textNames() const
{
    QStringList names;
    for (const Text &text : m_texts)
        names << text.name;
    return names;
}

QStringList OvPaintedFieldRow::fieldNames() const
{
    QStringList names;
    for (const Field &field : m_fields)
        names << field.name;
    return names;
}

// A text's place is as wide and high as its place in the layout, unless
// its label had a width or height of its own.
QRect OvPaintedFieldRow::textPlace(const Text &text) const
{
    const QRect place = text.place->geometry();
    return placeRect(text.place, QSize(text.size.width() > 0 ? text.size.width() : place.width(),
                                       text.size.height() > 0 ? text.size.height() : place.height()));
}

QRect OvPaintedFieldRow::textRect(const QString &name) const
{
    const int index = textIndex(name);
    if (index < 0)
        return QRect();
    const Text &text = m_texts[index];
    QRect room = textPlace(text);
    const int align = QStyle::visualAlignment(layoutDirection(), text.align);
    if (text.indent > 0) {
        if (align & Qt::AlignLeft)
            room.setLeft(room.left() + text.indent);
        if (align & Qt::AlignRight)
            room.setRight(room.right() - text.indent);
    }
    return room;
}

QRect OvPaintedFieldRow::fieldRect(const QString &name) const
{
    const int index = fieldIndex(name);
    return index < 0 ? QRect() : placeRect(m_fields[index].place, m_fields[index].size);
}

OvParamField *OvPaintedFieldRow::field(const QString &name) const
{
    const int index = fieldIndex(name);
    return index < 0 ? nullptr : m_fields[index].value;
}

QSpinBox *OvPaintedFieldRow::editor(const QString &name)
{
    const int index = fieldIndex(name);
    return index < 0 ? nullptr : editorAt(index);
}

QSpinBox *OvPaintedFieldRow::madeEditor(const QString &name) const
{
    const int index = fieldIndex(name);
    return index < 0 ? nullptr : m_fields[index].editor;
}

QWidget *OvPaintedFieldRow::lastInTabOrder() const
{
    QWidget *last = const_cast<OvPaintedFieldRow *>(this);
    for (QWidget *next = last->nextInFocusChain(); next != this && isAncestorOf(next); next = next->nextInFocusChain())
        last = next;
    return last;
}

int OvPaintedFieldRow::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name == name)
            return i;
    return -1;
}

int OvPaintedFieldRow::textIndex(const QString &name) const
{
    for (int i = 0; i < m_texts.size(); ++i)
        if (m_texts[i].name == name)
            return i;
    return -1;
}

// Centred in its place, as a widget of that size in a row is.
QRect OvPaintedFieldRow::placeRect(const QSpacerItem *place, const QSize &size) const
{
    const QRect room = place->geometry();
    const QSize shown = size.boundedTo(room.size());
    return QRect(QPoint(room.x() + (room.width() - shown.width()) / 2, room.y() + (room.height() - shown.height()) / 2),
                 shown);
}

// Made in the field's place with its range and value, after the row's
// other editors in the tab order. Only the row takes Tab focus: it hands
// the focus on between its fields.
QSpinBox *OvPaintedFieldRow::editorAt(int index)
{
    Field &field = m_fields[index];
    if (field.editor)
        return field.editor;
    QWidget *after = lastInTabOrder();
    auto *box = new OvKeptFrameSpinBox(this);
    box->setObjectName(field.name);
    box->setFocusPolicy(Qt::ClickFocus);
    box->setRange(field.value->minimum(), field.value->maximum());
    box->setValue(field.value->value());
    box->setGeometry(fieldRect(field.name));
    connect(box, qOverload<int>(&QSpinBox::valueChanged), field.value, &OvParamField::setValue);
    QWidget::setTabOrder(after, box);
    field.editor = box;
    box->show();
    return box;
}

int OvPaintedFieldRow::focusedField() const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].editor && m_fields[i].editor->hasFocus())
            return i;
    return -1;
}

void OvPaintedFieldRow::focusField(int index, Qt::FocusReason reason)
{
    QSpinBox *box = editorAt(index);
    box->setFocus(reason);
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
        box->selectAll();
}

void OvPaintedFieldRow::paintEvent(QPaintEvent *event)
{
    OvUILIB::OvPictureButtonFrame::paintEvent(event);
    if (!m_fields.isEmpty()) {
        look()->ensurePolished();
        QPainter painter(this);
        for (const Field &field : qAsConst(m_fields))
            if (!field.editor && event->rect().intersects(fieldRect(field.name)))
                paintField(painter, field);
    }
    paintTexts();
}

// As the field's spin box paints its frame and arrows (OvKeptFrameSpinBox)
// and its line edit the value, left and centred in the edit field.
void OvPaintedFieldRow::paintField(QPainter &painter, const Field &field)
{
    QStyleOptionSpinBox option;
    option.initFrom(m_look);
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
    option.rect = fieldRect(field.name);
    option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp
                         | QStyle::SC_SpinBoxDown;
    option.activeSubControls = QStyle::SC_None;
    option.buttonSymbols = QAbstractSpinBox::UpDownArrows;
    option.frame = true;
    const int value = field.value->value();
    QAbstractSpinBox::StepEnabled steps = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    QStyle *style = m_look->style();
    if (style->styleHint(QStyle::SH_SpinControls_DisableOnBounds, &option, m_look)) {
        steps = QAbstractSpinBox::StepNone;
        if (value < field.value->maximum())
            steps |= QAbstractSpinBox::StepUpEnabled;
        if (value > field.value->minimum())
            steps |= QAbstractSpinBox::StepDownEnabled;
    }
    option.stepEnabled = steps;
    OvUILIB::OvKeptLook::paint(painter, m_look, QStyle::CC_SpinBox, option, OvKeptFrameSpinBox::lookDetails(option));

    // A spin box's text leaves out the group separators.
    QString shown = m_look->locale().toString(value);
    if (qAbs(value) >= 1000)
        shown.remove(m_look->locale().groupSeparator());
    QStyleOptionSpinBox atOrigin = option;
    atOrigin.rect.moveTo(0, 0);
    const QRect edit = style->subControlRect(QStyle::CC_SpinBox, &atOrigin, QStyle::SC_SpinBoxEditField, m_look)
                           .translated(option.rect.topLeft());
    const OvKeptText::Laid &laid = OvKeptText::laidOut(shown, m_look->font());
    const int lineHeight = m_look->fontMetrics().height();
    painter.save();
    painter.setFont(m_look->font());
    painter.setPen(QPen(option.palette.brush(QPalette::Text), 1));
    painter.setClipRect(edit);
    // A line edit's margin of 2 and its centring of a line of the font.
    painter.drawStaticText(QPointF(edit.x() + 2, edit.y() + (edit.height() - lineHeight + 1) / 2), laid.text);
    painter.restore();
}

// As the labels painted their one line (OvStaticTextLabel).
void OvPaintedFieldRow::paintTexts()
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    painter.setPen(QPen(option.palette.brush(QPalette::WindowText), 1));
    for (const Text &text : qAsConst(m_texts)) {
        if (text.text.isEmpty())
            continue;
        const QRect room = textRect(text.name);
        const int align = QStyle::visualAlignment(layoutDirection(), text.align);
        // Cut where the label's own edges cut it.
        painter.setClipRect(textPlace(text));
        const OvKeptText::Laid &laid = OvKeptText::laidOut(text.text, font());
        painter.drawStaticText(laid.placedIn(room, align), laid.text);
    }
}

int OvPaintedFieldRow::fieldAt(const QPoint &point) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (!m_fields[i].editor && fieldRect(m_fields[i].name).contains(point))
            return i;
    return -1;
}

void OvPaintedFieldRow::forwardMouse(QMouseEvent *event, QSpinBox *editor)
{
    QMouseEvent moved(event->type(), event->pos() - editor->pos(), event->windowPos(), event->screenPos(),
                      event->button(), event->buttons(), event->modifiers());
    QCoreApplication::sendEvent(editor, &moved);
}

// A press on a field makes its spin box, focuses it and reaches it there;
// the press's moves and release follow it, so that a held arrow stops
// stepping when it is let go.
void OvPaintedFieldRow::mousePressEvent(QMouseEvent *event)
{
    const int index = event->button() == Qt::LeftButton ? fieldAt(event->pos()) : -1;
    if (index < 0) {
        OvUILIB::OvPictureButtonFrame::mousePressEvent(event);
        return;
    }
    focusField(index, Qt::MouseFocusReason);
    m_pressedEditor = m_fields[index].editor;
    forwardMouse(event, m_pressedEditor);
}

void OvPaintedFieldRow::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressedEditor)
        forwardMouse(event, m_pressedEditor);
    else
        OvUILIB::OvPictureButtonFrame::mouseMoveEvent(event);
}

void OvPaintedFieldRow::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressedEditor) {
        OvUILIB::OvPictureButtonFrame::mouseReleaseEvent(event);
        return;
    }
    QSpinBox *editor = m_pressedEditor;
    if (!(event->buttons() & Qt::LeftButton))
        m_pressedEditor = nullptr;
    forwardMouse(event, editor);
}

// The wheel over a field steps it as it steps a spin box, focus or not.
void OvPaintedFieldRow::wheelEvent(QWheelEvent *event)
{
    const int index = fieldAt(event->position().toPoint());
    if (index < 0) {
        OvUILIB::OvPictureButtonFrame::wheelEvent(event);
        return;
    }
    QSpinBox *box = editorAt(index);
    QWheelEvent moved(event->position() - box->pos(), event->globalPosition(), event->pixelDelta(),
                      event->angleDelta(), event->buttons(), event->modifiers(), event->phase(), event->inverted(),
                      event->source());
    QCoreApplication::sendEvent(box, &moved);
    event->setAccepted(moved.isAccepted());
}

// A spin box's menu for a field, from its new spin box.
void OvPaintedFieldRow::contextMenuEvent(QContextMenuEvent *event)
{
    const int index = fieldAt(event->pos());
    if (index < 0) {
        OvUILIB::OvPictureButtonFrame::contextMenuEvent(event);
        return;
    }
    QSpinBox *box = editorAt(index);
    QContextMenuEvent moved(event->reason(), event->pos() - box->pos(), event->globalPos(), event->modifiers());
    QCoreApplication::sendEvent(box, &moved);
}

bool OvPaintedFieldRow::hasTabStopButton() const
{
    for (const QString &name : buttonNames())
        if (isButtonTabStop(name))
            return true;
    return false;
}

bool OvPaintedFieldRow::isFirstTabStopButton(const QString &name) const
{
    for (const QString &button : buttonNames())
        if (isButtonTabStop(button))
            return button == name;
    return false;
}

// Reached with Tab, the first field takes the focus; with Shift+Tab the
// last button, or the last field in a row without buttons.
void OvPaintedFieldRow::focusInEvent(QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    const bool toButtons = m_toButtons || (reason == Qt::BacktabFocusReason && hasTabStopButton())
                           || (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason
                               && !focusedButton().isEmpty());
    m_toButtons = false;
    if (m_fields.isEmpty() || toButtons) {
        OvUILIB::OvPictureButtonFrame::focusInEvent(event);
        return;
    }
    QFrame::focusInEvent(event);
    focusField(reason == Qt::BacktabFocusReason ? m_fields.size() - 1 : 0, reason);
}

// From a field, Tab and Shift+Tab go to the next or previous field, from
// the last one on to the buttons, and out of the row past its ends. From
// the first button Shift+Tab goes back to the last field.
bool OvPaintedFieldRow::focusNextPrevChild(bool next)
{
    const int from = focusedField();
    if (from >= 0) {
        const int to = from + (next ? 1 : -1);
        if (to >= 0 && to < m_fields.size()) {
            focusField(to, next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
        if (!next)
            return leaveBackwards();
        if (hasTabStopButton()) {
            m_toButtons = true;
            setFocus(Qt::TabFocusReason);
            return true;
        }
        return QFrame::focusNextPrevChild(next);
    }
    if (hasFocus() && !next && !m_fields.isEmpty() && isFirstTabStopButton(focusedButton())) {
        focusField(m_fields.size() - 1, Qt::BacktabFocusReason);
        return true;
    }
    return OvUILIB::OvPictureButtonFrame::focusNextPrevChild(next);
}

bool OvPaintedFieldRow::leaveBackwards()
{
    const Qt::FocusPolicy policy = focusPolicy();
    setFocusPolicy(Qt::NoFocus);
    const bool moved = QFrame::focusNextPrevChild(false);
    setFocusPolicy(policy);
    return moved;
}

// The fields' spin boxes follow their places when the row is laid out again.
bool OvPaintedFieldRow::event(QEvent *event)
{
    const bool handled = OvUILIB::OvPictureButtonFrame::event(event);
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize)
        for (const Field &field : qAsConst(m_fields))
            if (field.editor)
                field.editor->setGeometry(fieldRect(field.name));
    return handled;
}
