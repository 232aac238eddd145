#pragma once
// The screen sizes the settings pages offer, largest first.
#include <QList>
#include <QSize>

const QList<QSize> &standardResolutionList();
