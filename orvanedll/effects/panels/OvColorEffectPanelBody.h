#pragma once
// What the panels with a colour row share: the three ways a colour comes in
// (the colour dialog, a pick from the screen, the colour text) and the one
// entry through which it is shown and written, onReciveColor. A colour is
// written, and paramChanged emitted, only while the frame is bound to a file:
// unbound, the panel's list would part from the effect it shows. A cancelled
// dialog and text that is no colour change nothing.
#include "effects/panels/OvEffectPanelBody.h"

#include <QColor>
#include <QPoint>

class OvEffectColorRow;
class QBoxLayout;

class OvColorEffectPanelBody : public OvEffectPanelBody
{
    Q_OBJECT
public:
    OvEffectColorRow *colorRow() const { return m_row; }

public slots:
    void onChooseColor();
    virtual void onPickScreenColor();
    void onReciveColor(const QString &text);
    void onReciveColor(const QPoint &point);

protected:
    static QString swatchStyle(const QColor &colour);

    explicit OvColorEffectPanelBody(QWidget *parent = nullptr);

    // Builds the colour row into the column and connects its buttons; with
    // `applyWhileTyping` every edit of the text that names a colour applies,
    // and the text takes the colour's name when editing finishes.
    void addColorRow(QBoxLayout *column, const char *frameName, const char *layoutName, const char *labelName,
                     bool applyWhileTyping);
    // Where the dialog starts: the colour of the colour text (invalid while
    // it names none).
    virtual QColor dialogStartColor() const;
    // Shows the colour in the controls and writes it; `alphaGiven` when the
    // colour's source carries an alpha of its own (the dialog, a text of
    // eight hexadecimal digits), not the opaque default of a colour name.
    virtual void showAndWrite(const QColor &colour, bool alphaGiven) = 0;
    // Opens the pick window over the whole desktop.
    void pickFromDesktop();

    // Shows and writes a valid colour while bound; else nothing.
    void receive(const QColor &colour, bool alphaGiven);

    OvEffectColorRow *m_row = nullptr;
    // While a typed text applies, the text stays as typed; it shows the
    // colour's name once editing finishes.
    bool m_typing = false;

private slots:
    void onColorTyped(const QString &text);
    void onColorTypingFinished();
};
