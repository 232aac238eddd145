#pragma once
// The parts the two list dialogs of the plans share: their buttons, drawn
// from their picture strip when the resources hold it, else as the
// toolkit's text buttons (so that a missing picture never leaves a button
// without a face); the column of the four move buttons; and the name row
// with its red "名称不能为空" tip.
#include <QString>

#include <array>
#include <functional>

namespace OvUILIB { class OvToolButton; }
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class QWidget;

namespace OvPlanButtons {

extern const char *const moveStrip;

OvUILIB::OvToolButton *make(const char *objectName, const QString &text, const QString &strip, QWidget *parent);
// ">>", "<<", "上移" and "下移" between stretches; the actions run on their
// clicks in that order.
QVBoxLayout *moveColumn(QWidget *parent, const std::array<std::function<void()>, 4> &actions);
// "名称:", the name field "lineEdit_name" of that width and the tip "tip".
QHBoxLayout *nameRow(QWidget *parent, int width, QLineEdit *&name, QLabel *&tip);

} // namespace OvPlanButtons
