#pragma once
// The header of the effect rows (the summary row of a kind and the curve
// row of a line): an indent, the expand button, the name, the value at the
// pointer and the settings button on a strip as wide as the header.
#include <QString>

class QHBoxLayout;
class QLabel;
class QWidget;

namespace OvUILIB {
class OvToolButton;
}

class OvEffectPaneForm
{
public:
    static constexpr int stripHeight = 25;
    static const QString collapsedPicture;
    static const QString expandedPicture;
    static const QString settingPicture;

    void setupUi(QWidget *header);

    // The names as the window's language shows them: a parameter's and a
    // kind's (the kinds' names are the menus').
    static QString parameterName(const QString &name);
    static QString kindName(const QString &name);

    QWidget *topPane = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QLabel *indent = nullptr;
    OvUILIB::OvToolButton *extend = nullptr;
    QLabel *name = nullptr;
    QLabel *value = nullptr;
    OvUILIB::OvToolButton *setting = nullptr;
};
