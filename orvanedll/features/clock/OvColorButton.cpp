#include "features/clock/OvColorButton.h"

#include "features/clock/OvColourChoice.h"

#include <QHBoxLayout>
#include <QPushButton>

OvColorButton::OvColorButton(QWidget *parent)
    : QWidget(parent)
    , swatchButton(new QPushButton(this))
    , moreButton(new QPushButton(QStringLiteral("..."), this))
{
    swatchButton->setObjectName(QStringLiteral("swatch"));
    moreButton->setObjectName(QStringLiteral("more"));
    setColor(Qt::white);
    moreButton->setStyleSheet(QStringLiteral("QPushButton:hover{background-color: rgba(255, 255, 0, 128);}"));
    moreButton->setFixedWidth(18);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(swatchButton);
    layout->addWidget(moreButton);
    setFixedSize(40, 20);
    connect(swatchButton, &QPushButton::clicked, this, &OvColorButton::clicked);
    connect(moreButton, &QPushButton::clicked, this, &OvColorButton::choose);
}

void OvColorButton::setColor(const QColor &given)
{
    colour = given;
    swatchButton->setStyleSheet(QStringLiteral("QPushButton{ background-color: rgba(%1,%2,%3,255);}"
                                               "QPushButton:hover{background-color: rgba(255, 255, 0, 128);}")
                                    .arg(colour.red())
                                    .arg(colour.green())
                                    .arg(colour.blue()));
}

void OvColorButton::choose()
{
    QColor chosen = colour;
    if (!OvColourChoice::choose(chosen))
        return;
    setColor(chosen);
    emit clicked();
}
