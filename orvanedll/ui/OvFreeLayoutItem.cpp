#include "ui/OvFreeLayoutItem.h"

#include "dialogs/OvTipDlg.h"
#include "screen/OvPointerGrab.h"
#include "ui/OvFreeLayoutSnap.h"
#include "ui/OvFreeLayoutWidget.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace OvFreeLayoutItemEvents {
OV_DECLARE_EVENT(FreeItemMoveEvent)
OV_DECLARE_EVENT(FreeItemDragEvent)
OV_DECLARE_EVENT(FreeItemPressEvent)
OV_DECLARE_EVENT(FreeItemReleaseEvent)
OV_DECLARE_EVENT(FreeItemLeaveEvent)
OV_DECLARE_EVENT(FreeBoundEvent)
OV_DECLARE_EVENT(FreeHeaderEvent)
OV_DECLARE_EVENT(FreeNoneEvent)
}  // namespace OvFreeLayoutItemEvents

using namespace OvFreeLayoutItemEvents;

namespace {
constexpr int kBorder = 3;
constexpr int kTitleBand = 20;
const char* const kFreeAttribute = "__freeAttribute";

// The display's pointer grab unless another confiner is installed.
OvFreeLayoutItem::PointerConfiner& pointerConfiner()
{
    static OvFreeLayoutItem::PointerConfiner confiner{[](const QRect& area) { OvPointerGrab::confine(area); },
                                                      [] { OvPointerGrab::release(); }};
    return confiner;
}

Qt::CursorShape cursorForMask(int mask, bool* known)
{
    *known = true;
    switch (mask) {
    case 1: case 2: return Qt::SizeHorCursor;
    case 4: case 8: return Qt::SizeVerCursor;
    case 5: case 10: return Qt::SizeFDiagCursor;
    case 6: case 9: return Qt::SizeBDiagCursor;
    default: *known = false; return Qt::ArrowCursor;
    }
}
}  // namespace

OvFreeLayoutItem::OvFreeLayoutItem(QWidget* content, QWidget* parent) : QWidget(parent), m_content(content)
{
    buildForm();
    initStateMachine();
}

OvFreeLayoutItem::OvFreeLayoutItem(const QString& title, QWidget* content, QWidget* parent)
    : OvFreeLayoutItem(content, parent)
{
    setTitle(title);
    m_pin->hide();
    m_close->hide();
    setProperty(kFreeAttribute, true);
}

OvFreeLayoutItem::~OvFreeLayoutItem()
{
    releaseCursor();
}

void OvFreeLayoutItem::setPointerConfiner(const PointerConfiner& confiner)
{
    pointerConfiner() = confiner;
}

// The layout's rectangle on the screen, in device pixels.
void OvFreeLayoutItem::confineCursor()
{
    OvFreeLayoutWidget* layout = freeLayoutWidget();
    if (!layout || !pointerConfiner().confine)
        return;
    const QPoint topLeft = layout->mapToGlobal(QPoint(0, 0));
    const qreal ratio = layout->devicePixelRatioF();
    const int left = int(topLeft.x() * ratio);
    const int top = int(topLeft.y() * ratio);
    const int right = int((topLeft.x() + layout->width()) * ratio);
    const int bottom = int((topLeft.y() + layout->height()) * ratio);
    pointerConfiner().confine(QRect(QPoint(left, top), QPoint(right, bottom)));
    if (!m_confined)
        qApp->installEventFilter(this);
    m_confined = true;
}

// Any release, wherever it happens, a lost activation and the item's end let
// the pointer go, so it is never left trapped in the layout.
void OvFreeLayoutItem::releaseCursor()
{
    if (!m_confined)
        return;
    m_confined = false;
    qApp->removeEventFilter(this);
    if (pointerConfiner().release)
        pointerConfiner().release();
}

void OvFreeLayoutItem::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("OvFreeLayoutItem"));
    setWindowTitle(QStringLiteral("OvFreeLayoutItem"));
    resize(362, 241);
    setMinimumSize(OvFreeLayoutSnap::kMinimum, OvFreeLayoutSnap::kMinimum);
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);

    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(kBorder);
    outer->setContentsMargins(kBorder, kBorder, kBorder, kBorder);

    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("header"));
    header->setMaximumHeight(kTitleBand);
    header->setAttribute(Qt::WA_TranslucentBackground);
    header->setMouseTracking(true);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setObjectName(QStringLiteral("horizontalLayout"));
    headerRow->setSpacing(4);
    headerRow->setContentsMargins(6, 0, 6, 0);
    m_label = new QLabel(QStringLiteral("title"), header);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setStyleSheet(QStringLiteral("color:#EEEEEE"));
    m_label->setAttribute(Qt::WA_TranslucentBackground);
    m_label->setMouseTracking(true);
    headerRow->addWidget(m_label);
    headerRow->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    m_pin = new OvUILIB::OvToolButton(header);
    m_pin->setObjectName(QStringLiteral("pin"));
    m_pin->setCheckable(true);
    m_pin->setFixedSize(16, 16);
    m_pin->setFocusPolicy(Qt::ClickFocus);
    OvUILIB::setCheckImageFiles(m_pin, QStringLiteral(":/project/Resources/project/btn_noding_dis_nor_hot_pre.png"),
                                QStringLiteral(":/project/Resources/project/btn_ding_dis_nor_hot_pre.png"));
    m_close = new OvUILIB::OvToolButton(header);
    m_close->setObjectName(QStringLiteral("close"));
    m_close->setFixedSize(16, 16);
    m_close->setFocusPolicy(Qt::ClickFocus);
    OvUILIB::setButtonImageFile(m_close, QStringLiteral(":/project/Resources/project/btn_tanclose_dis_nor_hot_pre.png"));
    headerRow->addWidget(m_pin);
    headerRow->addWidget(m_close);
    outer->addWidget(header);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setStyleSheet(QStringLiteral(".QFrame{background:#1D1D1D;\nborder:0px;}"));
    frame->setFrameShape(QFrame::NoFrame);
    frame->setFrameShadow(QFrame::Raised);
    auto* frameRow = new QHBoxLayout(frame);
    frameRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    frameRow->setSpacing(0);
    frameRow->setContentsMargins(0, 0, 0, 0);
    auto* contentColumn = new QVBoxLayout();
    contentColumn->setObjectName(QStringLiteral("verticalLayout_2"));
    contentColumn->setSpacing(6);
    contentColumn->setContentsMargins(-1, 1, -1, -1);
    frameRow->addLayout(contentColumn);
    outer->addWidget(frame);

    if (m_content) {
        contentColumn->addWidget(m_content);
        m_content->show();
        m_content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        m_content->installEventFilter(this);
    }
    connect(m_close, &QAbstractButton::clicked, this, &OvFreeLayoutItem::on_close_clicked);
    connect(m_pin, &QAbstractButton::toggled, this, [this](bool checked) {
        if (checked)
            postEvent(Event::make<FreeItemLeaveEvent>());
    });
}

void OvFreeLayoutItem::initStateMachine()
{
    m_plain = [this](const StatePtr&, const EventPtr&) {
        auto state = std::make_shared<State>();
        state->enter = [this] { setCursor(Qt::ArrowCursor); };
        state->addTransition("FreeBoundEvent", m_border);
        state->addTransition("FreeHeaderEvent", m_header);
        return state;
    };
    m_border = [this](const StatePtr&, const EventPtr& entering) {
        auto state = std::make_shared<State>();
        state->data = entering->data;
        if (freeLayoutWidget() && freeLayoutWidget()->limitMouse())
            state->addTransition("FreeItemPressEvent", &StateMachine::stayTarget,
                                 [this](const StatePtr&, const EventPtr&) { confineCursor(); });
        state->enter = [this, state] { setEdgeCursor(std::any_cast<int>(state->data)); };
        state->addTransition("FreeBoundEvent", &StateMachine::stayTarget, [this](const StatePtr& s, const EventPtr& e) {
            s->data = e->data;
            setEdgeCursor(std::any_cast<int>(e->data));
        });
        state->addTransition("FreeNoneEvent", m_plain);
        state->addTransition("FreeHeaderEvent", m_header);
        state->addTransition("FreeItemDragEvent", &StateMachine::stayTarget, [this](const StatePtr& s, const EventPtr& e) {
            resizeByDrag(std::any_cast<int>(s->data), std::any_cast<QPoint>(e->data));
        });
        return state;
    };
    m_header = [this](const StatePtr&, const EventPtr&) {
        auto state = std::make_shared<State>();
        state->enter = [this] { setCursor(Qt::ArrowCursor); };
        state->addTransition("FreeNoneEvent", m_plain);
        state->addTransition("FreeBoundEvent", m_border);
        state->addTransition("FreeItemDragEvent", &StateMachine::stayTarget, [this](const StatePtr& s, const EventPtr& e) {
            if (s->data.has_value())
                moveByDrag(std::any_cast<QPoint>(s->data), std::any_cast<QPoint>(e->data));
        });
        const bool confine = freeLayoutWidget() && freeLayoutWidget()->limitMouse();
        state->addTransition("FreeItemPressEvent", &StateMachine::stayTarget,
                             [this, confine](const StatePtr& s, const EventPtr& e) {
                                 StateMachine::keepEventData(s, e);
                                 if (confine)
                                     confineCursor();
                             });
        return state;
    };
    m_tracking = [this](const StatePtr&, const EventPtr&) {
        auto state = std::make_shared<State>();
        state->addRegion(m_plain);
        state->addTransition("FreeItemMoveEvent", &StateMachine::stayTarget, [this](const StatePtr&, const EventPtr& e) {
            hitTest(std::any_cast<QPoint>(e->data));
        });
        state->addTransition("FreeItemLeaveEvent", m_tracking);
        return state;
    };
    start(m_tracking);
}

int OvFreeLayoutItem::edgeAt(const QPoint& p) const
{
    const QRect r = rect().adjusted(kBorder, kBorder, -kBorder, -kBorder);
    if (r.contains(p))
        return p.y() >= r.top() + kTitleBand ? 0 : -1;
    int mask = 0;
    if (p.x() <= r.left())
        mask |= LeftEdge;
    if (p.x() >= r.right())
        mask |= RightEdge;
    if (p.y() <= r.top())
        mask |= TopEdge;
    if (p.y() >= r.bottom())
        mask |= BottomEdge;
    return mask;
}

void OvFreeLayoutItem::hitTest(const QPoint& p)
{
    if (isLock())
        return;
    const int edge = edgeAt(p);
    if (edge == 0)
        postEvent(Event::make<FreeNoneEvent>());
    else if (edge < 0)
        postEvent(Event::make<FreeHeaderEvent>());
    else
        postEvent(Event::make<FreeBoundEvent>(edge));
}

void OvFreeLayoutItem::setEdgeCursor(int mask)
{
    bool known = false;
    const Qt::CursorShape shape = cursorForMask(mask, &known);
    if (known)
        setCursor(shape);
}

void OvFreeLayoutItem::resizeByDrag(int mask, const QPoint& global)
{
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    QRect r = geometry();
    QPoint p = parent->mapFromGlobal(global);
    p.setX(qMin(p.x(), parent->width() - 1));
    p.setY(qMin(p.y(), parent->height() - 1));
    if (mask & LeftEdge)
        r.setLeft(p.x());
    if (mask & RightEdge)
        r.setRight(p.x());
    if (mask & TopEdge)
        r.setTop(p.y());
    if (mask & BottomEdge)
        r.setBottom(p.y());
    setRegion(r, mask);
}

void OvFreeLayoutItem::moveByDrag(const QPoint& pressPosition, const QPoint& global)
{
    if (!parentWidget())
        return;
    QRect r = geometry();
    r.moveTopLeft(parentWidget()->mapFromGlobal(global) - pressPosition);
    setRegion(r, 0);
}

void OvFreeLayoutItem::setRegion(QRect requested, int mask)
{
    OvFreeLayoutWidget* layout = freeLayoutWidget();
    if (!layout) {
        setGeometry(requested);
        return;
    }
    QVector<QRect> others;
    for (OvFreeLayoutItem* item : layout->items()) {
        if (item != this && item->isVisible())
            others << item->geometry();
    }
    const QRect r = OvFreeLayoutSnap::place(requested, mask, others, layout->size(), !layout->limitMouse());
    recordRelative(r);
    setGeometry(r);
}

void OvFreeLayoutItem::recordRelative(const QRect& r)
{
    const OvFreeLayoutWidget* layout = freeLayoutWidget();
    const qreal w = layout->width();
    const qreal h = layout->height();
    m_relative = QRectF(r.x() / w, r.y() / h, r.width() / w, r.height() / h);
}

QRectF OvFreeLayoutItem::relativeGeomerty() const
{
    const OvFreeLayoutWidget* layout = freeLayoutWidget();
    if (layout && layout->relativeRelayout())
        return m_relative;
    return QRectF(geometry());
}

void OvFreeLayoutItem::setRelativeGeomerty(const QRectF& f)
{
    const OvFreeLayoutWidget* layout = freeLayoutWidget();
    if (!layout || !layout->relativeRelayout()) {
        setGeometry(OvFreeLayoutSnap::withinWidgetLimits(f).toRect());
        return;
    }
    m_relative = f;
    const qreal w = layout->width();
    const qreal h = layout->height();
    const QRectF p = OvFreeLayoutSnap::withinWidgetLimits(QRectF(f.x() * w, f.y() * h, f.width() * w, f.height() * h));
    setGeometry(int(p.x() + 0.5), int(p.y() + 0.5), int(p.width() + 0.5), int(p.height() + 0.5));
}

void OvFreeLayoutItem::updateRelativeGeomerty()
{
    const OvFreeLayoutWidget* layout = freeLayoutWidget();
    if (layout && layout->relativeRelayout())
        setRelativeGeomerty(m_relative);
}

void OvFreeLayoutItem::setVisible1(bool visible)
{
    m_visible = visible;
    QWidget::setVisible(visible);
    emit visibleChanged(visible);
}

void OvFreeLayoutItem::setLock(bool locked)
{
    m_pin->setChecked(locked);
}

bool OvFreeLayoutItem::isLock() const
{
    return m_pin->isChecked();
}

void OvFreeLayoutItem::setTitle(const QString& title)
{
    m_label->setText(title);
}

QString OvFreeLayoutItem::title() const
{
    return m_label->text();
}

OvFreeLayoutWidget* OvFreeLayoutItem::freeLayoutWidget() const
{
    return qobject_cast<OvFreeLayoutWidget*>(parentWidget());
}

void OvFreeLayoutItem::on_close_clicked()
{
    if (property(kFreeAttribute).toBool()) {
        hide();
        return;
    }
    const auto answer = OvTipDlg::information(
        QApplication::activeWindow(), tr("关闭窗口"),
        tr("关闭后可通过窗口菜单再次打开。\n确认关闭【%1】？").arg(m_label->text()),
        OvFrameDialog::StandardButtons(OvFrameDialog::Ok | OvFrameDialog::Cancel), OvFrameDialog::Ok);
    if (answer != OvFrameDialog::Ok)
        return;
    m_visible = false;
    hide();
    emit visibleChanged(false);
    close();
}

bool OvFreeLayoutItem::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (m_confined && (type == QEvent::MouseButtonRelease || type == QEvent::WindowDeactivate
                       || type == QEvent::ApplicationDeactivate))
        releaseCursor();
    if (watched == m_content && event->type() == QEvent::Enter)
        postEvent(Event::make<FreeNoneEvent>());
    return QWidget::eventFilter(watched, event);
}

void OvFreeLayoutItem::mousePressEvent(QMouseEvent* event)
{
    m_pressed = true;
    postEvent(Event::make<FreeItemPressEvent>(event->pos()));
}

void OvFreeLayoutItem::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) && m_pressed)
        postEvent(Event::make<FreeItemDragEvent>(event->globalPos()));
    else
        postEvent(Event::make<FreeItemMoveEvent>(event->pos()));
}

void OvFreeLayoutItem::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressed = false;
    postEvent(Event::make<FreeItemReleaseEvent>(event->pos()));
    releaseCursor();
}

void OvFreeLayoutItem::leaveEvent(QEvent*)
{
    postEvent(Event::make<FreeItemLeaveEvent>());
}

void OvFreeLayoutItem::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPainterPath path;
    path.addRect(QRectF(painter.viewport().adjusted(1, 1, -1, -1)));
    const OvFreeLayoutWidget* layout = freeLayoutWidget();
    QWidget* active = QApplication::activeWindow();
    const bool mainActive = active && active == window();
    const bool current = !layout || layout->currentItem() == this;
    painter.fillPath(path, QColor(mainActive && current ? "#3472c0" : "#2a2a2b"));
}
