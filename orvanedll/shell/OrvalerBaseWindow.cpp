#include "shell/OrvalerBaseWindow.h"

OrvalerBaseWindow::OrvalerBaseWindow(QWidget *parent)
    : QMainWindow(parent)
{
}

OrvalerBaseWindow::~OrvalerBaseWindow() = default;
