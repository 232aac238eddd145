#include "timeline/OvTimeProgramWidget.h"

#include "timeline/OvRenderWidget.h"
#include "timeline/OvTimeLine.h"
#include "timeline/OvTimeLineGlyphs.h"
#include "timeline/OvTimeLineHeader.h"
#include "timeline/OvTimeLineProgram.h"
#include "timeline/OvTimePointer.h"

#include "ui/OvFreeLayoutItem.h"

#include "delegates/OvItemDelegate.h"
#include "dragline/OvDragLine.h"
#include "maskwidget/OvMaskWidget.h"
#include "widgets/OvToolButton.h"
#include "windowfilters/OvAdaptiveFilter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QVBoxLayout>

using OvUILIB::OvToolButton;

namespace {
const char picturePlay[] = "btn_zanting_dis_nor_hot_pre.png";
const char picturePaused[] = "btn_tingzhibofang_dis_nor_hot_pre.png";

QHBoxLayout *row(QWidget *owner, int spacing, const QMargins &margins = {})
{
    auto *layout = new QHBoxLayout(owner);
    layout->setSpacing(spacing);
    layout->setContentsMargins(margins);
    return layout;
}

QLabel *label(QWidget *parent, const QString &name, const QString &placeholder, const char *colour)
{
    auto *made = new QLabel(placeholder, parent);
    made->setObjectName(name);
    made->setAttribute(Qt::WA_TranslucentBackground);
    made->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(QLatin1String(colour)));
    return made;
}
} // namespace

OvTimeProgramWidget::OvTimeProgramWidget(OvTimeLineProgram *program, QWidget *parent)
    : QWidget(parent), m_program(program), m_timeLine(program->timeLine())
{
    setObjectName(QStringLiteral("OvTimeProgramWidget"));
    setWindowTitle(QStringLiteral("OvTimeProgramWidget"));
    resize(919, 650);
    buildForm();
    refreshName();
    setFocusPolicy(Qt::StrongFocus);
    m_ruler->setTimeLine(m_timeLine);
    buildOverlays();
    if (program->isMain()) {
        OvTimeLineGlyphs::install(button(QStringLiteral("close")), QStringLiteral("icon_clearchabo_stop.png"));
        button(QStringLiteral("close"))->setToolTip(tr("停止所有插播"));
        m_chabo->hide();
        button(QStringLiteral("out"))->hide();
        m_offsetTime->hide();
    } else {
        m_offsetTime->setText(OvTimeLine::formatTime(int(program->insertOffset()), QLatin1Char('.')));
    }
    connectParts();
    updateScrollRange();
    m_splitRatio = 0.5;
    applySplitRatio();
    for (QObject *watched : {static_cast<QObject *>(m_layerList->viewport()), static_cast<QObject *>(m_name),
                             static_cast<QObject *>(m_splitter), static_cast<QObject *>(m_header)})
        watched->installEventFilter(this);
    buildColumnLine();
    refreshTimeLabels();
    updateOutButton();
}

OvTimeProgramWidget::~OvTimeProgramWidget()
{
    if (m_popOut)
        m_popOut->deleteLater();
}

OvToolButton *OvTimeProgramWidget::makeButton(const QString &name, int size, const QString &tip)
{
    auto *made = new OvToolButton(this);
    made->setObjectName(name);
    made->setFixedSize(size, size);
    made->setToolTip(tip);
    made->setFocusPolicy(Qt::StrongFocus);
    made->setCursor(Qt::PointingHandCursor);
    return made;
}

OvToolButton *OvTimeProgramWidget::button(const QString &name) const { return findChild<OvToolButton *>(name); }

void OvTimeProgramWidget::buildForm()
{
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("OvTimeProgramWidget { background: rgb(11, 11, 11); }"));
    // Its paint fills the whole row: nothing beneath it needs drawing first
    // when play redraws the row.
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto *stack = new QVBoxLayout(this);
    stack->setSpacing(1);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(buildHeader());
    stack->addWidget(buildBody(), 1);
    m_bottomLine = new OvHorizontalDragLine(this);
    m_bottomLine->setObjectName(QStringLiteral("dragLine"));
    m_bottomLine->setFixedHeight(4);
    m_bottomLine->setCursor(Qt::SplitVCursor);
    stack->addWidget(m_bottomLine);
}

QWidget *OvTimeProgramWidget::buildHeader()
{
    m_header = new QWidget(this);
    m_header->setObjectName(QStringLiteral("header"));
    m_header->setFixedHeight(headerHeight);
    m_header->setAttribute(Qt::WA_StyledBackground);
    m_header->setStyleSheet(QStringLiteral("QWidget#header { background: #282828; }"));
    QHBoxLayout *bar = row(m_header, 20, QMargins(0, 0, 6, 0));

    m_title = new QFrame(m_header);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setAttribute(Qt::WA_TranslucentBackground);
    QHBoxLayout *title = row(m_title, 4, QMargins(6, 0, 0, 0));
    OvToolButton *extend = makeButton(QStringLiteral("extend"), 14, tr("折叠"));
    extend->setCheckable(true);
    OvTimeLineGlyphs::install(extend, QStringLiteral("btn_downjiemu_dis_nor_hot_pre.png"),
                              QStringLiteral("btn_upjiemu_dis_nor_hot_pre.png"));
    m_chabo = label(m_title, QStringLiteral("chabo"), tr("[插播]"), "#e8c740");
    m_name = label(m_title, QStringLiteral("name"), tr("预案名称"), "#ffffff");
    m_name->setFixedWidth(150);
    m_name->setContextMenuPolicy(Qt::CustomContextMenu);
    title->addWidget(extend);
    title->addWidget(m_chabo);
    title->addWidget(m_name);
    title->addStretch();
    bar->addWidget(m_title);

    auto *playplane = new QWidget(m_header);
    playplane->setObjectName(QStringLiteral("playplane"));
    playplane->setFixedWidth(92);
    QHBoxLayout *plane = row(playplane, 16);
    OvToolButton *play = makeButton(QStringLiteral("play"), 18, tr("播放"));
    play->setCheckable(true);
    play->setChecked(true);
    OvTimeLineGlyphs::install(play, QString::fromLatin1(picturePlay), QString::fromLatin1(picturePaused));
    OvToolButton *stop = makeButton(QStringLiteral("stop"), 18, tr("停止"));
    OvTimeLineGlyphs::install(stop, QStringLiteral("btn_tingzhi_dis_nor_hot_pre.png"));
    OvToolButton *close = makeButton(QStringLiteral("close"), 18, tr("停止插播"));
    OvTimeLineGlyphs::install(close, QStringLiteral("icon_selchabo_stop.png"));
    for (QWidget *part : {static_cast<QWidget *>(play), static_cast<QWidget *>(stop), static_cast<QWidget *>(close)})
        plane->addWidget(part);
    plane->addStretch();
    bar->addWidget(playplane);

    m_beginTime = label(m_header, QStringLiteral("beginTime"), QStringLiteral("00:00:00:000"), "#eeeeee");
    m_endTime = label(m_header, QStringLiteral("endTime"), QStringLiteral("00:00:00:000"), "#999999");
    // The times change on every pointer step and keep their width: the
    // header is not laid out again for each.
    for (QLabel *time : {m_beginTime, m_endTime})
        time->setFixedWidth(time->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00:0000")));
    bar->addWidget(m_beginTime);
    bar->addWidget(m_endTime);
    bar->addStretch();
    m_offsetTime = label(m_header, QStringLiteral("offsetTime"), QStringLiteral("00:00:00:000"), "#cccccc");
    bar->addWidget(m_offsetTime);
    OvToolButton *out = makeButton(QStringLiteral("out"), 14, tr("弹出"));
    out->setCheckable(true);
    OvTimeLineGlyphs::install(out, QStringLiteral("btn_tanchu_dis_nor_hot_pre.png"),
                              QStringLiteral("btn_tanhui_dis_nor_hot_pre.png"));
    bar->addWidget(out);
    return m_header;
}

QWidget *OvTimeProgramWidget::buildBody()
{
    m_body = new QFrame(this);
    m_body->setObjectName(QStringLiteral("body"));
    auto *stack = new QVBoxLayout(m_body);
    stack->setSpacing(1);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(buildRulerBar());
    stack->addWidget(buildCentre(), 1);
    stack->addWidget(buildScrollBar());
    return m_body;
}

QWidget *OvTimeProgramWidget::buildRulerBar()
{
    auto *bar = new QWidget(m_body);
    bar->setObjectName(QStringLiteral("ccc"));
    bar->setFixedHeight(32);
    QHBoxLayout *layout = row(bar, 0);
    m_timeLeft = new QWidget(bar);
    m_timeLeft->setObjectName(QStringLiteral("timeLeft"));
    QHBoxLayout *left = row(m_timeLeft, 10, QMargins(20, 0, 10, 0));
    OvToolButton *addLayer = makeButton(QStringLiteral("addLayer"), 18, tr("添加图层"));
    OvTimeLineGlyphs::install(addLayer, QStringLiteral("btn_tianjiatuceng_dis_nor_hot_pre.png"));
    OvToolButton *insertLayer = makeButton(QStringLiteral("insertLayer"), 18, tr("插入图层"));
    OvTimeLineGlyphs::install(insertLayer, QStringLiteral("btn_charutuceng_dis_nor_hot_pre.png"));
    OvToolButton *removeLayer = makeButton(QStringLiteral("removeLayer"), 18, tr("删除图层"));
    OvTimeLineGlyphs::install(removeLayer, QStringLiteral("btn_delete_dis_nor_hot_pre.png"));
    OvToolButton *setting = makeButton(QStringLiteral("setting"), 18, tr("设置"));
    OvTimeLineGlyphs::install(setting, QStringLiteral("btn_set_dis_nor_hot_pre.png"));
    left->addWidget(addLayer);
    left->addWidget(insertLayer);
    left->addWidget(removeLayer);
    left->addStretch();
    left->addWidget(setting);
    layout->addWidget(m_timeLeft);
    m_ruler = new OvTimeLineHeader(bar);
    m_ruler->setObjectName(QStringLiteral("timeLine"));
    layout->addWidget(m_ruler, 1);
    auto *zoom = new QWidget(bar);
    zoom->setObjectName(QStringLiteral("widget_2"));
    zoom->setFixedWidth(18);
    auto *zoomLayout = new QVBoxLayout(zoom);
    zoomLayout->setContentsMargins(3, 0, 3, 0);
    zoomLayout->setSpacing(2);
    OvToolButton *large = makeButton(QStringLiteral("large"), 12, tr("放大时间间隔[+]"));
    OvTimeLineGlyphs::install(large, QStringLiteral("btn_fangda_dis_nor_hot_pre.png"));
    OvToolButton *little = makeButton(QStringLiteral("little"), 12, tr("缩小时间间隔[-]"));
    OvTimeLineGlyphs::install(little, QStringLiteral("btn_suoxiao_dis_nor_hot_pre.png"));
    zoomLayout->addWidget(large);
    zoomLayout->addWidget(little);
    layout->addWidget(zoom);
    return bar;
}

QWidget *OvTimeProgramWidget::buildCentre()
{
    m_centre = new QWidget(m_body);
    m_centre->setObjectName(QStringLiteral("center"));
    auto *stack = new QVBoxLayout(m_centre);
    stack->setSpacing(0);
    stack->setContentsMargins(0, 0, 0, 0);
    m_layerList = new QListWidget(m_centre);
    m_layerList->setObjectName(QStringLiteral("layer"));
    m_layerList->setFrameShape(QFrame::NoFrame);
    m_layerList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_layerList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_layerList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_layerList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_layerList->setFocusPolicy(Qt::NoFocus);
    m_layerList->setItemDelegate(OvItemDelegate::createPlain());
    m_layerList->setStyleSheet(QStringLiteral("QListWidget { background: rgb(11, 11, 11); }"
                                              "QListWidget::item:selected { background: #1f2a38; }"));
    m_splitter = new QWidget(m_centre);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    m_splitter->setFixedHeight(12);
    m_splitter->setCursor(Qt::SplitVCursor);
    m_effectArea = new QWidget(m_centre);
    m_effectArea->setObjectName(QStringLiteral("effectW"));
    m_effectLayout = row(m_effectArea, 0);
    stack->addWidget(m_layerList);
    stack->addWidget(m_splitter);
    stack->addWidget(m_effectArea);
    stack->addStretch();
    return m_centre;
}

QWidget *OvTimeProgramWidget::buildScrollBar()
{
    auto *bar = new QWidget(m_body);
    bar->setObjectName(QStringLiteral("ddd"));
    bar->setFixedHeight(22);
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("QWidget#ddd { background: #2c2d2e; }"));
    QHBoxLayout *layout = row(bar, 0);
    m_downLeft = new QWidget(bar);
    m_downLeft->setObjectName(QStringLiteral("downLeft"));
    QHBoxLayout *left = row(m_downLeft, 0, QMargins(14, 0, 14, 0));
    OvToolButton *addEffect = makeButton(QStringLiteral("addEffect"), 18, tr("添加效果"));
    OvTimeLineGlyphs::install(addEffect, QStringLiteral("btn_add_dis_nor_hot_pre.png"));
    addEffect->setEnabled(false);
    left->addStretch();
    left->addWidget(addEffect);
    layout->addWidget(m_downLeft);
    m_scrollBar = new QScrollBar(Qt::Horizontal, bar);
    m_scrollBar->setObjectName(QStringLiteral("horizontalScrollBar"));
    layout->addWidget(m_scrollBar, 1);
    auto *corner = new QLabel(bar);
    corner->setObjectName(QStringLiteral("label_2"));
    corner->setFixedWidth(18);
    layout->addWidget(corner);
    return bar;
}

void OvTimeProgramWidget::buildOverlays()
{
    const int column = OvRenderWidget::columnWidth();
    m_pointer = new OvTimePointer(m_timeLine, QMargins(column, headerHeight, -18, -26), this);
    m_guideMask = new OvMaskWidget(QMargins(column, 0, -18, -4), m_layerList);
    m_guideMask->setObjectName(QStringLiteral("guideMask"));
    m_effectMask = new OvMaskWidget(QMargins(column, 0, -18, 0), m_effectArea);
    m_effectMask->setObjectName(QStringLiteral("effectMask"));
    for (QWidget *marked : {static_cast<QWidget *>(m_pointer), static_cast<QWidget *>(m_guideMask),
                            static_cast<QWidget *>(m_effectMask)})
        marked->setProperty("__mark", true);
    m_bandMask = new OvMaskWidget(QMargins(0, 0, 0, 0), m_layerList);
    m_bandMask->setObjectName(QStringLiteral("bandMask"));
    // Shown only while they have something to draw.
    for (OvMaskWidget *idle : {m_guideMask, m_effectMask, m_bandMask})
        idle->paintWith(nullptr);
    m_pointer->raise();
}

void OvTimeProgramWidget::buildColumnLine()
{
    const int column = OvRenderWidget::columnWidth();
    for (QWidget *left : {static_cast<QWidget *>(m_title), m_timeLeft, m_downLeft}) {
        left->setFixedWidth(column);
        left->setProperty("__time_left", true);
    }
    m_columnLine = new OvDragLine(2, m_body);
    m_columnLine->setObjectName(QStringLiteral("__dragLine"));
    m_columnLine->setFixedWidth(2);
    m_columnLine->setCursor(Qt::SplitHCursor);
    m_columnLine->setAutoFillBackground(true);
    m_columnLine->setStyleSheet(QStringLiteral("background: rgb(11, 11, 11);"));
    m_columnLine->move(column - 2, 0);
    m_columnLine->setFixedHeight(m_body->height());
    auto *follow = new OvAdaptiveFilter(m_columnLine);
    follow->setAdapter([](QWidget *line, const QSize &size) { line->setFixedHeight(size.height()); });
    m_columnLine->setDeltaAdjuster([line = m_columnLine](int &delta) {
        const int x = line->x() + 2;
        delta = std::min(std::max(delta, OvRenderWidget::minColumnWidth - x), OvRenderWidget::maxColumnWidth - x);
    });
    connect(m_columnLine, &OvDragLine::dragDown, this, &OvTimeProgramWidget::adjustTimeLineWidth);
    m_columnLine->installEventFilter(this);
    m_columnLine->raise();
}
