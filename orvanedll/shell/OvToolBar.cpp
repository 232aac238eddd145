#include "shell/OvToolBar.h"

namespace {
OvToolBar::Builder &installedBuilder()
{
    static OvToolBar::Builder builder;
    return builder;
}
}

OvToolBar::OvToolBar(QWidget *parent) : QToolBar(parent) {}

void OvToolBar::installBuilder(const Builder &builder)
{
    installedBuilder() = builder;
}

void OvToolBar::build(QToolBar *toolBar)
{
    if (toolBar && installedBuilder())
        installedBuilder()(toolBar);
}
