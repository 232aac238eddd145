// Precompiled for widget libraries: Qt Core plus the widget headers.
#pragma once
#include "OvQtPch.h"
#ifdef __cplusplus
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QLayout>
#endif
