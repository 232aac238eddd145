#pragma once
// Free helpers that many widgets share: formatting sizes and durations,
// shortening texts, fitting sizes to an aspect ratio, point and rectangle
// calculations on PointRect, colour words and four-state icons from one
// picture strip. None keeps state.
#include "interfaces/PlayerTypes.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

#include <array>

using OvQuad = std::array<QPointF, 4>;

// "未知" for a negative count; "%dBytes", "%.2fKB", "%.2fM", "%.2fG" below
// 1024, 1024², 1024³, 1024⁴; "%.2fT" from there on.
QString formatFileSize(qint64 bytes);
// "hh:mm:ss" of the milliseconds; hours are not limited to 24.
QString formatDuration(qint64 milliseconds);
// The text, elided at its right end when wider than `width` with the font.
QString elideText(const QString &text, const QFont &font, int width);
// Keeps ".suffix" whole at the end and elides only the part before it.
QString elideFileName(const QString &fileName, const QFont &font, int width);
// At most n bytes of the text's UTF-8 form, cut at a character boundary,
// followed by "..." when anything was cut.
QString truncateLocal8Bit(const QString &text, int n);
// At most n characters followed by "..." when anything was cut.
QString truncateText(const QString &text, int n);
// The text of a null-terminated wide string (null gives an empty text).
QString wideToText(const wchar_t *text);
QString wideToText(const char16_t *text);

float vectorLength(float x, float y);
// Distance with the coordinate differences truncated to integers first.
float pointDistance(const QPointF &a, const QPointF &b);
// A display size of even sides from a coded size and a sample aspect ratio
// (written back as the display aspect).
void fitAspectSize(int width, int height, float &aspect, int &resultWidth, int &resultHeight);
// Offsets that centre a size of the source's aspect in a box.
void fitCenteredOffsets(int boxWidth, int boxHeight, int sourceWidth, int sourceHeight, int &x, int &y);
QPointF rotatePoint(const QPointF &point, const QPointF &centre, float degrees);
QRect centeredRect(const QRect &rect, const QSize &size);
int rectWidth(const PointRect &rect);
int rectHeight(const PointRect &rect);
PointRect pointRectFromPoints(const OvQuad &points);
OvQuad pointRectToPoints(const PointRect &rect);
// The four points expressed in the frame's own axes (offsets along its top
// and left edges from its top-left corner).
OvQuad measurePointRect(const OvQuad &frame, const OvQuad &points);

quint32 colorToArgb(const QColor &color);
QColor colorFromArgb(quint32 argb);
quint32 toRgb(int red, int green, int blue);

// Cuts the picture into four quarters (disabled, normal, active, selected).
QIcon iconFromStrip(const QString &picturePath);
