#include "dialogs/OvFrameDialog.h"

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
#include <QHBoxLayout>
#include <QPainter>
#include <QSpacerItem>
#include <algorithm>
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
