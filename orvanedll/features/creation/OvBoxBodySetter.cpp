#include "features/creation/OvBoxBodySetter.h"

#include "features/wordart/OvWordArtPainting.h"
#include "media/OvBoxBodyPainter.h"

#include "gradient/OvGradientCreator.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvSubColorDialog.h"
#include "widgets/OvToolButton.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int maxLineWidth = 99;
const char *const barButtonStyle =
    "QPushButton{background:#257FED;color:white;border:none;border-radius:2px;}"
    "QPushButton:disabled{background:#4a4a4a;color:#8a8a8a;}";

QHBoxLayout *newRow(QBoxLayout *column)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    column->addLayout(row);
    return row;
}

QLabel *addLabel(QHBoxLayout *row, const QString &text)
{
    auto *label = new QLabel(text);
    row->addWidget(label);
    return label;
}

QGradientStops defaultStops()
{
    return st_BoxBodyMediaStru().brush.gradient()->stops();
}

} // namespace

OvBoxBodySetter::OvBoxBodySetter(QWidget *parent)
    : OvDialogContentBase(parent), m_record(std::make_shared<st_BoxBodyMediaStru>())
{
    setObjectName(QStringLiteral("OvBoxBodySetter"));
    buildForm();
    m_gradientResult->installEventFilter(this);
    m_view->installEventFilter(this);
    resize(width(), pageHeight);
}

OvBoxBodySetter::~OvBoxBodySetter() = default;

void OvBoxBodySetter::buildForm()
{
    auto *page = new QHBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(columnGap);
    // On a screen lower than the page the settings scroll; the preview
    // keeps the rest.
    auto *scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("settingsScroll"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setWidgetResizable(true);
    scroller->setWidget(buildColumn());
    // The column shows the dialog's own background, as it did unscrolled.
    scroller->widget()->setAutoFillBackground(false);
    scroller->viewport()->setAutoFillBackground(false);
    scroller->setFixedWidth(columnWidth + style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    m_settings = scroller;
    page->addWidget(scroller);
    m_view = new QWidget(this);
    m_view->setObjectName(QStringLiteral("viewWidget"));
    m_view->setMinimumSize(previewWidth, previewHeight);
    m_view->setStyleSheet(QStringLiteral("background-color: rgb(42, 42, 43);"));
    page->addWidget(m_view, 1);
}

void OvBoxBodySetter::addHeader(QLayout *column, const QString &text)
{
    auto *row = newRow(static_cast<QBoxLayout *>(column));
    addLabel(row, text);
    auto *rule = new QFrame;
    rule->setFixedSize(240, 1);
    rule->setStyleSheet(QStringLiteral("background-color: rgb(80, 80, 80);"));
    row->addWidget(rule);
    row->addStretch();
}

QSpinBox *OvBoxBodySetter::addSpin(QHBoxLayout *row, const QString &label, const char *name, int low, int high,
                                   qint32 st_BoxBodyMediaStru::*field)
{
    addLabel(row, label);
    auto *box = new QSpinBox;
    box->setObjectName(QLatin1String(name));
    box->setRange(low, high);
    row->addWidget(box);
    m_spins.append({box, field});
    connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, [this, field](int value) {
        (*m_record).*field = value;
        if (field == &st_BoxBodyMediaStru::boxWidth || field == &st_BoxBodyMediaStru::boxHeight)
            setRadiusRange();
        repaintPreview();
    });
    return box;
}

OvUILIB::OvToolButton *OvBoxBodySetter::addSwitch(QHBoxLayout *row, const QString &text, const char *name,
                                                  bool st_BoxBodyMediaStru::*field)
{
    auto *button = new OvUILIB::OvToolButton;
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setCheckable(true);
    button->setFixedSize(110, 22);
    OvUILIB::setCheckBoxStyle(button);
    row->addWidget(button);
    m_switches.append({button, field});
    connect(button, &QPushButton::clicked, this, [this, button, field] {
        (*m_record).*field = button->isChecked();
        repaintPreview();
    });
    return button;
}

OvUILIB::OvToolButton *OvBoxBodySetter::addColour(QHBoxLayout *row, const QString &label, const char *name,
                                                  QColor st_BoxBodyMediaStru::*field)
{
    addLabel(row, label);
    auto *button = new OvUILIB::OvToolButton;
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(18, 18);
    row->addWidget(button);
    m_colours.append({button, field});
    connect(button, &QPushButton::clicked, this, [this, button, field] {
        const QColor colour = pickColor();
        if (!colour.isValid())
            return;
        button->setStyleSheet(colourStyle(colour));
        (*m_record).*field = colour;
        repaintPreview();
    });
    return button;
}

QPushButton *OvBoxBodySetter::addBarButton(QHBoxLayout *row, const QString &text, const char *name)
{
    auto *button = new QPushButton(text);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(40, 22);
    button->setStyleSheet(QLatin1String(barButtonStyle));
    row->addWidget(button);
    return button;
}

QWidget *OvBoxBodySetter::buildColumn()
{
    using R = st_BoxBodyMediaStru;
    auto *holder = new QWidget(this);
    holder->setFixedWidth(columnWidth);
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    addHeader(column, tr("基础设置"));
    QHBoxLayout *row = newRow(column);
    addLabel(row, tr("分辨率："));
    addSpin(row, tr("宽："), "spinBox_width", R::minSide, R::maxSide, &R::boxWidth);
    addSpin(row, tr("高："), "spinBox_Height", R::minSide, R::maxSide, &R::boxHeight);
    row = newRow(column);
    addLabel(row, tr("箱体数："));
    addSpin(row, tr("行："), "spinBox_Row", 1, R::maxCabinets, &R::boxRow);
    addSpin(row, tr("列："), "spinBox_Clo", 1, R::maxCabinets, &R::boxCol);

    addHeader(column, tr("填充设置"));
    row = newRow(column);
    addLabel(row, tr("模式："));
    m_fillMode = new QComboBox;
    m_fillMode->setObjectName(QStringLiteral("com_FillMode"));
    m_fillMode->addItems({tr("奇偶"), tr("色条"), tr("渐变")});
    row->addWidget(m_fillMode, 1);
    connect(m_fillMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int mode) {
        showFillGroup(mode);
        m_record->fillMode = mode;
        repaintPreview();
    });

    m_oddEven = new QFrame;
    m_oddEven->setObjectName(QStringLiteral("frame_oddEven"));
    row = new QHBoxLayout(m_oddEven);
    row->setContentsMargins(0, 0, 0, 0);
    addColour(row, tr("奇数："), "color_odd", &R::oddColor);
    addColour(row, tr("偶数："), "color_even", &R::evenColor);
    row->addStretch();
    column->addWidget(m_oddEven);

    m_colorBarGroup = new QFrame;
    m_colorBarGroup->setObjectName(QStringLiteral("frame_ColorBar"));
    row = new QHBoxLayout(m_colorBarGroup);
    row->setContentsMargins(0, 0, 0, 0);
    addLabel(row, tr("颜色："));
    auto *stripBox = new QFrame;
    stripBox->setFixedSize(140, 22);
    stripBox->setStyleSheet(QStringLiteral("QFrame{border:1px solid #5a5a5a;}"));
    auto *stripHolder = new QHBoxLayout(stripBox);
    stripHolder->setContentsMargins(1, 1, 1, 1);
    m_colorStrip = new QWidget;
    m_colorStrip->setObjectName(QStringLiteral("widget_Color"));
    m_stripRow = new QHBoxLayout(m_colorStrip);
    m_stripRow->setContentsMargins(0, 0, 0, 0);
    m_stripRow->setSpacing(2);
    m_stripRow->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    stripHolder->addWidget(m_colorStrip);
    row->addWidget(stripBox);
    connect(addBarButton(row, tr("添加"), "btn_Add"), &QPushButton::clicked, this, &OvBoxBodySetter::onAddBarColour);
    connect(addBarButton(row, tr("清空"), "btn_Clear"), &QPushButton::clicked, this, &OvBoxBodySetter::onClearBar);
    column->addWidget(m_colorBarGroup);

    m_gradientGroup = new QFrame;
    m_gradientGroup->setObjectName(QStringLiteral("frame_gradient"));
    row = new QHBoxLayout(m_gradientGroup);
    row->setContentsMargins(0, 0, 0, 0);
    m_gradient = new OvGradientCreator;
    m_gradient->setObjectName(QStringLiteral("gradient_line"));
    m_gradient->setFixedSize(160, 32);
    m_gradient->setStops(defaultStops());
    row->addWidget(m_gradient);
    addLabel(row, tr("角度："));
    m_angle = new QSpinBox;
    m_angle->setObjectName(QStringLiteral("gradient_angle"));
    m_angle->setRange(0, 359);
    row->addWidget(m_angle);
    m_gradientResult = new QWidget;
    m_gradientResult->setObjectName(QStringLiteral("gradient_result"));
    m_gradientResult->setFixedSize(18, 16);
    row->addWidget(m_gradientResult);
    row->addStretch();
    connect(m_gradient, &OvGradientCreator::changed, this, &OvBoxBodySetter::rebuildBrush);
    connect(m_angle, QOverload<int>::of(&QSpinBox::valueChanged), this, &OvBoxBodySetter::rebuildBrush);
    column->addWidget(m_gradientGroup);

    const struct {
        const char *text, *switchName, *widthName, *colourName;
        bool R::*on;
        qint32 R::*width;
        QColor R::*colour;
    } lines[] = {
        {QT_TR_NOOP("内框线"), "btn_EnInner", "spinWidth_Inner", "color_inner", &R::enInnerLine, &R::innerWidth,
         &R::innerColor},
        {QT_TR_NOOP("外框线"), "btn_EnOuter", "spinWidth_Outer", "color_outer", &R::enOuterLine, &R::outerWidth,
         &R::outerColor},
        {QT_TR_NOOP("对角线"), "btn_EnDiagonal", "spinWidth_Diagonal", "color_diagonal", &R::enDiagonal,
         &R::diagonalWidth, &R::diagonalColor},
        {QT_TR_NOOP("圆环"), "btn_EnRing", "spinWidth_Ring", "color_Ring", &R::enRing, &R::ringWidth, &R::ringColor},
    };
    for (const auto &line : lines) {
        row = newRow(column);
        addSwitch(row, tr(line.text), line.switchName, line.on);
        addSpin(row, tr("线宽："), line.widthName, 1, maxLineWidth, line.width);
        addColour(row, tr("颜色："), line.colourName, line.colour);
        row->addStretch();
    }
    row = newRow(column);
    m_radius = addSpin(row, tr("半径："), "spinWidth_Rucial", 1, 960, &R::ringRadius);
    row->addStretch();

    row = newRow(column);
    addSwitch(row, tr("序号"), "btn_EnSerial", &R::enSerial);
    addLabel(row, tr("模式："));
    m_serialMode = new QComboBox;
    m_serialMode->setObjectName(QStringLiteral("com_SerialMode"));
    m_serialMode->addItems({tr("字母"), tr("数字")});
    row->addWidget(m_serialMode);
    connect(m_serialMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int mode) {
        m_record->serialMode = mode;
        repaintPreview();
    });
    addColour(row, tr("颜色："), "color_Serial", &R::serialColor);
    row = newRow(column);
    addSpin(row, tr("字号："), "spinFont_Serial", 1, maxLineWidth, &R::serialFontSize);
    row->addStretch();

    const struct {
        const char *text, *switchName, *sizeName, *colourName;
        bool R::*on;
        qint32 R::*size;
        QColor R::*colour;
    } texts[] = {
        {QT_TR_NOOP("分辨率显示"), "btn_EnResolution", "spinFont_Resol", "color_Resolution", &R::enResolution,
         &R::resoFontSize, &R::resoColor},
        {QT_TR_NOOP("箱体数显示"), "btn_EnNum", "spinFont_Num", "color_BodyNum", &R::enBodyNum, &R::numFontSize,
         &R::numColor},
    };
    for (const auto &text : texts) {
        row = newRow(column);
        addSwitch(row, tr(text.text), text.switchName, text.on);
        addSpin(row, tr("字号："), text.sizeName, 1, maxLineWidth, text.size);
        addColour(row, tr("颜色："), text.colourName, text.colour);
        row->addStretch();
    }
    column->addStretch();
    return holder;
}

void OvBoxBodySetter::setBoxBodyStru(const st_BoxBodyMediaStru &record)
{
    using R = st_BoxBodyMediaStru;
    *m_record = record;
    setRadiusRange();
    showFillGroup(m_record->fillMode);
    m_fillMode->setCurrentIndex(qBound(0, m_record->fillMode, m_fillMode->count() - 1));
    m_serialMode->setCurrentIndex(qBound(0, m_record->serialMode, m_serialMode->count() - 1));
    // The boxes' own handlers write the shown (clamped) values back.
    const qint32 R::*order[] = {&R::boxWidth,    &R::boxHeight,    &R::boxRow,        &R::boxCol,
                                &R::diagonalWidth, &R::innerWidth, &R::outerWidth,    &R::ringWidth,
                                &R::ringRadius,  &R::numFontSize,  &R::serialFontSize, &R::resoFontSize};
    for (const qint32 R::*field : order)
        for (const auto &[box, boxField] : m_spins)
            if (boxField == field)
                box->setValue((*m_record).*field);
    loadColours();
    for (const auto &[button, field] : m_switches)
        button->setChecked((*m_record).*field);
    loadColorBar();
    loadGradient();
    repaintPreview();
}

void OvBoxBodySetter::loadColours()
{
    for (const auto &[button, field] : m_colours)
        button->setStyleSheet(colourStyle((*m_record).*field));
}

void OvBoxBodySetter::loadColorBar()
{
    for (QPushButton *swatch : m_colorStrip->findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly))
        delete swatch;
    for (const QString &part : m_record->colorBar.split(QLatin1Char(',')))
        if (QColor::isValidColor(part))
            addBarColor(QColor(part));
}

void OvBoxBodySetter::loadGradient()
{
    const QGradient *gradient = m_record->brush.gradient();
    if (!gradient || gradient->type() != QGradient::LinearGradient) {
        // No gradient to show: the editor keeps its stops until the operator
        // changes them, and the brush stays as it was.
        return;
    }
    const auto *linear = static_cast<const QLinearGradient *>(gradient);
    m_gradient->setStops(linear->stops());
    m_gradient->update();
    m_angle->setValue(RovivizeRore::gradientAngle(linear->start(), linear->finalStop()));
    m_gradientResult->update();
}

void OvBoxBodySetter::showFillGroup(int mode)
{
    m_oddEven->setVisible(mode == 0);
    m_colorBarGroup->setVisible(mode == 1);
    m_gradientGroup->setVisible(mode == 2);
}

void OvBoxBodySetter::setRadiusRange()
{
    m_radius->setRange(1, qMax(1, qMax(m_record->boxWidth, m_record->boxHeight) / 2));
}

QColor OvBoxBodySetter::pickColor()
{
    if (m_picker)
        return m_picker();
    OvUILIB::OvSubColorDialog dialog;
    dialog.setColor(Qt::white);
    if (dialog.exec() != QDialog::Accepted)
        return QColor();
    return dialog.currentColor();
}

void OvBoxBodySetter::addBarColor(const QColor &colour)
{
    if (!colour.isValid())
        return;
    auto *swatch = new QPushButton(m_colorStrip);
    swatch->setFixedSize(20, 20);
    swatch->setStyleSheet(colourStyle(colour));
    m_stripRow->addWidget(swatch);
    swatch->show();
}

void OvBoxBodySetter::onAddBarColour()
{
    const QColor colour = pickColor();
    if (colour.isValid()) {
        addBarColor(colour);
        m_record->colorBar += QLatin1Char(',') + colour.name();
    }
    repaintPreview();
}

void OvBoxBodySetter::onClearBar()
{
    for (QPushButton *swatch : m_colorStrip->findChildren<QPushButton *>())
        delete swatch;
    m_record->colorBar.clear();
    repaintPreview();
}

QLinearGradient OvBoxBodySetter::currentGradient(const QRect &rect) const
{
    return RovivizeRore::gradientForRect(rect, m_gradient->stops(), m_angle->value());
}

void OvBoxBodySetter::rebuildBrush()
{
    m_record->brush = QBrush(currentGradient(QRect(0, 0, m_record->boxWidth, m_record->boxHeight)));
    m_gradientResult->update();
    repaintPreview();
}

QString OvBoxBodySetter::colourStyle(const QColor &colour)
{
    return QStringLiteral("QPushButton::enabled{border:1px solid #939393;border-radius:2px;background:rgb(%1,%2,%3);}")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue());
}

QRect OvBoxBodySetter::previewRect(const QSize &area, const QSize &picture)
{
    const int centreX = area.width() / 2;
    const int centreY = area.height() / 2;
    const int roomWidth = area.width() - previewMargin;
    const int roomHeight = area.height() - previewMargin;
    int width = picture.width();
    int height = picture.height();
    if (roomWidth <= 0 || roomHeight <= 0 || width <= 0 || height <= 0)
        return QRect();
    if (width > roomWidth || height > roomHeight) {
        const double widthRatio = double(width) / roomWidth;
        const double heightRatio = double(height) / roomHeight;
        if (widthRatio >= heightRatio) {
            height = int(height / widthRatio);
            width = roomWidth;
        } else {
            width = int(width / heightRatio);
            height = roomHeight;
        }
    }
    return QRect(centreX - width / 2, centreY - height / 2, width, height);
}

void OvBoxBodySetter::paintScaled(QPainter &painter, const QRect &rect) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(rect);
    painter.translate(rect.topLeft());
    painter.scale(double(rect.width()) / m_record->boxWidth, double(rect.height()) / m_record->boxHeight);
    OvBoxBodyPainter::paintPattern(painter, *m_record);
}

QImage OvBoxBodySetter::previewImage(const QSize &area)
{
    m_previewRect = previewRect(area, QSize(m_record->boxWidth, m_record->boxHeight));
    if (m_previewRect.isEmpty())
        return QImage();
    QImage preview(m_previewRect.size(), QImage::Format_ARGB32_Premultiplied);
    preview.fill(Qt::transparent);
    QPainter painter(&preview);
    paintScaled(painter, QRect(QPoint(0, 0), m_previewRect.size()));
    return preview;
}

// Straight onto the area, at its size: no picture of the wall is made.
void OvBoxBodySetter::paintPreview()
{
    QPainter painter(m_view);
    painter.fillRect(m_view->rect(), QColor(42, 42, 43));
    m_previewRect = previewRect(m_view->size(), QSize(m_record->boxWidth, m_record->boxHeight));
    if (!m_previewRect.isEmpty())
        paintScaled(painter, m_previewRect);
}

void OvBoxBodySetter::paintSwatch()
{
    QPainter painter(m_gradientResult);
    painter.fillRect(m_gradientResult->rect(), currentGradient(m_gradientResult->rect()));
}

void OvBoxBodySetter::repaintPreview()
{
    m_view->update();
}

bool OvBoxBodySetter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint) {
        // The preview area's own painting would cover the pattern with its
        // background, so the page paints both.
        if (watched == m_view) {
            paintPreview();
            return true;
        }
        if (watched == m_gradientResult) {
            paintSwatch();
            return true;
        }
    }
    return OvDialogContentBase::eventFilter(watched, event);
}

void OvBoxBodySetter::getFixedSize(int &width, int &height)
{
    const int settingsWidth = m_settings->width() + columnGap;
    width = settingsWidth + previewWidth;
    height = pageHeight;
    fitIntoScreen(width, height);
    // The preview gives up what the screen lacks; the settings column keeps
    // its width and scrolls.
    m_view->setMinimumSize(std::min(previewWidth, width - settingsWidth), std::min(previewHeight, height));
}

void OvBoxBodySetter::setParam(void *param)
{
    if (param)
        setBoxBodyStru(*static_cast<const st_BoxBodyMediaStru *>(param));
}

void OvBoxBodySetter::getParam(void *result)
{
    if (result)
        *static_cast<st_BoxBodyMediaStru *>(result) = *m_record;
}
