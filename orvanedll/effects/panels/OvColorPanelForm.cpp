#include "effects/panels/OvColorPanelForm.h"

#include "ui/mainwindow/OvSlider.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

namespace OvColorPanelForm {

QVBoxLayout *startForm(QWidget *body, const char *className, int width, int height)
{
    if (body->objectName().isEmpty())
        body->setObjectName(QLatin1String(className));
    body->resize(width, height);
    body->setWindowTitle(QCoreApplication::translate(className, className));
    auto *column = new QVBoxLayout(body);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(1);
    column->setContentsMargins(0, 0, 0, 0);
    return column;
}

QHBoxLayout *addRow(QBoxLayout *column, QWidget *parent, const char *frameName, const char *layoutName)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(frameName));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto *row = new QHBoxLayout(frame);
    row->setObjectName(QLatin1String(layoutName));
    row->setSpacing(6);
    row->setContentsMargins(20, 0, 0, 0);
    column->addWidget(frame);
    return row;
}

QLabel *addLabel(QHBoxLayout *row, const char *name, const QString &text, int width)
{
    auto *label = new QLabel(text, row->parentWidget());
    label->setObjectName(QLatin1String(name));
    label->setFixedWidth(width);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(label);
    return label;
}

OvSlider *addSlider(QHBoxLayout *row, const char *name, int minimum, int maximum)
{
    auto *slider = new OvSlider(row->parentWidget());
    slider->setObjectName(QLatin1String(name));
    slider->setOrientation(Qt::Horizontal);
    slider->setFixedWidth(160);
    slider->setRange(minimum, maximum);
    slider->setSingleStep(1);
    slider->setPageStep(0);
    row->addWidget(slider);
    return slider;
}

QSpinBox *addSpinBox(QHBoxLayout *row, const char *name, int minimum, int maximum)
{
    auto *spin = new QSpinBox(row->parentWidget());
    spin->setObjectName(QLatin1String(name));
    spin->setFixedSize(60, 22);
    spin->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    spin->setFocusPolicy(Qt::ClickFocus);
    spin->setKeyboardTracking(true);
    spin->setRange(minimum, maximum);
    row->addWidget(spin);
    return spin;
}

void closeRow(QHBoxLayout *row, int width)
{
    row->addItem(new QSpacerItem(width, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

} // namespace OvColorPanelForm
