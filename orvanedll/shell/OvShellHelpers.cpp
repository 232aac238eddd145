#include "shell/OvShellHelpers.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPixmap>

#include <cmath>

QString formatFileSize(qint64 bytes)
{
    if (bytes < 0)
        return QCoreApplication::translate("OvShellHelpers", "未知");
    const double value = double(bytes);
    constexpr double kib = 1024.0;
    if (value < kib)
        return QString::asprintf("%lldBytes", static_cast<long long>(bytes));
    if (value < kib * kib)
        return QString::asprintf("%.2fKB", value / kib);
    if (value < kib * kib * kib)
        return QString::asprintf("%.2fM", value / (kib * kib));
    if (value < kib * kib * kib * kib)
        return QString::asprintf("%.2fG", value / (kib * kib * kib));
    return QString::asprintf("%.2fT", value / (kib * kib * kib * kib));
}

QString formatDuration(qint64 milliseconds)
{
    const qint64 seconds = milliseconds / 1000;
    const qint64 hours = seconds / 3600;
    const qint64 minutes = (seconds - hours * 3600) / 60;
    if (milliseconds < 0 || hours > 99)
        return QString::asprintf("%02lld:%02lld:%02lld", static_cast<long long>(hours),
                                 static_cast<long long>(minutes), static_cast<long long>(seconds % 60));
    // Written digit by digit: every tile shows one, and a scroll binds a
    // screenful of tiles at each page.
    const auto digit = [](qint64 value) { return QChar(char('0' + value)); };
    const QChar text[] = {digit(hours / 10),   digit(hours % 10),   QChar(':'),
                          digit(minutes / 10), digit(minutes % 10), QChar(':'),
                          digit(seconds % 60 / 10), digit(seconds % 10)};
    return QString(text, 8);
}

QString elideText(const QString &text, const QFont &font, int width)
{
    // The metrics return a text that fits as it is; measuring it first
    // would lay it out twice.
    return QFontMetrics(font).elidedText(text, Qt::ElideRight, width);
}

QString elideFileName(const QString &fileName, const QFont &font, int width)
{
    const QString suffix = QFileInfo(fileName).suffix();
    const QString kept = suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
    QString rest = fileName.left(fileName.size() - kept.size());
    const QFontMetrics metrics(font);
    const int room = width - metrics.horizontalAdvance(kept);
    if (metrics.horizontalAdvance(rest) > room)
        rest = metrics.elidedText(rest, Qt::ElideRight, room);
    return rest + kept;
}

QString truncateLocal8Bit(const QString &text, int n)
{
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() <= n)
        return text;
    int cut = qMax(0, n);
    // Step back over UTF-8 continuation bytes so no character is split.
    while (cut > 0 && (static_cast<unsigned char>(bytes.at(cut)) & 0xC0) == 0x80)
        --cut;
    return QString::fromUtf8(bytes.left(cut)) + QStringLiteral("...");
}

QString truncateText(const QString &text, int n)
{
    if (text.size() > n)
        return text.left(n) + QStringLiteral("...");
    return text;
}

QString wideToText(const wchar_t *text)
{
    return text ? QString::fromWCharArray(text) : QString();
}

QString wideToText(const char16_t *text)
{
    return text ? QString::fromUtf16(text) : QString();
}

float vectorLength(float x, float y)
{
    const float sum = x * x + y * y;
    return std::sqrt(sum);
}

float pointDistance(const QPointF &a, const QPointF &b)
{
    const int dx = int(std::fabs(a.x() - b.x()));
    const int dy = int(std::fabs(a.y() - b.y()));
    return vectorLength(float(dx), float(dy));
}

namespace {
// Nearest integer (halves to even) with the lowest bit cleared.
int evenRounded(float value)
{
    return int(std::nearbyint(value)) & ~1;
}
}

void fitAspectSize(int width, int height, float &aspect, int &resultWidth, int &resultHeight)
{
    if (std::fabs(aspect - 1.0f) < 0.00001f) {
        resultWidth = width;
        resultHeight = height;
        return;
    }
    aspect = float(width) / float(height) * aspect;
    resultHeight = height;
    resultWidth = evenRounded(float(height) * aspect);
    if (resultWidth > width) {
        resultWidth = width;
        resultHeight = evenRounded(float(width) / aspect);
    }
}

void fitCenteredOffsets(int boxWidth, int boxHeight, int sourceWidth, int sourceHeight, int &x, int &y)
{
    const float ratio = float(sourceWidth) / float(sourceHeight);
    int fittedWidth = evenRounded(float(boxHeight) * ratio);
    int fittedHeight = boxHeight;
    if (fittedWidth > boxWidth) {
        fittedWidth = boxWidth;
        fittedHeight = evenRounded(float(boxWidth) / ratio);
    }
    x = (boxWidth - fittedWidth) / 2;
    y = (boxHeight - fittedHeight) / 2;
}

QPointF rotatePoint(const QPointF &point, const QPointF &centre, float degrees)
{
    const float angle = float(double(degrees) * 3.141592653589 / 180.0);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const double dx = point.x() - centre.x();
    const double dy = point.y() - centre.y();
    return QPointF(dx * c - dy * s + centre.x(), dx * s + dy * c + centre.y());
}

QRect centeredRect(const QRect &rect, const QSize &size)
{
    const int dx = qMax(0, (rect.width() - size.width()) / 2);
    const int dy = qMax(0, (rect.height() - size.height()) / 2);
    return rect.adjusted(dx, dy, -dx, -dy);
}

int rectWidth(const PointRect &rect)
{
    return int(rect.pt[1].x - rect.pt[0].x);
}

int rectHeight(const PointRect &rect)
{
    return int(rect.pt[2].y - rect.pt[0].y);
}

PointRect pointRectFromPoints(const OvQuad &points)
{
    PointRect rect{};
    for (int i = 0; i < 4; ++i)
        rect.pt[i] = DPOINT{points[size_t(i)].x(), points[size_t(i)].y()};
    return rect;
}

OvQuad pointRectToPoints(const PointRect &rect)
{
    OvQuad points;
    for (int i = 0; i < 4; ++i)
        points[size_t(i)] = QPointF(rect.pt[i].x, rect.pt[i].y);
    return points;
}

namespace {
double signedLineDistance(const QPointF &q, const QPointF &p1, const QPointF &p2)
{
    const QPointF d = p2 - p1;
    const double length = std::hypot(d.x(), d.y());
    if (length == 0.0)
        return 0.0;
    const QPointF v = q - p1;
    return (v.x() * d.y() - v.y() * d.x()) / length;
}
}

OvQuad measurePointRect(const OvQuad &frame, const OvQuad &points)
{
    const QPointF &topLeft = frame[0];
    const QPointF &topRight = frame[1];
    const QPointF &bottomLeft = frame[2];
    OvQuad measured;
    for (size_t i = 0; i < 4; ++i) {
        const double x = signedLineDistance(points[i], topLeft, bottomLeft);
        const double y = -signedLineDistance(points[i], topLeft, topRight);
        measured[i] = QPointF(x, y);
    }
    return measured;
}

quint32 colorToArgb(const QColor &color)
{
    return (quint32(color.alpha()) << 24) | (quint32(color.red()) << 16) | (quint32(color.green()) << 8)
        | quint32(color.blue());
}

QColor colorFromArgb(quint32 argb)
{
    return QColor(int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF), int(argb & 0xFF), int((argb >> 24) & 0xFF));
}

quint32 toRgb(int red, int green, int blue)
{
    return 255u * 16777216u + quint32(red) * 65536u + quint32(green) * 256u + quint32(blue);
}

QIcon iconFromStrip(const QString &picturePath)
{
    const QPixmap strip(picturePath);
    QIcon icon;
    if (strip.isNull())
        return icon;
    const int quarter = strip.width() / 4;
    const QIcon::Mode modes[] = {QIcon::Disabled, QIcon::Normal, QIcon::Active, QIcon::Selected};
    for (int i = 0; i < 4; ++i)
        icon.addPixmap(strip.copy(i * quarter, 0, quarter, strip.height()), modes[i], QIcon::Off);
    return icon;
}
