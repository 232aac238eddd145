#include "kit/OvCardWidget.h"

#include "kit/OvCardInOutPortControl.h"

#include <QGridLayout>
#include <QPainter>

namespace OvUILIB {

OvCardWidget::OvCardWidget(QWidget *parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("OvCardWidget"));
    resize(94, 416);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->setContentsMargins(0, 0, 0, 0);
    const char *names[4] = {"pushButton", "pushButton_2", "pushButton_3", "pushButton_4"};
    for (int i = 0; i < 4; ++i) {
        ports[i] = new OvCardInOutPortControl(this);
        ports[i]->setObjectName(QString::fromLatin1(names[i]));
        ports[i]->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        ports[i]->setText(QString::number(i));
        grid->addWidget(ports[i], i, 0);
        connect(ports[i], &OvCardInOutPortControl::onClicked, this, &OvCardWidget::onControlClicked);
    }
}

OvCardInOutPortControl *OvCardWidget::port(int index) const
{
    return index >= 0 && index < 4 ? ports[index] : nullptr;
}

bool OvCardWidget::isPortSelected(int index) const
{
    return port(index) && port(index)->isPortSelected();
}

void OvCardWidget::clearSelection()
{
    for (OvCardInOutPortControl *p : ports)
        p->clearSelected();
}

void OvCardWidget::setPortPicture(const QString &path, int count)
{
    for (OvCardInOutPortControl *p : ports)
        p->setPicture(path, count);
}

void OvCardWidget::setPortPicture(int index, const QString &path, int count)
{
    // One port needs a valid index.
    if (OvCardInOutPortControl *p = port(index))
        p->setPicture(path, count);
}

void OvCardWidget::setPortSelected(int index, bool selected)
{
    if (OvCardInOutPortControl *p = port(index))
        p->setSelected(selected);
}

void OvCardWidget::setPortVariant(int index, int variant)
{
    if (OvCardInOutPortControl *p = port(index))
        p->setVariant(variant);
}

void OvCardWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(80, 81, 84, 255));
}

}
