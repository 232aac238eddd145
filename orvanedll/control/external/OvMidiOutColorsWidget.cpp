#include "control/external/OvMidiOutColorsWidget.h"

#include "control/external/OvMappingEditorBase.h"
#include "control/external/OvMidiExtrnalControlManager.h"

#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolTip>
#include <QVBoxLayout>

namespace {
constexpr int marginX = 20;
constexpr int marginY = 10;
constexpr int colourCount = 128;
const QColor swatchBackground(QStringLiteral("#242425"));
} // namespace

OvMidiOutColorsWidget::OvMidiOutColorsWidget(const MidiInvokeConf::StatusColours &colours, QWidget *parent,
                                             OvMidiExtrnalControlManager *manager)
    : OvDialogContentBase(parent),
      m_manager(manager ? manager : OvMidiExtrnalControlManager::instance()),
      m_colours(colours)
{
    setObjectName(QStringLiteral("OvMidiOutColorsWidget"));
    build();
    label->setMouseTracking(true);
    label->installEventFilter(this);
    for (const OvMidiExtrnalControlManager::Palette &palette : m_manager->palettes()) {
        const int tab = tabWidget->addTab(new QWidget(tabWidget), OvMidiExtrnalControlManager::paletteName(palette.first));
        tabWidget->tabBar()->setTabData(tab, palette.first);
    }
    tabWidget->setCurrentIndex(0);
    on_tabWidget_currentChanged(0);
    setFixedWidth(gridWidth + 20);
    m_tipTimer.setSingleShot(true);
    connect(&m_tipTimer, &QTimer::timeout, this, [this] {
        QToolTip::showText(QCursor::pos(), m_tipText, label, m_hoverRect);
    });
    QMetaObject::connectSlotsByName(this);
}

void OvMidiOutColorsWidget::build()
{
    resize(712, 437);
    QFont font = this->font();
    font.setFamily(QStringLiteral("微软雅黑"));
    setFont(font);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QHBoxLayout *row = nullptr;
    layout->addWidget(OvMappingEditorBase::createTopBar(this, tabWidget, row));
    scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setStyleSheet(QStringLiteral("QScrollArea{border:0px solid #242425;}"));
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidgetResizable(true);
    label = new QLabel;
    label->setObjectName(QStringLiteral("label"));
    // The filter paints the background and the highlights under the
    // picture, so the label itself stays transparent.
    label->setStyleSheet(QStringLiteral("background:transparent;border:0px solid #242425;"));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFocusPolicy(Qt::StrongFocus);
    label->setAccessibleName(tr("颜色"));
    scrollArea->setWidget(label);
    layout->addWidget(scrollArea, 1);
}

int OvMidiOutColorsWidget::cellAt(const QPoint &point)
{
    // The grid's own size bounds it: a label wider than the picture must
    // not turn its right margin into the next row's first cell.
    if (point.x() < marginX || point.x() >= gridWidth - marginX || point.y() < marginY
        || point.y() >= gridHeight - marginY)
        return -1;
    return (point.x() - marginX) / cellWidth + ((point.y() - marginY) / cellHeight) * columns;
}

QRect OvMidiOutColorsWidget::cellRect(int index)
{
    if (index < 0 || index >= colourCount)
        return QRect();
    return QRect(cellWidth * (index % columns) + marginX, cellHeight * (index / columns) + marginY, 60, 60);
}

QString OvMidiOutColorsWidget::cellLabel(int index, int palette) const
{
    QStringList states;
    for (auto it = m_colours.cbegin(); it != m_colours.cend(); ++it)
        if (it.value() == qMakePair(qint32(index), qint32(palette)))
            states << m_manager->stateName(it.key());
    QString text = QString::number(index);
    if (!states.isEmpty())
        text += QLatin1Char('-') + states.join(QStringLiteral(", "));
    return text;
}

void OvMidiOutColorsWidget::on_tabWidget_currentChanged(int position)
{
    const QList<OvMidiExtrnalControlManager::Palette> palettes = m_manager->palettes();
    if (position < 0 || position >= palettes.size())
        return;
    m_value.second = palettes.at(position).first;
    label->setPixmap(QPixmap::fromImage(gridPicture(palettes.at(position).second, m_value.second)));
}

QImage OvMidiOutColorsWidget::gridPicture(const QStringList &colours, int palette) const
{
    QImage picture(gridWidth, gridHeight, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    painter.setFont(font());
    const QFontMetrics metrics(font());
    for (int g = 0; g < colours.size() && g < colourCount; ++g) {
        const int x = cellWidth * (g % columns) + 30;
        const int y = cellHeight * (g / columns) + 20;
        const QColor colour(colours.at(g));
        if (colour.isValid()) {
            const QRect swatch(x, y, 40, 24);
            painter.fillRect(swatch, Qt::white);
            painter.fillRect(swatch.adjusted(2, 2, -2, -2), swatchBackground);
            painter.fillRect(swatch.adjusted(4, 4, -4, -4), colour);
        }
        const QString text = metrics.elidedText(cellLabel(g, palette), Qt::ElideRight, 60);
        painter.drawText(QRect(x - 10, y + 24 + 4, 60, 16), Qt::AlignCenter, text);
    }
    return picture;
}

void OvMidiOutColorsWidget::setColorValue(const ColourValue &value)
{
    m_value = value;
    m_selectedRect = cellRect(value.first);
    if (value.second >= 0 && value.second < tabWidget->count())
        tabWidget->setCurrentIndex(value.second);
    m_value.second = tabWidget->tabBar()->tabData(tabWidget->currentIndex()).toInt();
    label->update();
    scrollToSelection();
}

void OvMidiOutColorsWidget::scrollToSelection()
{
    if (m_selectedRect.isValid())
        scrollArea->ensureVisible(m_selectedRect.center().x(), m_selectedRect.center().y(), 0, 256);
}

void OvMidiOutColorsWidget::select(int index)
{
    if (index < 0 || index >= colourCount || index == m_value.first)
        return;
    m_value.first = index;
    m_selectedRect = cellRect(index);
    label->update();
}

void OvMidiOutColorsWidget::hover(const QPoint &point)
{
    const QRect rect = cellRect(cellAt(point));
    if (rect == m_hoverRect)
        return;
    if (!rect.isEmpty()) {
        m_tipTimer.stop();
        m_tipText = cellLabel(cellAt(point), m_value.second);
        m_tipTimer.start(500);
    }
    m_hoverRect = rect;
    label->update();
}

void OvMidiOutColorsWidget::paintHighlights()
{
    QPainter painter(label);
    painter.fillRect(label->rect(), swatchBackground);
    painter.fillRect(m_hoverRect, QColor(QStringLiteral("#2d4462")));
    painter.fillRect(m_selectedRect, QColor(QStringLiteral("#255085")));
}

bool OvMidiOutColorsWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != label)
        return OvDialogContentBase::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        select(cellAt(static_cast<QMouseEvent *>(event)->pos()));
        break;
    case QEvent::MouseMove:
        hover(static_cast<QMouseEvent *>(event)->pos());
        break;
    case QEvent::Paint:
        paintHighlights();
        break;
    case QEvent::Resize:
        scrollToSelection();
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const int from = qMax(0, m_value.first);
        const int step = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : key == Qt::Key_Up ? -columns
                         : key == Qt::Key_Down ? columns : 0;
        if (step != 0 && from + step >= 0 && from + step < colourCount) {
            select(m_value.first < 0 ? 0 : from + step);
            scrollToSelection();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return false;
}
