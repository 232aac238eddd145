#include "shell/window/OrvalerBaseWindow.h"

OrvalerBaseWindow::OrvalerBaseWindow(QWidget *parent)
    : QMainWindow(parent)
{
}

OrvalerBaseWindow::~OrvalerBaseWindow() = default;
