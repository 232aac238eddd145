#include "dialogs/OvFrameDialog.h"

#include "dialogs/OvCompositor.h"

#include "dialogs/OvDialogContentBase.h"
#include "dialogs/OvFrameDialogEvents.h"
#include "dialogs/OvFrameDialogUi.h"
#include "style/OvStyleSheet.h"
#include "style/OvUikitResources.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"
#include "windowfilters/OvEventTriggerEventFilter.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>
#include <mutex>

using namespace OvFrameDialogSpace__;

namespace {

const char *const RoleProperty = "_button_role_";
const char *const StandardProperty = "_standard_button_";

// Pictures of the frame, loaded once per process and shared by every frame.
const QImage &framePicture(const QString &path)
{
    static std::map<QString, QImage> cache;
    static std::mutex guard;
    std::lock_guard<std::mutex> lock(guard);
    auto it = cache.find(path);
    if (it == cache.end()) {
        OvUikitResources::ensureLoaded();
        it = cache.emplace(path, QImage(path)).first;
    }
    return it->second;
}

QPoint pointData(const EventPtr &event)
{
    const QPoint *p = std::any_cast<QPoint>(&event->data);
    return p ? *p : QPoint();
}

int intData(const std::any &data)
{
    const int *v = std::any_cast<int>(&data);
    return v ? *v : 0;
}

} // namespace

// ---------------------------------------------------------------- building

OvFrameDialog::OvFrameDialog(QWidget *parent) : QWidget(parent), ui(new OvFrameDialogUi)
{
    ui->setupUi(this);
    applyStyleSheet(styleSheetTable(), OvStyleSheet::Dialog, this);

    OvUILIB::setButtonImage(ui->close,
                            framePicture(QStringLiteral(":/dialog/Resources/dialog/btn_close_dis_nor_hot_pre.png")));
    ui->close->setFocusPolicy(Qt::NoFocus);
    ui->close->setAutoDefault(false);
    ui->close->setProperty(RoleProperty, int(RejectRole));
    ui->close->setProperty(StandardProperty, 0);
    connect(ui->close, &QAbstractButton::clicked, this, &OvFrameDialog::slot_button_clicked);

    OvUILIB::setCheckImages(
        ui->max, framePicture(QStringLiteral(":/dialog/Resources/dialog/btn_zuidahua_dis_nor_hot_pre.png")),
        framePicture(QStringLiteral(":/dialog/Resources/dialog/btn_huanyuan_dis_nor_hot_pre.png")));
    ui->max->setFocusPolicy(Qt::NoFocus);
    ui->max->setAutoDefault(false);
    ui->max->hide();
    connect(ui->max, &QAbstractButton::toggled, this, &OvFrameDialog::on_max_toggled);

    OvUILIB::setCheckImagesWithText(ui->neverNotify, OvUILIB::checkBoxUncheckedImage(),
                                    OvUILIB::checkBoxCheckedImage());
    ui->notifyFrame->hide();

    buttonPlacer = [](QWidget *row, const QList<QAbstractButton *> &list) {
        placeButtonsCentred(row, list, QMargins(0, 0, 0, 15));
    };

    connect(this, &QWidget::windowTitleChanged, this, &OvFrameDialog::on_windowTitleChanged);
    setMouseTracking(true);
    ui->header->setMouseTracking(true);
    ui->centralFrame->setMouseTracking(true);
    ui->header->setAttribute(Qt::WA_TranslucentBackground);
    ui->label->setAttribute(Qt::WA_TranslucentBackground);
    ui->centralFrame->installEventFilter(this);
    ui->buttonGroup->installEventFilter(this);

    initStateMachine();
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->installNativeEventFilter(this);
}

OvFrameDialog::OvFrameDialog(const QString &title, OvDialogContentBase *content,
                             StandardButtons which, QWidget *parent, bool resizable)
    : OvFrameDialog(parent)
{
    setStyleSheet(loadDialogStyleSheet());
    setWindowTitle(title);
    addButtons(which);
    if (which == NoButton) {
        ui->buttonGroup->hide();
        ui->buttonGroup->setFixedHeight(0);
    }
    if (which & Ok)
        setDefaultButton(Ok);
    if (content) {
        int w = content->width();
        int h = content->height();
        content->getFixedSize(w, h);
        content->resize(w, h);
    }
    setCentralWidget(content, true);
    resizeFlags = resizable ? ResizeFlags(15) : ResizeFlags();
    installBodyGuardian(content);
}

OvFrameDialog::OvFrameDialog(const QString &title, QWidget *central, QWidget *parent,
                             StandardButtons which, StandardButton defaultButton,
                             ResizeFlags flags, bool maxEnable, const RECT &margins)
    : OvFrameDialog(parent)
{
    addButtons(which);
    setDefaultButton(defaultButton);
    setWindowTitle(title);
    resizeFlags = flags;
    setMargin(margins.left, margins.top, margins.right, margins.bottom);
    setCentralWidget(central, true);
    if (maxEnable)
        setMaxEnable();
}

OvFrameDialog::~OvFrameDialog()
{
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->removeNativeEventFilter(this);
    delete ui;
}

void OvFrameDialog::installBodyGuardian(OvDialogContentBase *content)
{
    QPointer<OvDialogContentBase> body(content);
    setStandardGuardian([body](StandardButton which) {
        return body ? body->guardButton(which) : false;
    });
}

// ---------------------------------------------------------------- buttons

const std::map<OvFrameDialog::StandardButton, OvFrameDialog::StandardButtonProperty> &
OvFrameDialog::buttonPropertyMap()
{
    static const std::map<StandardButton, StandardButtonProperty> table = [] {
        // Source texts: they are translated when a button is made, so a
        // translator installed after the first dialog still applies.
        auto source = [](const char *text) { return QString::fromUtf8(text); };
        std::map<StandardButton, StandardButtonProperty> t;
        t[Ok] = {AcceptRole, source(QT_TR_NOOP("确认"))};
        t[Save] = {AcceptRole, source(QT_TR_NOOP("保存"))};
        t[SaveAll] = {AcceptRole, source(QT_TR_NOOP("全部保存"))};
        t[Yes] = {YesRole, source(QT_TR_NOOP("是"))};
        t[YesToAll] = {YesRole, source(QT_TR_NOOP("全是"))};
        t[No] = {NoRole, source(QT_TR_NOOP("否"))};
        t[NoToAll] = {NoRole, source(QT_TR_NOOP("全否"))};
        t[Abort] = {RejectRole, source(QT_TR_NOOP("退出"))};
        t[Retry] = {AcceptRole, source(QT_TR_NOOP("重试"))};
        t[Ignore] = {AcceptRole, source(QT_TR_NOOP("忽略"))};
        t[Close] = {RejectRole, source(QT_TR_NOOP("关闭"))};
        t[Cancel] = {RejectRole, source(QT_TR_NOOP("取消"))};
        t[Discard] = {DestructiveRole, source(QT_TR_NOOP("放弃"))};
        t[Help] = {HelpRole, source(QT_TR_NOOP("帮助"))};
        t[Apply] = {ApplyRole, source(QT_TR_NOOP("应用"))};
        t[Reset] = {ResetRole, source(QT_TR_NOOP("重置"))};
        return t;
    }();
    return table;
}

OvFrameDialog::StandardButtonProperty OvFrameDialog::buttonProperty(StandardButton which)
{
    const auto &table = buttonPropertyMap();
    const auto it = table.find(which);
    if (it == table.end())
        return StandardButtonProperty();
    StandardButtonProperty property = it->second;
    property.text = tr(property.text.toUtf8().constData());
    return property;
}

OvFrameDialog::ButtonRole OvFrameDialog::buttonRole(QAbstractButton *button)
{
    return button ? ButtonRole(button->property(RoleProperty).toInt()) : ApplyRole;
}

OvFrameDialog::StandardButton OvFrameDialog::standardButton(QAbstractButton *button)
{
    return button ? StandardButton(button->property(StandardProperty).toInt()) : NoButton;
}

void OvFrameDialog::registerStandardButton(QAbstractButton *b, StandardButton which)
{
    b->setText(buttonProperty(which).text);
    b->setProperty(RoleProperty, int(buttonProperty(which).role));
    b->setProperty(StandardProperty, int(which));
    buttonMap[which] = b;
    connect(b, &QAbstractButton::clicked, this, &OvFrameDialog::slot_button_clicked);
}

QAbstractButton *OvFrameDialog::highlightedButton() const
{
    return currentButton;
}

QAbstractButton *OvFrameDialog::button(StandardButton which)
{
    if (which == NoButton)
        return nullptr;
    const auto it = buttonMap.find(which);
    if (it != buttonMap.end())
        return it->second;
    auto *b = new OvUILIB::OvToolButton(this);
    registerStandardButton(b, which);
    OvUILIB::setButtonPainter(b, [this, b](QPainter &p, int state) { paintStandardButton(p, state, b); });
    if (which & (Yes | No))
        b->setFixedSize(48, 26);
    else
        b->setFixedSize(60, 26);
    // Keyboard focus moves the highlight.
    new OvEventTriggerEventFilter(b, QEvent::FocusIn, [this, b](QEvent *) {
        if (currentButton)
            currentButton->update();
        currentButton = b;
    });
    return b;
}

QList<QAbstractButton *> OvFrameDialog::buttons(StandardButtons which)
{
    QList<QAbstractButton *> made;
    for (const auto &entry : buttonPropertyMap()) // ascending values
        if (which & entry.first)
            made << button(entry.first);
    return made;
}

QAbstractButton *OvFrameDialog::addButton(StandardButton which)
{
    QAbstractButton *b = button(which);
    if (b)
        buttonList << b;
    return b;
}

QList<QAbstractButton *> OvFrameDialog::addButtons(StandardButtons which)
{
    const QList<QAbstractButton *> made = buttons(which);
    buttonList << made;
    return made;
}

void OvFrameDialog::addButton(QAbstractButton *b, ButtonRole role)
{
    if (!b)
        return;
    b->setProperty(RoleProperty, int(role));
    b->setProperty(StandardProperty, 0);
    buttonList << b;
    b->setStyleSheet(QStringLiteral("QPushButton:default { \t\tbackground:#2687FE; \t\tborder-radius:3px; "
                                    "\t\tborder:2px solid; border-color: #73B2FE;}"));
    connect(b, &QAbstractButton::clicked, this, &OvFrameDialog::slot_button_clicked);
}

void OvFrameDialog::setDefaultButton(QAbstractButton *b)
{
    if (!b && !buttonList.isEmpty())
        b = buttonList.first();
    if (b && b->inherits("QPushButton")) {
        defaultPush = static_cast<QPushButton *>(b);
        defaultPush->setDefault(true);
        currentButton = b;
    }
}

void OvFrameDialog::setDefaultButton(StandardButton which)
{
    setDefaultButton(button(which));
}

void OvFrameDialog::updateButtonMask(StandardButtons mask)
{
    for (QAbstractButton *b : qAsConst(buttonList))
        b->setVisible(mask & int(standardButton(b)));
}

void OvFrameDialog::paintStandardButton(QPainter &p, int state, QAbstractButton *b)
{
    const QRect view = p.viewport();
    OvUILIB::drawButtonBackground(p, state, view, b == currentButton);
    p.setPen(Qt::white);
    OvUILIB::drawStateText(p, state, b->text(), OvUILIB::TextDrawer());
    if (state & OvUILIB::StateFocused) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QColor(255, 255, 255, 182));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(view.adjusted(1, 1, -1, -1), 2, 2);
    }
}

void OvFrameDialog::placeButtonsCentred(QWidget *row, const QList<QAbstractButton *> &list,
                                        const QMargins &margins)
{
    if (list.isEmpty()) {
        row->hide();
        return;
    }
    delete row->layout(); // an earlier run's row; the buttons stay children of the row
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(margins);
    layout->setSpacing(24);
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    for (QAbstractButton *b : list)
        layout->addWidget(b);
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

void OvFrameDialog::placeButtons()
{
    std::stable_sort(buttonList.begin(), buttonList.end(), [](QAbstractButton *a, QAbstractButton *b) {
        const int ra = buttonRole(a), rb = buttonRole(b);
        if (ra != rb)
            return ra < rb;
        return int(standardButton(a)) < int(standardButton(b));
    });
    if (!ui->buttonGroup->isHidden() && buttonPlacer)
        buttonPlacer(ui->buttonGroup, buttonList);
}

// ---------------------------------------------------------------- guards and results

void OvFrameDialog::setStandardGuardian(const StandardGuardian &g)
{
    guardian = [this, g](QAbstractButton *b) {
        return g ? g(StandardButton(resultOf(standardButton(b)))) : false;
    };
}

int OvFrameDialog::resultOf(int code) const
{
    if (code != 0)
        return code;
    if (buttonList.isEmpty())
        return 0;
    if (buttonList.size() == 1)
        return standardButton(buttonList.first());
    for (QAbstractButton *b : buttonList)
        if (standardButton(b) == Cancel)
            return Cancel;
    for (QAbstractButton *b : buttonList) {
        const ButtonRole role = buttonRole(b);
        if (role == NoRole || role == RejectRole)
            return standardButton(b);
    }
    return 0;
}

// The result of a modal run that ended with `code`: a dismissal (0) picks
// among the buttons the user could see.
int OvFrameDialog::dismissalResult(int code) const
{
    int result = resultOf(code);
    if (code != 0 || buttonList.isEmpty())
        return result;
    QList<QAbstractButton *> visible;
    for (QAbstractButton *b : buttonList)
        if (b->isVisibleTo(this))
            visible << b;
    if (visible.size() == 1)
        return standardButton(visible.first());
    for (QAbstractButton *b : visible)
        if (standardButton(b) == Cancel)
            return Cancel;
    for (QAbstractButton *b : visible) {
        const ButtonRole role = buttonRole(b);
        if (role == NoRole || role == RejectRole)
            return standardButton(b);
    }
    return result;
}

void OvFrameDialog::slot_button_clicked()
{
    auto *b = qobject_cast<QAbstractButton *>(sender());
    if (guardian && guardian(b))
        return;
    if (auto *wrapper = qobject_cast<QDialog *>(parentWidget()))
        wrapper->done(standardButton(b));
    else
        close();
}

void OvFrameDialog::accept()
{
    if (auto *wrapper = qobject_cast<QDialog *>(parentWidget()))
        wrapper->accept();
}

void OvFrameDialog::reject()
{
    if (auto *wrapper = qobject_cast<QDialog *>(parentWidget()))
        wrapper->reject();
}

void OvFrameDialog::done(int result)
{
    if (auto *wrapper = qobject_cast<QDialog *>(parentWidget()))
        wrapper->done(result);
}

// ---------------------------------------------------------------- runs

namespace {
std::atomic<OvFrameDialog::ShadowPolicy> shadowPolicyValue{OvFrameDialog::ShadowPolicy::FollowCompositor};
}

void OvFrameDialog::setShadowPolicy(ShadowPolicy policy)
{
    shadowPolicyValue.store(policy);
}

OvFrameDialog::ShadowPolicy OvFrameDialog::shadowPolicy()
{
    return shadowPolicyValue.load();
}

int OvFrameDialog::exec(QWidget *parent, bool noShadow)
{
    QDialog wrapper(parent ? parent : parentWidget());
    if (noShadow)
        shadowWidth = 0;
    const ShadowPolicy policy = shadowPolicy();
    const QWidget *owner = parent ? parent : parentWidget();
    runShadow = !noShadow && policy != ShadowPolicy::Never
                && (policy == ShadowPolicy::Always || OvCompositor::isRunning(owner ? owner->screen() : nullptr));
    resizeFrame();
    wrapper.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    if (runShadow) {
        wrapper.setAttribute(Qt::WA_TranslucentBackground);
        wrapper.installEventFilter(this);
    }
    const int margin = wrapperMargin();
    auto *layout = new QHBoxLayout(&wrapper);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(this);
    wrapper.resize(width() + 2 * margin, height() + 2 * margin);
    wrapper.setWindowTitle(windowTitle());
    placeButtons();
    if (defaultPush) {
        // A default set before the button was inside a dialog is not known to
        // the dialog; set again, Return clicks it and it takes the first focus.
        defaultPush->setDefault(false);
        defaultPush->setDefault(true);
    }
    focusFirstField();
    connect(&wrapper, &QDialog::finished, this,
            [this, &wrapper](int code) { wrapper.setResult(dismissalResult(code)); });
    if (fullScreenWrapper)
        wrapper.showFullScreen();
    const int result = wrapper.exec();
    wrapper.removeEventFilter(this);
    setParent(nullptr);
    return result;
}

void OvFrameDialog::show()
{
    setWindowFlags(Qt::FramelessWindowHint);
    placeButtons();
    focusFirstField();
    showNormal();
}

QWidget *OvFrameDialog::firstField() const
{
    if (!centralWidget)
        return nullptr;
    // The focus chain runs through the whole window; the body's part of it is
    // in tab order.
    for (QWidget *w = centralWidget->nextInFocusChain(); w && w != centralWidget; w = w->nextInFocusChain()) {
        if (!centralWidget->isAncestorOf(w))
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(centralWidget)
            && !qobject_cast<QAbstractButton *>(w))
            return w;
    }
    return nullptr;
}

void OvFrameDialog::focusFirstField()
{
    // Typing starts in the first field; Return still clicks the default
    // button, which a field does not take.
    if (QWidget *field = firstField())
        field->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- appearance and body

void OvFrameDialog::setCentralWidget(QWidget *widget, bool isContent)
{
    centralWidget = widget;
    centralIsContent = isContent;
    if (widget)
        ui->centralLayout->addWidget(widget);
}

void OvFrameDialog::setMargin(int left, int top, int right, int bottom)
{
    ui->centralLayout->setContentsMargins(left, top, right, bottom);
}

void OvFrameDialog::setFrameMargin(int left, int top, int right, int bottom)
{
    ui->verticalLayout->setContentsMargins(left, top, right, bottom);
}

void OvFrameDialog::setHeaderVisible(bool visible)
{
    ui->header->setVisible(visible);
}

void OvFrameDialog::setTitleStyle(const QString &styleSheet)
{
    ui->label->setStyleSheet(styleSheet);
}

void OvFrameDialog::setMaxEnable()
{
    ui->max->show();
}

bool OvFrameDialog::isMaximized() const
{
    return ui->max->isChecked();
}

void OvFrameDialog::setNeverNotifyVisible()
{
    ui->notifyFrame->show();
}

bool OvFrameDialog::getNeverNotifyResult() const
{
    return ui->neverNotify->isChecked();
}

void OvFrameDialog::initDialog(void *param)
{
    if (centralWidget && centralWidget->inherits("OvDialogContentBase"))
        static_cast<OvDialogContentBase *>(centralWidget)->setParam(param);
}

void OvFrameDialog::getResult(void *result)
{
    if (centralWidget && centralWidget->inherits("OvDialogContentBase"))
        static_cast<OvDialogContentBase *>(centralWidget)->getParam(result);
}

void OvFrameDialog::resizeFrame()
{
    if (!centralIsContent || !centralWidget)
        return;
    const QMargins outer = ui->verticalLayout->contentsMargins();
    const QMargins inner = ui->centralLayout->contentsMargins();
    const int w = outer.left() + outer.right() + inner.left() + inner.right() + centralWidget->width();
    int h = outer.top() + outer.bottom() + inner.top() + inner.bottom() + centralWidget->height();
    if (!ui->header->isHidden())
        h += ui->header->height();
    if (!ui->buttonGroup->isHidden())
        h += ui->buttonGroup->height();
    resize(w, h);
}

void OvFrameDialog::on_windowTitleChanged(const QString &title)
{
    ui->label->setText(title);
}

// ---------------------------------------------------------------- input boxes

int OvFrameDialog::getInputValue(QWidget *parent, const QString &title, const QString &label,
                                 QWidget *editor, const InputCheck &check)
{
    auto *container = new QWidget;
    auto *layout = new QHBoxLayout(container);
    layout->addItem(new QSpacerItem(60, 30, QSizePolicy::Maximum, QSizePolicy::Minimum));
    layout->addWidget(new QLabel(label, container));
    layout->addWidget(editor);
    layout->addItem(new QSpacerItem(60, 30, QSizePolicy::Maximum, QSizePolicy::Minimum));
    layout->setSpacing(10);
    layout->setContentsMargins(0, 0, 0, 0);
    container->resize(360, 40);

    OvFrameDialog dialog(parent);
    dialog.setCentralWidget(container, true);
    dialog.addButton(Ok);
    dialog.addButton(Cancel);
    dialog.setDefaultButton(Ok);
    dialog.setWindowTitle(title);
    if (check) {
        QPointer<QWidget> watched(editor);
        dialog.setGuardian([check, watched](QAbstractButton *b) {
            return standardButton(b) == Ok && watched ? check(watched) : false;
        });
    }
    const int result = dialog.exec(nullptr, false);
    editor->setParent(nullptr); // the editor belongs to the caller
    return result;
}

QString OvFrameDialog::getText(QWidget *parent, const QString &title, const QString &label,
                               const QString &text, const TextCheck &check, QValidator *validator)
{
    QLineEdit edit(text);
    edit.setText(text);
    if (validator)
        edit.setValidator(validator);
    InputCheck wrapped;
    if (check)
        wrapped = [check](QWidget *editor) { return check(static_cast<QLineEdit *>(editor)->text()); };
    const int result = getInputValue(parent, title, label, &edit, wrapped);
    return result == Ok ? edit.text() : QString();
}

// ---------------------------------------------------------------- window behaviour

void OvFrameDialog::initStateMachine()
{
    trackingBuilder = [this](const StatePtr &, const EventPtr &) { return makeTrackingState(); };
    normalBuilder = [this](const StatePtr &, const EventPtr &) { return makeNormalState(); };
    edgeBuilder = [this](const StatePtr &, const EventPtr &event) {
        return makeEdgeState(event ? intData(event->data) : 0);
    };
    titleBuilder = [this](const StatePtr &, const EventPtr &) { return makeTitleState(); };
    start(trackingBuilder);
}

StatePtr OvFrameDialog::makeTrackingState()
{
    auto state = std::make_shared<State>();
    state->addTransition("AdapterMoveEvent", &StateMachine::stayTarget,
                         [this](const StatePtr &, const EventPtr &event) { classify(pointData(event)); });
    // Leaving starts the region again in the normal state: arrow cursor.
    state->addTransition("AdapterLeaveEvent", trackingBuilder);
    state->addRegion(normalBuilder);
    return state;
}

StatePtr OvFrameDialog::makeNormalState()
{
    setCursor(Qt::ArrowCursor);
    auto state = std::make_shared<State>();
    state->addTransition("AdapterBoundEvent", edgeBuilder);
    state->addTransition("AdapterHeaderEvent", titleBuilder);
    return state;
}

StatePtr OvFrameDialog::makeEdgeState(int edges)
{
    auto state = std::make_shared<State>();
    state->data = edges;
    setEdgeCursor(edges);
    state->addTransition("AdapterBoundEvent", &StateMachine::stayTarget,
                         [this](const StatePtr &source, const EventPtr &event) {
                             source->data = intData(event->data);
                             setEdgeCursor(intData(event->data));
                         });
    state->addTransition("AdapterNoneEvent", normalBuilder);
    state->addTransition("AdapterHeaderEvent", titleBuilder);
    state->addTransition("AdapterDragEvent", &StateMachine::stayTarget,
                         [this](const StatePtr &source, const EventPtr &event) {
                             resizeByEdges(intData(source->data), pointData(event));
                         });
    return state;
}

StatePtr OvFrameDialog::makeTitleState()
{
    setCursor(Qt::ArrowCursor);
    auto state = std::make_shared<State>();
    state->addTransition("AdapterNoneEvent", normalBuilder);
    state->addTransition("AdapterBoundEvent", edgeBuilder);
    state->addTransition("AdapterPressEvent", &StateMachine::stayTarget, &StateMachine::keepEventData);
    state->addTransition("AdapterDragEvent", &StateMachine::stayTarget,
                         [this](const StatePtr &source, const EventPtr &event) {
                             moveByTitle(source, pointData(event));
                         });
    return state;
}

void OvFrameDialog::setEdgeCursor(int edges)
{
    switch (edges) {
    case 1:
    case 2:
        setCursor(Qt::SizeHorCursor);
        break;
    case 4:
    case 8:
        setCursor(Qt::SizeVerCursor);
        break;
    case 5:
    case 10:
        setCursor(Qt::SizeFDiagCursor);
        break;
    case 6:
    case 9:
        setCursor(Qt::SizeBDiagCursor);
        break;
    default:
        break;
    }
}

void OvFrameDialog::classify(const QPoint &p)
{
    const QRect inner = rect().adjusted(2, 2, -2, -2);
    if (inner.contains(p)) {
        // The title band is as high as the header, shown or not.
        const QRect body = inner.adjusted(0, ui->header->height(), 0, 0);
        if (body.contains(p))
            postEvent(Event::make<AdapterNoneEvent>());
        else
            postEvent(Event::make<AdapterHeaderEvent>());
        return;
    }
    int edges = 0;
    if (p.x() <= inner.left())
        edges |= ResizeLeft;
    if (p.x() >= inner.right())
        edges |= ResizeRight;
    if (p.y() <= inner.top())
        edges |= ResizeTop;
    if (p.y() >= inner.bottom())
        edges |= ResizeBottom;
    edges &= int(resizeFlags);
    if (edges)
        postEvent(Event::make<AdapterBoundEvent>(edges));
    else
        postEvent(Event::make<AdapterNoneEvent>());
}

QWidget *OvFrameDialog::movingWindow()
{
    return parentWidget() ? parentWidget() : this;
}

void OvFrameDialog::resizeByEdges(int edges, const QPoint &g)
{
    QWidget *window = movingWindow();
    // The wrapper's edge lies a shadow's width outside the frame's.
    const int sw = window == this ? 0 : wrapperMargin();
    QRect r = window->geometry();
    const int minW = window->minimumWidth();
    const int minH = window->minimumHeight();
    if (edges & ResizeLeft)
        r.setLeft(qMin(g.x() - sw, r.right() - minW));
    if (edges & ResizeRight)
        r.setRight(g.x() + sw);
    if (edges & ResizeTop)
        r.setTop(qMin(g.y() - sw, r.bottom() - minH));
    if (edges & ResizeBottom)
        r.setBottom(g.y() + sw);
    window->setGeometry(r);
}

void OvFrameDialog::moveByTitle(const StatePtr &state, const QPoint &g)
{
    const QPoint *pressAt = std::any_cast<QPoint>(&state->data);
    if (!pressAt)
        return; // no press in this state yet
    QWidget *window = movingWindow();
    if (ui->max->isVisible() && ui->max->isChecked()) {
        // Restore first; the grab point keeps its relative place on the
        // restored width. The next drag event moves the restored window.
        const qint32 x = qint32(qint64(normalRect.width()) * g.x() / qMax(1, width()));
        state->data = QPoint(x, pressAt->y());
        ui->max->setChecked(false);
        return;
    }
    const QPoint offset = window == this ? *pressAt : *pressAt + QPoint(wrapperMargin(), wrapperMargin());
    window->move(g - offset);
}

void OvFrameDialog::on_max_toggled(bool checked)
{
    QWidget *wrapper = parentWidget();
    if (!wrapper)
        return;
    ui->max->setToolTip(checked ? QCoreApplication::translate("OvFrameDialog", "还原")
                                : QCoreApplication::translate("OvFrameDialog", "最大化"));
    QLayout *layout = wrapper->layout();
    if (checked) {
        if (layout)
            layout->setContentsMargins(0, 0, 0, 0);
        normalRect = wrapper->normalGeometry();
        wrapper->showMaximized();
    } else {
        if (layout)
            layout->setContentsMargins(wrapperMargin(), wrapperMargin(), wrapperMargin(), wrapperMargin());
        wrapper->showNormal();
        wrapper->setGeometry(normalRect);
    }
}

void OvFrameDialog::mousePressEvent(QMouseEvent *event)
{
    pressed = true;
    postEvent(Event::make<AdapterPressEvent>(event->pos()));
}

void OvFrameDialog::mouseMoveEvent(QMouseEvent *event)
{
    if ((event->buttons() & Qt::LeftButton) && pressed)
        postEvent(Event::make<AdapterDragEvent>(event->globalPos()));
    else
        postEvent(Event::make<AdapterMoveEvent>(event->pos()));
}

void OvFrameDialog::mouseReleaseEvent(QMouseEvent *)
{
    pressed = false;
}

void OvFrameDialog::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (ui->max->isVisible() && ui->header->geometry().contains(event->pos()))
        ui->max->toggle();
}

void OvFrameDialog::leaveEvent(QEvent *)
{
    postEvent(Event::make<AdapterLeaveEvent>());
}

bool OvFrameDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter && (watched == ui->centralFrame || watched == ui->buttonGroup)) {
        postEvent(Event::make<AdapterNoneEvent>());
    } else if (watched == parentWidget() && watched->isWidgetType()) {
        auto *wrapper = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::Show && ui->max->isChecked()) {
            if (QLayout *layout = wrapper->layout())
                layout->setContentsMargins(0, 0, 0, 0);
            wrapper->showMaximized();
        } else if (event->type() == QEvent::Paint) {
            paintShadow(wrapper);
        }
    }
    return QWidget::eventFilter(watched, event);
}

QString OvFrameDialog::shadowFolder() const
{
    return QStringLiteral(":/dialog/Resources/dialog/");
}

void OvFrameDialog::paintShadow(QWidget *wrapper)
{
    const int sw = wrapperMargin();
    if (sw <= 0)
        return;
    const bool plain = QApplication::activeWindow() != wrapper || frameActive;
    const QString folder = shadowFolder();
    const QString prefix = plain ? QStringLiteral("icon_tan") : QStringLiteral("icon_seltan");
    const QImage &corner = framePicture(folder + prefix + QStringLiteral("yuanjiao.png"));
    const QImage &after = framePicture(folder + prefix + QStringLiteral("yuanjiao2.png"));
    const QImage &tile = framePicture(folder + prefix + QStringLiteral("zhi.png"));
    const QImage &before = framePicture(folder + prefix + QStringLiteral("yuanjiao3.png"));

    QPainter p(wrapper);
    const int w = p.viewport().width();
    const int h = p.viewport().height();
    const QBrush edge(tile);
    for (int i = 0; i < 4; ++i) {
        const int length = i % 2 == 0 ? w : h;
        p.drawImage(QRect(0, 0, sw, sw), corner);
        p.drawImage(QRect(sw, 0, sw, sw), after);
        p.fillRect(QRect(2 * sw, 0, length - 4 * sw, sw), edge);
        p.drawImage(QRect(length - 2 * sw, 0, sw, sw), before);
        p.translate(length, 0);
        p.rotate(90);
    }
}

QColor OvFrameDialog::frameColour(bool active) const
{
    return active ? QColor(QStringLiteral("#3472c0")) : QColor(QStringLiteral("#54545a"));
}

bool OvFrameDialog::isActiveDialog() const
{
    if (QWidget *parent = parentWidget())
        return parent == QApplication::activeWindow();
    return QApplication::activeWindow() != nullptr;
}

void OvFrameDialog::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(p.viewport(), frameColour(isActiveDialog()));
}

bool OvFrameDialog::nativeEventFilter(const QByteArray &, void *, long *)
{
    // X11 has no separate non-client activation message: the window's
    // activation (QApplication::activeWindow) is all there is, so
    // frameActive keeps its value and nothing is consumed.
    return false;
}
