#include "DisplayPage.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QVariant>

DisplayPage::DisplayPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DisplayPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#DisplayPage { background-color: #000000; }"
                                 "QLabel { color: #3a3a40; font-size: 18px; }"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(tr("显示端"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}

void DisplayPage::followWindowState(int state)
{
    setProperty("windowState", state);
}
