#include "features/wordart/OvRovivizeRoreSetter.h"

#include "features/wordart/OvRovivizeRore.h"
#include "features/wordart/OvTransitionTable.h"
#include "features/wordart/OvWordArtPainting.h"

#include "windowfilters/OvPropertyChangedEventFilter.h"
#include "gradient/OvGradientCreator.h"
#include "viewers/OvImageViewer.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDir>
#include <QFileDialog>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using RovivizeRore::OvRovivizeRore;
using RovivizeRore::OvRovivizeRoreInfo;

namespace {

const char colourCommander[] = "_q_color_commander";
const char imageCommander[] = "_q_image_commander";
const char buttonColour[] = "__color";
constexpr int previewIntervalMs = 30;


template <typename W>
W *named(W *widget, const char *name, QSize fixed = QSize())
{
    widget->setObjectName(QLatin1String(name));
    if (fixed.isValid())
        widget->setFixedSize(fixed);
    return widget;
}

QToolButton *checkable(const char *name, const QString &text, const QString &tip)
{
    auto *button = named(new QToolButton, name, QSize(26, 22));
    button->setText(text);
    button->setToolTip(tip);
    button->setCheckable(true);
    return button;
}

QWidget *row(std::initializer_list<QWidget *> widgets, const char *name = nullptr)
{
    auto *holder = new QWidget;
    if (name)
        holder->setObjectName(QLatin1String(name));
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
    layout->addStretch();
    return holder;
}

QLabel *label(const QString &text)
{
    return new QLabel(text);
}

// What each fill-type button shows: nothing, a solid square, a gradient
// and a texture.
QIcon fillTypeIcon(int kind)
{
    QPixmap picture(16, 12);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const QRect area(0, 0, 15, 11);
    painter.setPen(QColor(200, 200, 200));
    if (kind == 0) {
        painter.drawRect(area);
        painter.setPen(QPen(QColor(230, 60, 60), 2));
        painter.drawLine(area.bottomLeft(), area.topRight());
    } else if (kind == 1) {
        painter.fillRect(area, QColor(230, 230, 230));
    } else if (kind == 2) {
        QLinearGradient gradient(area.topLeft(), area.topRight());
        gradient.setColorAt(0, Qt::white);
        gradient.setColorAt(1, Qt::black);
        painter.fillRect(area, gradient);
    } else {
        painter.fillRect(area, QBrush(OvRovivizeRoreSetter::presetTextures().value(1)));
    }
    painter.end();
    return QIcon(picture);
}

// Draws a preset texture: stripes, checks, dots, waves and a gradient mesh.
QString picturesFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QDir(pictures).exists() ? pictures : QDir::homePath();
}

QImage drawTexture(int kind)
{
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
    case 0:
        for (int x = -32; x < 32; x += 8)
            painter.fillRect(QRect(x, 0, 4, 32).translated(0, 0), QColor(255, 200, 40));
        break;
    case 1:
        for (int y = 0; y < 32; y += 8)
            for (int x = (y / 8 % 2) * 8; x < 32; x += 16)
                painter.fillRect(x, y, 8, 8, QColor(80, 160, 255));
        break;
    case 2:
        painter.setBrush(QColor(255, 90, 120));
        painter.setPen(Qt::NoPen);
        for (int y = 4; y < 32; y += 10)
            for (int x = 4; x < 32; x += 10)
                painter.drawEllipse(QPointF(x, y), 3, 3);
        break;
    case 3: {
        QPainterPath wave;
        wave.moveTo(0, 16);
        wave.cubicTo(8, 4, 24, 28, 32, 16);
        painter.strokePath(wave, QPen(QColor(120, 255, 160), 4));
        break;
    }
    default: {
        QLinearGradient gradient(0, 0, 32, 32);
        gradient.setColorAt(0, QColor(255, 215, 0));
        gradient.setColorAt(1, QColor(200, 60, 255));
        painter.fillRect(image.rect(), gradient);
        break;
    }
    }
    return image;
}

} // namespace

const QVector<QImage> &OvRovivizeRoreSetter::presetTextures()
{
    static const QVector<QImage> textures{drawTexture(0), drawTexture(1), drawTexture(2), drawTexture(3),
                                          drawTexture(4)};
    return textures;
}

OvRovivizeRoreSetter::OvRovivizeRoreSetter(const OvRovivizeRoreInfo &info, QWidget *parent)
    : QWidget(parent)
    , m_preview(std::make_unique<OvRovivizeRore>())
    , m_pickColour([this](QColor &colour) {
        const QColor chosen = QColorDialog::getColor(colour, this, QString(), QColorDialog::ShowAlphaChannel);
        if (!chosen.isValid())
            return false;
        colour = chosen;
        return true;
    })
    , m_pickFile([](QWidget *owner) {
        return QFileDialog::getOpenFileName(owner, tr("获取纹理图片"), picturesFolder(),
                                            tr("Images (*.png *.xpm *.jpg)"));
    })
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("OvRovivizeRoreSetter"));
    m_preview->setInfo(info);
    resize(1112, 936);

    auto *left = named(new QWidget, "left_pane");
    left->setFixedWidth(320);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->addWidget(buildBasicPane());
    leftLayout->addWidget(buildFillPane());
    leftLayout->addWidget(buildOutlinePane());
    leftLayout->addWidget(buildShadowPane());
    leftLayout->addWidget(buildAnimationPane());
    leftLayout->addStretch();
    auto *right = named(new QWidget, "right_pane");
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->addWidget(buildContentPane());
    rightLayout->addWidget(buildPreviewPane(), 1);
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(15);
    layout->setContentsMargins(11, 11, 11, 11);
    // The settings column scrolls when the screen is too low for all of it.
    auto *leftScroll = new QScrollArea;
    leftScroll->setObjectName(QStringLiteral("left_scroll"));
    leftScroll->setFrameShape(QFrame::NoFrame);
    leftScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    leftScroll->setWidgetResizable(true);
    leftScroll->setWidget(left);
    leftScroll->viewport()->setAutoFillBackground(false);
    left->setAutoFillBackground(false);
    leftScroll->setFixedWidth(left->width() + leftScroll->verticalScrollBar()->sizeHint().width());
    leftScroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    layout->addWidget(leftScroll);
    layout->addWidget(right, 1);

    connect(m_preview.get(), &OvRovivizeRore::lineChanged, this, &OvRovivizeRoreSetter::showHints);
    showHints(m_preview->currentLine());
    m_seenSize = m_preview->info().displaySize;
    m_previewTimer = new QTimer(this);
    m_previewTimer->setInterval(previewIntervalMs);
    connect(m_previewTimer, &QTimer::timeout, this, &OvRovivizeRoreSetter::previewTick);
    m_preview->play();
    // On a small screen the form keeps the dialog's frame on the screen; the
    // dialog centres on the main window, which may stand wider than a
    // 1024-pixel screen, hence the wide allowance.
    const QScreen *shown = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect room = shown ? shown->availableGeometry() : QRect(0, 0, 1920, 1080);
    resize(qMin(width(), room.width() - 240), qMin(600, room.height() - 240));
}

OvRovivizeRoreSetter::~OvRovivizeRoreSetter() = default;

OvRovivizeRoreInfo OvRovivizeRoreSetter::info() const
{
    return m_preview->info();
}

QWidget *OvRovivizeRoreSetter::header(const QString &title, QWidget *lead)
{
    auto *line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background-color:rgb(153,153,153);"));
    auto *holder = new QWidget;
    holder->setFixedHeight(24);
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lead ? lead : label(title));
    layout->addWidget(line, 1);
    return holder;
}

void OvRovivizeRoreSetter::editFont(const std::function<void(QFont &)> &change)
{
    QFont font = m_preview->info().font;
    change(font);
    m_preview->setFont(font);
}

void OvRovivizeRoreSetter::editRecord(const std::function<void(OvRovivizeRoreInfo &)> &change)
{
    OvRovivizeRoreInfo record = m_preview->info();
    change(record);
    m_preview->setInfo(record);
}

void OvRovivizeRoreSetter::editShadow(const std::function<void(OvRovivizeRoreInfo &)> &change)
{
    OvRovivizeRoreInfo record = m_preview->info();
    change(record);
    m_preview->setShadow({record.shadowEnabled, record.shadowOffsetX, record.shadowOffsetY, record.shadowBlur,
                          record.shadowColor});
}

QWidget *OvRovivizeRoreSetter::buildBasicPane()
{
    const OvRovivizeRoreInfo record = m_preview->info();
    auto *fontBox = named(new QFontComboBox, "font", QSize(106, 22));
    fontBox->setCurrentFont(record.font);
    connect(fontBox, &QComboBox::currentTextChanged, this,
            [this](const QString &family) { editFont([&](QFont &f) { f.setFamily(family); }); });

    auto *size = named(new QComboBox, "fontsize", QSize(64, 22));
    size->setEditable(true);
    size->addItems({"10", "20", "30", "40", "70", "100"});
    auto *validator = new QIntValidator(size);
    validator->setBottom(1);
    size->lineEdit()->setValidator(validator);
    size->lineEdit()->setTextMargins(3, 0, 0, 0);
    // A font sized in pixels shows the points it comes to.
    const int points = record.font.pointSize() > 0 ? record.font.pointSize() : qRound(QFontInfo(record.font).pointSizeF());
    size->setEditText(QString::number(points));
    connect(size, &QComboBox::editTextChanged, this, [this](const QString &text) {
        bool ok = false;
        const int points = text.toInt(&ok);
        editFont([&](QFont &f) {
            if (ok && points >= 1)
                f.setPointSize(points);
        });
    });

    auto *spacing = named(new QDoubleSpinBox, "fontspace");
    spacing->setDecimals(1);
    spacing->setSingleStep(0.1);
    spacing->setSuffix(tr("倍"));
    const double percent = record.font.letterSpacing();
    spacing->setValue((percent == 0 ? 100 : percent) / 100);
    connect(spacing, qOverload<double>(&QDoubleSpinBox::valueChanged), this, [this](double value) {
        editFont([&](QFont &f) { f.setLetterSpacing(f.letterSpacingType(), value * 100); });
    });

    auto *bold = checkable("bold", QStringLiteral("B"), tr("加粗"));
    bold->setChecked(record.font.bold());
    connect(bold, &QToolButton::toggled, this, [this](bool on) { editFont([&](QFont &f) { f.setBold(on); }); });
    auto *italic = checkable("italic", QStringLiteral("I"), tr("斜体"));
    italic->setChecked(record.font.italic());
    connect(italic, &QToolButton::toggled, this,
            [this](bool on) { editFont([&](QFont &f) { f.setItalic(on); }); });
    auto *underline = checkable("underline", QStringLiteral("U"), tr("下划线"));
    underline->setChecked(record.underline);
    connect(underline, &QToolButton::toggled, this, [this](bool on) { m_preview->setUnderline(on); });

    // Set before they join their group, which keeps the last one checked.
    auto *left = checkable("left", QStringLiteral("L"), tr("居左对齐"));
    auto *center = checkable("center", QStringLiteral("C"), tr("居中对齐"));
    auto *right = checkable("right", QStringLiteral("R"), tr("居右对齐"));
    left->setChecked(record.alignment & Qt::AlignLeft);
    center->setChecked(record.alignment & Qt::AlignHCenter);
    right->setChecked(record.alignment & Qt::AlignRight);
    m_alignGroup = new QButtonGroup(this);
    m_alignGroup->setExclusive(true);
    const int alignments[] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignHCenter | Qt::AlignVCenter,
                              Qt::AlignRight | Qt::AlignVCenter};
    QToolButton *buttons[] = {left, center, right};
    for (int i = 0; i < 3; ++i)
        m_alignGroup->addButton(buttons[i], alignments[i]);
    connect(m_alignGroup, qOverload<QAbstractButton *, bool>(&QButtonGroup::buttonToggled), this,
            [this](QAbstractButton *button, bool checked) {
                if (checked)
                    m_preview->setAlignment(m_alignGroup->id(button));
            });

    QPushButton *back = colourButton("back_color", record.backgroundColor);
    connectColourButton(back, [this](const QColor &c) { m_preview->setBackgroundColor(c); });

    auto *pane = named(new QWidget, "basic_pane");
    auto *layout = new QVBoxLayout(pane);
    layout->addWidget(header(tr("基础设置")));
    layout->addWidget(row({fontBox, size}));
    layout->addWidget(row({label(tr("间距：")), spacing, bold, italic, underline}));
    layout->addWidget(row({left, center, right, label(tr("背景：")), back}));
    return pane;
}

QPushButton *OvRovivizeRoreSetter::colourButton(const QString &name, const QColor &colour)
{
    auto *button = new QPushButton;
    button->setObjectName(name);
    button->setFixedSize(26, 22);
    setButtonColour(button, colour);
    return button;
}

void OvRovivizeRoreSetter::setButtonColour(QPushButton *button, const QColor &colour)
{
    button->setProperty(buttonColour, colour);
    button->setStyleSheet(QStringLiteral("background-color: %1;").arg(colour.name(QColor::HexArgb)));
}

void OvRovivizeRoreSetter::connectColourButton(QPushButton *button, std::function<void(const QColor &)> changed)
{
    connect(button, &QPushButton::clicked, this, [this, button, changed] {
        QColor colour = button->property(buttonColour).value<QColor>();
        if (!m_pickColour(colour))
            return;
        setButtonColour(button, colour);
        changed(colour);
    });
}

QWidget *OvRovivizeRoreSetter::buildFillPane()
{
    auto *pane = named(new QWidget, "fill_pane");
    auto *layout = new QVBoxLayout(pane);
    layout->addWidget(header(tr("填充设置")));

    // Fill types and their panes.
    auto *none = checkable("none_type", QString(), tr("无填充"));
    auto *pure = checkable("pure_type", QString(), tr("纯色填充"));
    auto *gradient = checkable("gradient_type", QString(), tr("渐变填充"));
    auto *image = checkable("image_type", QString(), tr("纹理填充"));
    QToolButton *typeButtons[] = {none, pure, gradient, image};
    for (int kind = 0; kind < 4; ++kind)
        typeButtons[kind]->setIcon(fillTypeIcon(kind));
    m_fillGroup = new QButtonGroup(this);
    m_fillGroup->setExclusive(true);
    auto *nonePane = named(new QWidget, "none_pane");
    m_purePane = named(new QWidget, "pure_pane");
    auto *gradientPane = named(new QWidget, "gradient_pane");
    m_imagePane = named(new QWidget, "imag_pane");
    QAbstractButton *types[] = {none, pure, gradient, image};
    QWidget *panes[] = {nonePane, m_purePane, gradientPane, m_imagePane};
    for (int i = 0; i < 4; ++i) {
        m_fillGroup->addButton(types[i]);
        m_fillPanes.insert(types[i], panes[i]);
        panes[i]->setFixedHeight(67);
        panes[i]->hide();
    }
    connect(m_fillGroup, qOverload<QAbstractButton *, bool>(&QButtonGroup::buttonToggled), this,
            &OvRovivizeRoreSetter::onFillTypeToggled);
    layout->addWidget(row({label(tr("类型：")), none, pure, gradient, image}));

    // Solid colours: five presets and a custom one.
    m_presetGroup = new QButtonGroup(this);
    m_presetGroup->setExclusive(true);
    auto *pureLayout = new QHBoxLayout(m_purePane);
    pureLayout->addWidget(label(tr("预设：")));
    const QColor presets[] = {Qt::white, Qt::black, Qt::red, Qt::blue, Qt::green};
    for (int i = 0; i < 5; ++i) {
        auto *preset = new QPushButton;
        preset->setObjectName(QStringLiteral("pure%1").arg(i + 1));
        preset->setFixedSize(26, 22);
        preset->setCheckable(true);
        setButtonColour(preset, presets[i]);
        m_presetGroup->addButton(preset);
        pureLayout->addWidget(preset);
    }
    m_selfPure = colourButton(QStringLiteral("self_pure"), Qt::white);
    pureLayout->addWidget(label(tr("自定义：")));
    pureLayout->addWidget(m_selfPure);
    m_purePane->setProperty(colourCommander, QColor(Qt::white));
    connect(m_presetGroup, qOverload<QAbstractButton *, bool>(&QButtonGroup::buttonToggled), this,
            [this](QAbstractButton *button, bool checked) {
                if (checked)
                    m_purePane->setProperty(colourCommander, button->property(buttonColour));
            });
    connectColourButton(m_selfPure,
                        [this](const QColor &c) { m_purePane->setProperty(colourCommander, c); });
    new OvPropertyChangedEventFilter(m_purePane, [this](const QString &name, const QVariant &value) {
        if (name == QLatin1String(colourCommander))
            applyFillColour(value.value<QColor>());
    });

    // Linear gradient: stops and an angle.
    m_gradientLine = named(new OvGradientCreator, "gradient_line", QSize(160, 32));
    m_gradientLine->setStops({{0.0, Qt::white}, {1.0, Qt::black}});
    m_gradientAngle = named(new QSpinBox, "gradient_angle", QSize(64, 22));
    m_gradientAngle->setRange(0, 359);
    m_gradientResult = named(new QLabel, "gradient_result", QSize(18, 16));
    auto *gradientLayout = new QHBoxLayout(gradientPane);
    gradientLayout->addWidget(m_gradientLine);
    gradientLayout->addWidget(label(tr("角度：")));
    gradientLayout->addWidget(m_gradientAngle);
    gradientLayout->addWidget(m_gradientResult);
    connect(m_gradientLine, &OvGradientCreator::changed, this, &OvRovivizeRoreSetter::applyGradient);
    connect(m_gradientAngle, qOverload<int>(&QSpinBox::valueChanged), this, &OvRovivizeRoreSetter::applyGradient);
    m_gradientResult->installEventFilter(this);

    // Textures: five presets, the custom picture and a file choice.
    m_textureGroup = new QButtonGroup(this);
    m_textureGroup->setExclusive(true);
    auto *imageLayout = new QHBoxLayout(m_imagePane);
    imageLayout->addWidget(label(tr("预设：")));
    auto textureButton = [this](const QString &name, const QImage &picture) {
        auto *button = new QToolButton;
        button->setObjectName(name);
        button->setFixedSize(26, 22);
        button->setCheckable(true);
        button->setProperty(imageCommander, picture);
        button->setIcon(QIcon(QPixmap::fromImage(picture)));
        m_textureGroup->addButton(button);
        return button;
    };
    for (int i = 0; i < 5; ++i)
        imageLayout->addWidget(textureButton(QStringLiteral("image%1").arg(i + 1), presetTextures()[i]));
    const QImage custom = m_preview->info().textureImage;
    m_selfImage = textureButton(QStringLiteral("self_image"), custom.isNull() ? presetTextures()[0] : custom);
    imageLayout->addWidget(label(tr("自定义：")));
    imageLayout->addWidget(m_selfImage);
    auto *select = named(new QPushButton(tr("选择文件")), "select_image", QSize(72, 22));
    select->setFlat(true);
    imageLayout->addWidget(select);
    connect(m_textureGroup, qOverload<QAbstractButton *, bool>(&QButtonGroup::buttonToggled), this,
            [this](QAbstractButton *button, bool checked) {
                if (checked)
                    m_imagePane->setProperty(imageCommander, button->property(imageCommander));
            });
    new OvPropertyChangedEventFilter(m_imagePane, [this](const QString &name, const QVariant &value) {
        if (name == QLatin1String(imageCommander))
            applyFillTexture(value.value<QImage>());
    });
    connect(select, &QPushButton::clicked, this, &OvRovivizeRoreSetter::chooseTextureFile);

    for (QWidget *fillPane : panes)
        layout->addWidget(fillPane);
    loadFillFromRecord();
    return pane;
}

// The fill kind of the record picks the type; the handlers, connected by
// now, hand the same brush back to the preview.
void OvRovivizeRoreSetter::loadFillFromRecord()
{
    const QBrush brush = m_preview->info().fillBrush;
    // The pane is not part of the form yet: the buttons are found in the map.
    auto typeButton = [this](const char *name) {
        const QList<QAbstractButton *> types = m_fillPanes.keys();
        return *std::find_if(types.begin(), types.end(),
                             [name](QAbstractButton *b) { return b->objectName() == QLatin1String(name); });
    };
    switch (brush.style()) {
    case Qt::SolidPattern:
        if (brush.color() == QColor(Qt::transparent)) {
            typeButton("none_type")->setChecked(true);
        } else {
            typeButton("pure_type")->setChecked(true);
            m_purePane->setProperty(colourCommander, brush.color());
        }
        break;
    case Qt::LinearGradientPattern: {
        const auto *gradient = static_cast<const QLinearGradient *>(brush.gradient());
        m_gradientLine->setStops(gradient->stops());
        m_gradientAngle->setValue(RovivizeRore::gradientAngle(gradient->start(), gradient->finalStop()));
        typeButton("gradient_type")->setChecked(true);
        break;
    }
    case Qt::TexturePattern:
        typeButton("image_type")->setChecked(true);
        m_imagePane->setProperty(imageCommander, brush.textureImage());
        break;
    default: break;
    }
}

void OvRovivizeRoreSetter::onFillTypeToggled(QAbstractButton *button, bool checked)
{
    QBrush brush = m_preview->info().fillBrush;
    m_fillPanes.value(button)->setVisible(checked);
    if (!checked)
        return;
    const QString name = button->objectName();
    if (name == QLatin1String("none_type")) {
        brush = QBrush(Qt::transparent, Qt::SolidPattern);
    } else if (name == QLatin1String("pure_type")) {
        brush = QBrush(m_purePane->property(colourCommander).value<QColor>(), Qt::SolidPattern);
    } else if (name == QLatin1String("gradient_type")) {
        brush = QBrush(currentGradient(QRect(QPoint(0, 0), m_preview->info().displaySize)));
        m_gradientResult->update();
    } else {
        brush = QBrush(m_selfImage->property(imageCommander).value<QImage>());
    }
    m_preview->setFillBrush(brush);
}

void OvRovivizeRoreSetter::applyFillColour(const QColor &colour)
{
    QBrush brush = m_preview->info().fillBrush;
    brush.setColor(colour);
    m_preview->setFillBrush(brush);
}

void OvRovivizeRoreSetter::applyFillTexture(const QImage &image)
{
    QBrush brush = m_preview->info().fillBrush;
    brush.setTextureImage(image);
    m_preview->setFillBrush(brush);
}

QLinearGradient OvRovivizeRoreSetter::currentGradient(const QRect &rect) const
{
    return RovivizeRore::gradientForRect(rect, m_gradientLine->stops(), m_gradientAngle->value());
}

void OvRovivizeRoreSetter::applyGradient()
{
    m_preview->setFillBrush(QBrush(currentGradient(QRect(QPoint(0, 0), m_preview->info().displaySize))));
    m_gradientResult->update();
}

bool OvRovivizeRoreSetter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_gradientResult && event->type() == QEvent::Paint) {
        QPainter painter(m_gradientResult);
        painter.fillRect(painter.viewport(), QBrush(currentGradient(QRect(QPoint(0, 0), m_gradientResult->size()))));
    }
    return QWidget::eventFilter(watched, event);
}

void OvRovivizeRoreSetter::chooseTextureFile()
{
    const QString file = m_pickFile(this);
    if (file.isEmpty())
        return;
    const QImage picture = loadTexture(file);
    m_selfImage->setProperty(imageCommander, picture);
    m_selfImage->setIcon(QIcon(QPixmap::fromImage(picture)));
    m_imagePane->setProperty(imageCommander, picture);
    m_preview->setTextureImage(picture);
}

QWidget *OvRovivizeRoreSetter::buildOutlinePane()
{
    const OvRovivizeRoreInfo record = m_preview->info();
    auto *check = named(new QCheckBox(tr("轮廓")), "profix_check_button");
    check->setChecked(record.outlineEnabled);
    auto *width = named(new QSpinBox, "profix_line_width", QSize(64, 22));
    width->setRange(0, 99);
    width->setValue(int(record.outlinePen.widthF()));
    QPushButton *colour = colourButton(QStringLiteral("profix_color"), record.outlinePen.color());
    QWidget *settings = row({label(tr("线宽：")), width, label(tr("颜色：")), colour}, "profix_set");
    settings->setEnabled(record.outlineEnabled);
    connect(check, &QCheckBox::toggled, this, [this, settings](bool on) {
        settings->setEnabled(on);
        m_preview->setOutlineEnabled(on);
    });
    connect(width, qOverload<int>(&QSpinBox::valueChanged), this, [this](int value) {
        QPen pen = m_preview->info().outlinePen;
        pen.setWidth(value);
        m_preview->setOutlinePen(pen);
    });
    connectColourButton(colour, [this](const QColor &c) {
        QPen pen = m_preview->info().outlinePen;
        pen.setColor(c);
        m_preview->setOutlinePen(pen);
    });
    auto *pane = named(new QWidget, "profix_pane");
    auto *layout = new QVBoxLayout(pane);
    layout->addWidget(header(QString(), check));
    layout->addWidget(settings);
    return pane;
}

QWidget *OvRovivizeRoreSetter::buildShadowPane()
{
    const OvRovivizeRoreInfo record = m_preview->info();
    auto *check = named(new QCheckBox(tr("阴影")), "shadow_check_button");
    check->setChecked(record.shadowEnabled);
    auto offset = [](const char *name, double value) {
        auto *box = named(new QSpinBox, name, QSize(64, 22));
        box->setRange(-200, 200);
        box->setValue(int(value));
        return box;
    };
    QSpinBox *x = offset("offset_x", record.shadowOffsetX);
    QSpinBox *y = offset("offset_y", record.shadowOffsetY);
    QPushButton *colour = colourButton(QStringLiteral("shadow_color"), record.shadowColor);
    auto *blur = named(new QDoubleSpinBox, "shadow_blurry", QSize(64, 22));
    blur->setDecimals(2);
    blur->setSingleStep(1);
    blur->setValue(record.shadowBlur);
    auto *settings = named(new QWidget, "aaa");
    auto *settingsLayout = new QVBoxLayout(settings);
    settingsLayout->setContentsMargins(0, 0, 0, 0);
    settingsLayout->addWidget(row({label(tr("X：")), x, label(tr("Y：")), y}));
    settingsLayout->addWidget(row({label(tr("颜色：")), colour, label(tr("模糊：")), blur}));
    settings->setEnabled(record.shadowEnabled);
    connect(check, &QCheckBox::toggled, this, [this, settings](bool on) {
        settings->setEnabled(on);
        editShadow([&](OvRovivizeRoreInfo &r) { r.shadowEnabled = on; });
    });
    connect(x, qOverload<int>(&QSpinBox::valueChanged), this,
            [this](int v) { editShadow([&](OvRovivizeRoreInfo &r) { r.shadowOffsetX = v; }); });
    connect(y, qOverload<int>(&QSpinBox::valueChanged), this,
            [this](int v) { editShadow([&](OvRovivizeRoreInfo &r) { r.shadowOffsetY = v; }); });
    connect(blur, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            [this](double v) { editShadow([&](OvRovivizeRoreInfo &r) { r.shadowBlur = v; }); });
    connectColourButton(colour,
                        [this](const QColor &c) { editShadow([&](OvRovivizeRoreInfo &r) { r.shadowColor = c; }); });
    auto *pane = named(new QWidget, "shadow_pane");
    auto *layout = new QVBoxLayout(pane);
    layout->addWidget(header(QString(), check));
    layout->addWidget(settings);
    return pane;
}

QWidget *OvRovivizeRoreSetter::buildAnimationPane()
{
    const OvRovivizeRoreInfo record = m_preview->info();
    m_transitions = named(new QComboBox, "switch_animation", QSize(160, 22));
    m_transitions->addItem(tr("随机"));
    m_transitions->addItem(tr("水平滚动"));
    for (const RovivizeRore::OvTransitionEntry &entry : RovivizeRore::transitionTable())
        m_transitions->addItem(entry.name);

    auto seconds = [](const char *name, double low, double high, int ms) {
        auto *box = named(new QDoubleSpinBox, name);
        box->setDecimals(1);
        box->setRange(low, high);
        box->setSuffix(tr("秒"));
        box->setValue(ms / 1000.0);
        return box;
    };
    QDoubleSpinBox *switchTime = seconds("switch_time", 0.1, 10, record.transitionDuration);
    QDoubleSpinBox *stayTime = seconds("stay_time", 0, 30, record.stayDuration);
    connect(switchTime, qOverload<double>(&QDoubleSpinBox::valueChanged), this, [this](double v) {
        editRecord([&](OvRovivizeRoreInfo &r) { r.transitionDuration = int(v * 1000 + 1e-6); });
    });
    connect(stayTime, qOverload<double>(&QDoubleSpinBox::valueChanged), this, [this](double v) {
        editRecord([&](OvRovivizeRoreInfo &r) { r.stayDuration = int(v * 1000 + 1e-6); });
    });
    auto pixels = [](const char *name, int high, int value) {
        auto *box = named(new QSpinBox, name, QSize(64, 22));
        box->setRange(0, high);
        box->setSuffix(tr("像素"));
        box->setValue(value);
        return box;
    };
    QSpinBox *speed = pixels("speed", 100, record.scrollSpeed);
    QSpinBox *gap = pixels("cohesion", 8192, record.scrollGap);
    connect(speed, qOverload<int>(&QSpinBox::valueChanged), this,
            [this](int v) { editRecord([&](OvRovivizeRoreInfo &r) { r.scrollSpeed = v; }); });
    connect(gap, qOverload<int>(&QSpinBox::valueChanged), this,
            [this](int v) { editRecord([&](OvRovivizeRoreInfo &r) { r.scrollGap = v; }); });

    m_animationSet = row({label(tr("转场时长：")), switchTime, label(tr("停留时长：")), stayTime}, "animation_set");
    m_scrollSet = row({label(tr("速度：")), speed, label(tr("衔接：")), gap}, "scroll_set");
    connect(m_transitions, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &OvRovivizeRoreSetter::onTransitionChosen);
    m_transitions->setCurrentIndex(record.horizontalScroll ? 1
                                   : record.transitionIndex == -1 ? 0
                                                                  : record.transitionIndex + 2);
    m_animationSet->setVisible(!record.horizontalScroll);
    m_scrollSet->setVisible(record.horizontalScroll);

    auto *pane = named(new QWidget, "animation_pane");
    auto *layout = new QVBoxLayout(pane);
    layout->addWidget(header(tr("动画")));
    layout->addWidget(row({label(tr("转场动画：")), m_transitions}));
    layout->addWidget(m_animationSet);
    layout->addWidget(m_scrollSet);
    return pane;
}

void OvRovivizeRoreSetter::onTransitionChosen(int index)
{
    const bool ticker = index == 1;
    m_animationSet->setVisible(!ticker);
    m_scrollSet->setVisible(ticker);
    m_preview->setHorizontalScroll(ticker);
    if (!ticker)
        m_preview->setTransitionIndex(index == 0 ? -1 : index - 2);
}

QWidget *OvRovivizeRoreSetter::buildContentPane()
{
    const OvRovivizeRoreInfo record = m_preview->info();
    auto size = [](const char *name, int high, int value) {
        auto *box = named(new QSpinBox, name, QSize(64, 22));
        box->setRange(1, high);
        box->setValue(value);
        return box;
    };
    QSpinBox *width = size("width", 3840, record.displaySize.width());
    QSpinBox *height = size("height", 2160, record.displaySize.height());
    connect(width, qOverload<int>(&QSpinBox::valueChanged), this,
            [this](int v) { editRecord([&](OvRovivizeRoreInfo &r) { r.displaySize.setWidth(v); }); });
    connect(height, qOverload<int>(&QSpinBox::valueChanged), this,
            [this](int v) { editRecord([&](OvRovivizeRoreInfo &r) { r.displaySize.setHeight(v); }); });

    auto *text = named(new QPlainTextEdit, "input_text");
    QFont textFont(QStringLiteral("微软雅黑"));
    textFont.setPointSize(14);
    text->setFont(textFont);
    text->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255); background: #2a2a2b;"));
    text->setFrameShape(QFrame::NoFrame);
    text->setPlaceholderText(tr("请输入文本"));
    text->setPlainText(record.text);
    connect(text, &QPlainTextEdit::textChanged, this, [this, text] { m_preview->setText(text->toPlainText()); });

    auto *pane = named(new QWidget, "right_top");
    auto *layout = new QVBoxLayout(pane);
    auto *top = new QWidget;
    auto *topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(label(tr("内容")));
    topLayout->addStretch();
    for (QWidget *w : {static_cast<QWidget *>(label(tr("显示区域："))), static_cast<QWidget *>(label(tr("W："))),
                       static_cast<QWidget *>(width), static_cast<QWidget *>(label(tr("H："))),
                       static_cast<QWidget *>(height)})
        topLayout->addWidget(w);
    layout->addWidget(top);
    layout->addWidget(text);
    return pane;
}

QWidget *OvRovivizeRoreSetter::buildPreviewPane()
{
    m_widthHint = named(new QLabel, "info");
    m_pageHint = named(new QLabel, "page_info");
    for (QLabel *hint : {m_widthHint, m_pageHint})
        hint->setStyleSheet(QStringLiteral("color: #999999;"));
    m_viewer = named(new OvImageViewer, "show_pane");
    m_viewer->setMinimumHeight(230);
    m_viewer->setOverviewVisible(false);
    m_viewer->setImageSource([this] { return m_preview->picture(); });
    m_viewer->setBackgroundPainter([](QPainter &painter, const QRect &rect) {
        painter.fillRect(rect, QColor(QStringLiteral("#2a2a2b")));
    });
    m_viewer->setUnderlayPainter([](QPainter &painter, const QRect &rect) {
        static const QImage tile = [] {
            QImage checks(40, 40, QImage::Format_RGB32);
            QPainter p(&checks);
            p.fillRect(0, 0, 20, 20, QColor(71, 71, 71));
            p.fillRect(20, 20, 20, 20, QColor(71, 71, 71));
            p.fillRect(20, 0, 20, 20, QColor(153, 153, 153));
            p.fillRect(0, 20, 20, 20, QColor(153, 153, 153));
            return checks;
        }();
        painter.fillRect(rect, QBrush(tile));
    });
    auto *pane = named(new QWidget, "right_bottom");
    auto *layout = new QVBoxLayout(pane);
    auto *top = new QWidget;
    auto *topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(label(tr("预览")));
    topLayout->addStretch();
    // The hint gives way on a narrow screen rather than widen the form.
    m_widthHint->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_widthHint->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    topLayout->addWidget(m_widthHint, 1);
    topLayout->addWidget(m_pageHint);
    layout->addWidget(top);
    layout->addWidget(m_viewer, 1);
    return pane;
}

void OvRovivizeRoreSetter::showHints(const QTextLine &line)
{
    m_widthHint->setText(tr("提示：当前文字宽度%1像素").arg(line.isValid() ? line.naturalTextWidth() : 0.0));
    m_pageHint->setText(tr("%1页").arg(m_preview->lineCount()));
}

QImage OvRovivizeRoreSetter::loadTexture(const QString &file)
{
    // The picture goes into the record and its stream: a photo straight
    // from a camera is brought down to a size a glyph fill can use.
    QImageReader reader(file);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.width() > maxTextureSide || size.height() > maxTextureSide)
        reader.setScaledSize(size.scaled(maxTextureSide, maxTextureSide, Qt::KeepAspectRatio));
    QImage picture = reader.read();
    if (picture.width() > maxTextureSide || picture.height() > maxTextureSide)
        picture = picture.scaled(maxTextureSide, maxTextureSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return picture;
}

bool OvRovivizeRoreSetter::isPreviewRunning() const
{
    return m_previewTimer->isActive();
}

// The preview animates only while someone can see it.
void OvRovivizeRoreSetter::showEvent(QShowEvent *event)
{
    m_previewTimer->start();
    QWidget::showEvent(event);
}

void OvRovivizeRoreSetter::hideEvent(QHideEvent *event)
{
    m_previewTimer->stop();
    QWidget::hideEvent(event);
}

void OvRovivizeRoreSetter::previewTick()
{
    m_preview->update();
    const QSize size = m_preview->info().displaySize;
    if (size != m_seenSize) {
        m_seenSize = size;
        m_viewer->fitToWindow();
    }
    m_viewer->update();
}
