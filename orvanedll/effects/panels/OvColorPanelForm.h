#pragma once
// The pieces the colour panels' forms are built of, named and sized as every
// effect panel's rows are: a row frame with its horizontal layout (spacing 6,
// left margin 20), a row label, a slider and a spin box.
#include <QString>

class OvSlider;
class QBoxLayout;
class QFrame;
class QHBoxLayout;
class QLabel;
class QSpinBox;
class QVBoxLayout;
class QWidget;

namespace OvColorPanelForm {

// Names and sizes the body and gives it its column of rows (spacing 1, no
// margins); the title is the class name in the translation context.
QVBoxLayout *startForm(QWidget *body, const char *className, int width, int height);
// A styled, raised row frame added to the column, and its layout.
QHBoxLayout *addRow(QBoxLayout *column, QWidget *parent, const char *frameName, const char *layoutName);
QLabel *addLabel(QHBoxLayout *row, const char *name, const QString &text, int width = 75);
OvSlider *addSlider(QHBoxLayout *row, const char *name, int minimum, int maximum);
QSpinBox *addSpinBox(QHBoxLayout *row, const char *name, int minimum, int maximum);
// The expanding spacer that closes a row.
void closeRow(QHBoxLayout *row, int width = 144);

} // namespace OvColorPanelForm
