#pragma once
// The 25 common output sizes; size modes 1 to 25 of a task name them in this
// order, 26 is a size of the user's own.
#include <QSize>
#include <QVector>

const QVector<QSize> &commonSizes();
