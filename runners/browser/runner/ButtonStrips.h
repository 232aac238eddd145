#pragma once
// The four states of a runner button (disabled, normal, hover, pressed), side
// by side, drawn from one of the style's own pictures.
#include <QImage>
#include <QStyle>

QImage styleIconStrip(QStyle::StandardPixmap kind, int side);
