#pragma once
// A row of the output and screen editor's form that paints its texts and
// its number fields itself instead of holding a label and a spin box for
// each: the form shows the same rows on every open, and each widget costs
// more to make, polish and lay out than its picture costs to draw. Texts
// and fields keep fixed places in the row's layout (as large as the label
// or box was) and the object names they had as widgets.
//
// A field's value is an OvParamField, bound and ranged as the spin box was.
// Its spin box (OvKeptFrameSpinBox) is made the first time the field is
// clicked, reached with Tab or asked for (editor()), stands in the field's
// place from then on and writes what is typed into the value. The row may
// paint picture buttons too (OvPictureButtonFrame), after its fields in the
// tab order. Tab and Shift+Tab step through the fields and then the
// buttons before leaving the row, which stands in the tab order where the
// first box stood; the editors follow it there. Given the focus by the
// program, the row hands it to its first field, unless the keyboard had
// left it on one of its buttons.
#include "widgets/OvPictureButtonFrame.h"

#include <QPointer>
#include <QVector>

class OvParamField;
class QPainter;
class QSpacerItem;
class QSpinBox;

class OvPaintedFieldRow : public OvUILIB::OvPictureButtonFrame
{
    Q_OBJECT
public:
    // `frameStyle` as for OvUILIB::OvKeptFrame.
    OvPaintedFieldRow(QWidget *parent, const QString &name, int frameStyle = QFrame::NoFrame);

    // The places of a text and a field of that size, for the caller to put
    // in the row's layout; a height of 0 takes the row's, a width of 0 the
    // text's own in the row's font (as a label sized to its text).
    QSpacerItem *addText(const QString &name, const QSize &size, Qt::Alignment align, int indent = -1);
    QSpacerItem *addField(const QString &name, const QSize &size);
    // Paints its fields with the look box of `row` instead of one of its
    // own, for rows of one parent, enabled together, that no style sheet
    // rule tells apart: each look box is a spin box made, polished and laid
    // out with the form. Asked before the first field is added.
    void shareLookWith(OvPaintedFieldRow *row);
    void setText(const QString &name, const QString &text);
    QString text(const QString &name) const;
    // What names a field: the texts put in the row between it and the field
    // before it, as a reader of the row sees them.
    QString fieldLabel(const QString &name) const;
    QStringList textNames() const;
    QStringList fieldNames() const;
    // Where the text (inside its indent) or field is painted; empty for an
    // unknown name.
    QRect textRect(const QString &name) const;
    QRect fieldRect(const QString &name) const;
    // The value of the named field, null for an unknown name.
    OvParamField *field(const QString &name) const;
    // The field's spin box, made when first asked for; null for an unknown
    // name. `made` only answers the ones made.
    QSpinBox *editor(const QString &name);
    QSpinBox *madeEditor(const QString &name) const;
    // The row's last widget in the tab order: its last made editor, or the
    // row itself; what follows the row goes after it.
    QWidget *lastInTabOrder() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool event(QEvent *event) override;

private:
    struct Text
    {
        QString name;
        QSize size;
        QSpacerItem *place;
        Qt::Alignment align;
        int indent;
        QString text;
    };
    struct Field
    {
        QString name;
        QSize size;
        QSpacerItem *place;
        OvParamField *value;
        QSpinBox *editor;
        QStringList labels;
        // How many texts the row had when the field joined it.
        int textsBefore;
    };

    int fieldIndex(const QString &name) const;
    int textIndex(const QString &name) const;
    QRect placeRect(const QSpacerItem *place, const QSize &size) const;
    // Where the text's label stood (its indent not taken off).
    QRect textPlace(const Text &text) const;
    QSpinBox *editorAt(int index);
    int fieldAt(const QPoint &point) const;
    // Gives the texts sized to themselves the width their text takes now.
    void fitTextPlaces();
    // Hands a mouse event on to the editor, moved into its place.
    void forwardMouse(QMouseEvent *event, QSpinBox *editor);
    int focusedField() const;
    bool hasTabStopButton() const;
    bool isFirstTabStopButton(const QString &name) const;
    // Out of the row backwards, past its editors and itself.
    bool leaveBackwards();
    void focusField(int index, Qt::FocusReason reason);
    // The look box, made when missing (also when the row it was shared
    // with has gone).
    QSpinBox *look();
    void paintField(QPainter &painter, const Field &field);
    void paintTexts();

    QVector<Text> m_texts;
    QVector<Field> m_fields;
    // A hidden spin box the fields are painted as: the style sheets give a
    // control the look of its kind, which a frame painting one would not get.
    QPointer<QSpinBox> m_look;
    QPointer<OvPaintedFieldRow> m_lookSource;
    // Set while the focus passes from the last field to the first button.
    bool m_toButtons = false;
    // The editor a press on its painted field went to: the rest of that
    // press (moves, the release) goes there too, as the row holds the mouse.
    QSpinBox *m_pressedEditor = nullptr;
};
