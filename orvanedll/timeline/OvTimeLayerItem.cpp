#include "timeline/OvTimeLayerItem.h"

#include "timeline/OvTimeControlItem.h"
#include "timeline/OvTimeDropFileItem.h"
#include "timeline/OvTimeFileItem.h"
#include "timeline/OvTimeLineGlyphs.h"
#include "timeline/OvTimeLineLayer.h"
#include "timeline/OvTimeLineProgram.h"
#include "timeline/OvTimeProgramWidget.h"

#include "delegates/OvLabelEditor.h"
#include "dialogs/OvTipDlg.h"
#include "widgets/OvToolButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>

using OvUILIB::OvToolButton;

OvTimeLayerItem::OvTimeLayerItem(OvTimeLineLayer *layer, QWidget *parent)
    : OvRenderWidget(parent), m_layer(layer), m_programRow(layer->program()->row())
{
    setObjectName(QStringLiteral("layerRow"));
    buildHeader();
    m_name->setText(layer->name());
    m_nameEditor = new OvLabelEditor(m_name, this);
    // The row's own menu offers renaming; the editor starts on a double click.
    m_nameEditor->setTriggers(1);
    m_nameEditor->setFinishedHandler([this](const QString &name) { return acceptName(name); });
    connect(m_nameEditor, &OvLabelEditor::editDone, this, &OvTimeLayerItem::changeName);
    for (QWidget *watched : {static_cast<QWidget *>(m_name), timeArea(), header()})
        watched->installEventFilter(this);
    timeArea()->setMouseTracking(true);
    // The time area paints its whole background: the row under it is not
    // painted again for every repaint of the cells.
    timeArea()->setAttribute(Qt::WA_TranslucentBackground, false);
    timeArea()->setAttribute(Qt::WA_OpaquePaintEvent);
    timeArea()->setAcceptDrops(true);
    buildGestures();
    refresh();
    connect(button(QStringLiteral("visible")), &QAbstractButton::toggled, this,
            [this](bool checked) { m_layer->setVisibleFlag(!checked); });
    connect(button(QStringLiteral("volumn")), &QAbstractButton::toggled, this,
            [this](bool checked) { m_layer->setMuteFlag(checked); });
    setFocusPolicy(Qt::NoFocus);
    setAcceptDrops(true);
}

OvTimeLayerItem::~OvTimeLayerItem()
{
    delete m_dropPreview;
    m_dropPreview = nullptr;
}

void OvTimeLayerItem::buildHeader()
{
    QWidget *form = header();
    form->setObjectName(QStringLiteral("OvTimeLayerItem"));
    auto *bar = new QHBoxLayout(form);
    bar->setObjectName(QStringLiteral("horizontalLayout_2"));
    bar->setSpacing(14);
    bar->setContentsMargins(20, 0, 14, 0);
    auto *aaa = new QWidget(form);
    aaa->setObjectName(QStringLiteral("aaa"));
    aaa->setAttribute(Qt::WA_TranslucentBackground);
    auto *inner = new QHBoxLayout(aaa);
    inner->setObjectName(QStringLiteral("horizontalLayout"));
    inner->setSpacing(8);
    inner->setContentsMargins(0, 0, 0, 0);
    auto *icon = new OvToolButton(aaa);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setFixedSize(16, 16);
    icon->setCheckable(true);
    icon->setEnabled(false);
    OvTimeLineGlyphs::install(icon, QStringLiteral("icon_tuceng.png"), QStringLiteral("icon_seltuceng.png"));
    m_name = new QLabel(aaa);
    m_name->setObjectName(QStringLiteral("name"));
    m_name->setAttribute(Qt::WA_TranslucentBackground);
    inner->addWidget(icon);
    inner->addWidget(m_name, 1);
    bar->addWidget(aaa, 1);
    struct Toggle
    {
        const char *name;
        const char *picture;
        const char *checkedPicture;
        const char *tip;
    };
    for (const Toggle &t : {Toggle{"visible", "btn_kejian_dis_nor_hot_pre.png", "btn_nokejian_dis_nor_hot_pre.png",
                                   QT_TR_NOOP("显示/隐藏图层")},
                            Toggle{"volumn", "btn_voice_dis_nor_hot_pre.png", "btn_novoice_dis_nor_hot_pre.png",
                                   QT_TR_NOOP("静音/取消静音")}}) {
        auto *toggle = new OvToolButton(form);
        toggle->setObjectName(QString::fromLatin1(t.name));
        toggle->setFixedSize(18, 18);
        toggle->setCheckable(true);
        toggle->setToolTip(tr(t.tip));
        toggle->setCursor(Qt::PointingHandCursor);
        OvTimeLineGlyphs::install(toggle, QString::fromLatin1(t.picture), QString::fromLatin1(t.checkedPicture));
        bar->addWidget(toggle);
    }
}

OvToolButton *OvTimeLayerItem::button(const QString &name) const { return findChild<OvToolButton *>(name); }

OvTimeLine *OvTimeLayerItem::ruler() const { return m_layer->program()->timeLine(); }

void OvTimeLayerItem::addCell(OvTimeCellItem *cell)
{
    if (auto *file = qobject_cast<OvTimeFileItem *>(cell))
        m_fileCells.append(file);
    else if (auto *control = qobject_cast<OvTimeControlItem *>(cell))
        m_controlCells.append(control);
    timeArea()->update();
}

void OvTimeLayerItem::addFileCell(OvTimeFileItem *cell)
{
    m_fileCells.append(cell);
    timeArea()->repaint();
}

void OvTimeLayerItem::addControlCell(OvTimeControlItem *cell)
{
    m_controlCells.append(cell);
    timeArea()->update();
}

void OvTimeLayerItem::removeCell(OvTimeCellItem *cell)
{
    m_fileCells.removeAll(static_cast<OvTimeFileItem *>(cell));
    m_controlCells.removeAll(static_cast<OvTimeControlItem *>(cell));
    timeArea()->update();
}

void OvTimeLayerItem::deleteCell(OvTimeCellItem *cell)
{
    if (!cell)
        return;
    // Undo, a peer or Delete may take a cell the program row still lists:
    // no selection, band or drop list keeps it past this point.
    if (m_programRow)
        m_programRow->forgetCell(cell);
    removeCell(cell);
    delete cell;
}

void OvTimeLayerItem::refresh()
{
    // A drag refreshes the row on every step of every cell: only what
    // changed is set again (a new size hint lays the whole list out).
    if (m_name->text() != m_layer->name())
        m_name->setText(m_layer->name());
    for (const auto &[name, checked] : {std::pair<const char *, bool>{"visible", !m_layer->isVisible()},
                                        std::pair<const char *, bool>{"volumn", m_layer->isMuted()}}) {
        OvToolButton *toggle = button(QString::fromLatin1(name));
        // Showing the layer's state is no request to change it.
        if (toggle->isChecked() == checked)
            continue;
        const QSignalBlocker quiet(toggle);
        toggle->setChecked(checked);
        toggle->update();
    }
    if (m_listItem && m_listItem->sizeHint() != QSize(100, m_layer->height() + 1))
        m_listItem->setSizeHint(QSize(100, m_layer->height() + 1));
    timeArea()->update();
}

void OvTimeLayerItem::setCurrent(bool current)
{
    m_name->setStyleSheet(current ? QStringLiteral("color:rgb(38, 135, 254);") : QStringLiteral("color:rgb(255, 255, 255);"));
    button(QStringLiteral("icon"))->setChecked(current);
}

void OvTimeLayerItem::moveToIndex(int layerIndex)
{
    if (!m_programRow)
        return;
    m_programRow->moveLayerRow(this, layerIndex);
    if (m_listItem && m_listItem->listWidget())
        m_listItem->listWidget()->setCurrentItem(m_listItem);
}

void OvTimeLayerItem::removeCellFromLayer(OvTimeCellItem *cell)
{
    if (auto *file = qobject_cast<OvTimeFileItem *>(cell))
        m_layer->removeFile(file->node());
    else if (auto *control = qobject_cast<OvTimeControlItem *>(cell))
        m_layer->removeControl(control->node());
}

int OvTimeLayerItem::layerIndex() const { return m_layer->index(); }

bool OvTimeLayerItem::isEditable() const { return m_layer->layer() && !m_layer->isLocked(); }

bool OvTimeLayerItem::acceptName(const QString &name)
{
    if (name.trimmed().isEmpty()) {
        OvTipDlg::information(this, tr("提示"), tr("图层名不能为空！"));
        return false;
    }
    if (name == m_name->text())
        return false;
    if (m_layer->program()->hasLayerName(name)) {
        OvTipDlg::information(this, tr("提示"), tr("图层名已经存在！"));
        return false;
    }
    return true;
}

void OvTimeLayerItem::changeName(const QString &name)
{
    m_layer->rename(name);
    m_name->setText(m_layer->name());
}

void OvTimeLayerItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(29, 29, 29));
}

void OvTimeLayerItem::resizeEvent(QResizeEvent *event)
{
    OvRenderWidget::resizeEvent(event);
    // The list entry is one pixel taller than the layer: a row the list
    // laid out at the layer's own height writes nothing.
    if (isVisible() && m_layer->layer() && height() - 1 != m_layer->height())
        m_layer->setHeight(height() - 1);
}
