#include "shell/OvDisplayStatusWidget.h"

#include <QHBoxLayout>

OvDisplayStatusWidget::OvDisplayStatusWidget(QWidget *parent) : QWidget(parent)
{
    statusRow = new QHBoxLayout(this);
    statusRow->setSpacing(6);
    statusRow->setContentsMargins(0, 0, 0, 0);
}
