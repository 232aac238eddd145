// The framed dialog's form, its standard buttons with their purple painter,
// the sizing around the body and the result of a run. Its texts are
// translated under "OvAssistantDialog": the toolkit's own framed dialog of
// the main program holds the context "OvFrameDialog".
#include "window/OvFrameDialog.h"

#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"
#include "window/OvAssistantStyle.h"
#include "window/OvDialogContentBase.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

struct ButtonProperty
{
    OvFrameDialog::ButtonRole role;
    const char *text;
};

const QMap<int, ButtonProperty> &buttonPropertyMap()
{
    static const QMap<int, ButtonProperty> table = {
        {OvFrameDialog::Ok, {OvFrameDialog::AcceptRole, QT_TRANSLATE_NOOP("OvAssistantDialog", "确定")}},
        {OvFrameDialog::Save, {OvFrameDialog::AcceptRole, QT_TRANSLATE_NOOP("OvAssistantDialog", "保存")}},
        {OvFrameDialog::SaveAll, {OvFrameDialog::AcceptRole, QT_TRANSLATE_NOOP("OvAssistantDialog", "全部保存")}},
        {OvFrameDialog::Yes, {OvFrameDialog::YesRole, QT_TRANSLATE_NOOP("OvAssistantDialog", "是")}},
        {OvFrameDialog::YesToAll, {OvFrameDialog::YesRole, QT_TRANSLATE_NOOP("OvAssistantDialog", "全是")}},
        {OvFrameDialog::No, {OvFrameDialog::NoRole, QT_TRANSLATE_NOOP("OvAssistantDialog", "否")}},
        {OvFrameDialog::NoToAll, {OvFrameDialog::NoRole, QT_TRANSLATE_NOOP("OvAssistantDialog", "全否")}},
        {OvFrameDialog::Abort, {OvFrameDialog::RejectRole, QT_TRANSLATE_NOOP("OvAssistantDialog", "退出")}},
        {OvFrameDialog::Retry, {OvFrameDialog::AcceptRole, QT_TRANSLATE_NOOP("OvAssistantDialog", "重试")}},
        {OvFrameDialog::Ignore, {OvFrameDialog::AcceptRole, QT_TRANSLATE_NOOP("OvAssistantDialog", "忽略")}},
        {OvFrameDialog::Close, {OvFrameDialog::RejectRole, QT_TRANSLATE_NOOP("OvAssistantDialog", "关闭")}},
        {OvFrameDialog::Cancel, {OvFrameDialog::RejectRole, QT_TRANSLATE_NOOP("OvAssistantDialog", "取消")}},
        {OvFrameDialog::Discard, {OvFrameDialog::DestructiveRole, QT_TRANSLATE_NOOP("OvAssistantDialog", "放弃")}},
        {OvFrameDialog::Help, {OvFrameDialog::HelpRole, QT_TRANSLATE_NOOP("OvAssistantDialog", "帮助")}},
        {OvFrameDialog::Apply, {OvFrameDialog::ApplyRole, QT_TRANSLATE_NOOP("OvAssistantDialog", "应用")}},
        {OvFrameDialog::Reset, {OvFrameDialog::ResetRole, QT_TRANSLATE_NOOP("OvAssistantDialog", "重置")}},
    };
    return table;
}

const char *kRole = "_button_role_";
const char *kStandard = "_standard_button_";
const char *kMajor = "_major_";

// The standard buttons' look: the major (default) button purple at rest,
// the others dark; pressed, and the others also focused, darker purple.
void paintStandardButton(OvUILIB::OvToolButton *button, QPainter &painter, int state)
{
    painter.save();
    QPainterPath path;
    const QRectF area(painter.viewport());
    path.addRoundedRect(area, 0.5, 0.5);
    QColor fill;
    if (button->property(kMajor).toBool())
        fill = (state & OvUILIB::StatePressed) ? QColor("#413552")
               : (state & OvUILIB::StateHovered) ? QColor("#5f4f75")
                                                 : QColor("#514464");
    else
        fill = (state & (OvUILIB::StatePressed | OvUILIB::StateFocused)) ? QColor("#413552")
               : (state & OvUILIB::StateHovered)                         ? QColor("#514464")
                                                                         : QColor("#080a1e");
    painter.fillPath(path, fill);
    painter.setPen(QColor("#c1d1f2"));
    OvUILIB::drawStateText(painter, state, button->text(), {});
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor("#c1d1f2"));
    painter.drawPath(path);
    painter.restore();
}

void defaultButtonPlacer(QWidget *row, const QList<QAbstractButton *> &buttons)
{
    if (buttons.isEmpty()) {
        row->hide();
        return;
    }
    delete row->layout();
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 15);
    layout->setSpacing(10);
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    for (QAbstractButton *button : buttons)
        layout->addWidget(button);
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

} // namespace

OvFrameDialog::OvFrameDialog(QWidget *parent)
    : QWidget(parent)
{
    buildForm();
    startFrame();
}

OvFrameDialog::OvFrameDialog(const QString &title, OvDialogContentBase *body, StandardButtons buttons,
                             QWidget *parent, bool resizable)
    : OvFrameDialog(parent)
{
    setStyleSheet(OvAssistantStyle::dialogStyleSheet());
    setWindowTitle(title);
    addButtons(buttons);
    if (buttons == NoButton) {
        buttonGroup->hide();
        buttonGroup->setFixedHeight(0);
    }
    if (buttons & Ok)
        setDefaultButton(Ok, true);
    if (body) {
        int w = body->width();
        int h = body->height();
        body->getFixedSize(w, h);
        body->resize(w, h);
        setCentralWidget(body, true);
        setStandardGuardian([body](StandardButton which) { return body->guardButton(which); });
    }
    setResizeFlags(resizable ? ResizeFlags(15) : ResizeFlags());
}

OvFrameDialog::~OvFrameDialog() = default;

void OvFrameDialog::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("OvFrameDialog"));
    resize(509, 366);
    setMouseTracking(true);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(2, 2, 2, 2);

    header = new QWidget(this);
    header->setObjectName(QStringLiteral("header"));
    header->setFixedHeight(kTitleHeight);
    header->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255);"));
    header->setMouseTracking(true);
    auto *headLayout = new QHBoxLayout(header);
    headLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    headLayout->setSpacing(8);
    headLayout->setContentsMargins(16, 0, 10, 2);
    titleLabel = new QLabel(QStringLiteral("Titile"), header);
    titleLabel->setObjectName(QStringLiteral("label"));
    headLayout->addWidget(titleLabel);
    headLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    maxButton = new OvUILIB::OvToolButton(header);
    maxButton->setObjectName(QStringLiteral("max"));
    maxButton->setFixedSize(24, 24);
    maxButton->setToolTip(QCoreApplication::translate("OvAssistantDialog", "最大化"));
    maxButton->setCheckable(true);
    maxButton->setFocusPolicy(Qt::NoFocus);
    maxButton->setAutoDefault(false);
    OvAssistantStyle::setCheckStrips(maxButton, QStringLiteral("btn_zoom_dis_nor_hot_press.png"),
                                     QStringLiteral("btn_zoom_dis_nor_hot_press.png"));
    maxButton->hide();
    closeButton = new OvUILIB::OvToolButton(header);
    closeButton->setObjectName(QStringLiteral("close"));
    closeButton->setFixedSize(24, 24);
    closeButton->setToolTip(QCoreApplication::translate("OvAssistantDialog", "关闭"));
    closeButton->setFocusPolicy(Qt::NoFocus);
    closeButton->setAutoDefault(false);
    closeButton->setProperty(kRole, int(RejectRole));
    closeButton->setProperty(kStandard, 0);
    OvAssistantStyle::setButtonStrip(closeButton, QStringLiteral("btn_close_dis_nor_hot_press.png"));
    headLayout->addWidget(maxButton);
    headLayout->addWidget(closeButton);
    layout->addWidget(header);

    centralFrame = new QWidget(this);
    centralFrame->setObjectName(QStringLiteral("centralFrame"));
    centralFrame->setMouseTracking(true);
    centralLayout = new QHBoxLayout(centralFrame);
    centralLayout->setContentsMargins(20, 26, 20, 26);
    layout->addWidget(centralFrame, 1);

    notifyFrame = new QFrame(this);
    notifyFrame->setObjectName(QStringLiteral("notifyFrame"));
    notifyFrame->setFixedHeight(30);
    auto *notifyLayout = new QHBoxLayout(notifyFrame);
    notifyLayout->setObjectName(QStringLiteral("horizontalLayout_4"));
    notifyLayout->setSpacing(0);
    notifyLayout->setContentsMargins(0, 0, 0, 0);
    notifyLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    neverNotify = new OvUILIB::OvToolButton(notifyFrame);
    neverNotify->setObjectName(QStringLiteral("neverNotify"));
    neverNotify->setFixedSize(120, 24);
    neverNotify->setText(QCoreApplication::translate("OvAssistantDialog", "不再提醒"));
    notifyLayout->addWidget(neverNotify);
    notifyLayout->addItem(new QSpacerItem(193, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    notifyFrame->hide();
    layout->addWidget(notifyFrame);

    buttonGroup = new QWidget(this);
    buttonGroup->setObjectName(QStringLiteral("buttonGroup"));
    buttonGroup->setFixedHeight(kButtonRowHeight);
    buttonGroup->setMouseTracking(true);
    layout->addWidget(buttonGroup);

    buttonPlacer = defaultButtonPlacer;
    connect(closeButton, &QAbstractButton::clicked, this, &OvFrameDialog::slot_button_clicked);
    connect(maxButton, &QAbstractButton::toggled, this, &OvFrameDialog::on_max_toggled);
    connect(this, &QWidget::windowTitleChanged, this, &OvFrameDialog::on_windowTitleChanged);
    for (QWidget *watched : {centralFrame, buttonGroup})
        watched->installEventFilter(this);
    setStyleSheet(OvAssistantStyle::dialogStyleSheet());
}

OvFrameDialog::ButtonRole OvFrameDialog::buttonRole(StandardButton which)
{
    return buttonPropertyMap().value(which, {ApplyRole, ""}).role;
}

QString OvFrameDialog::buttonText(StandardButton which)
{
    const char *text = buttonPropertyMap().value(which, {ApplyRole, ""}).text;
    return *text ? QCoreApplication::translate("OvAssistantDialog", text) : QString();
}

int OvFrameDialog::buttonRole(const QAbstractButton *button)
{
    return button ? button->property(kRole).toInt() : 0;
}

OvFrameDialog::StandardButton OvFrameDialog::standardButton(const QAbstractButton *button)
{
    return button ? StandardButton(button->property(kStandard).toInt()) : NoButton;
}

OvUILIB::OvToolButton *OvFrameDialog::makeStandardButton(StandardButton which)
{
    auto *made = new OvUILIB::OvToolButton(this);
    made->setText(buttonText(which));
    OvUILIB::setButtonPainter(made, [made](QPainter &painter, int state) { paintStandardButton(made, painter, state); });
    made->setFixedSize((which == Yes || which == No) ? QSize(48, 22) : QSize(64, 22));
    made->setProperty(kRole, int(buttonRole(which)));
    made->setProperty(kStandard, int(which));
    connect(made, &QAbstractButton::clicked, this, &OvFrameDialog::slot_button_clicked);
    return made;
}

QAbstractButton *OvFrameDialog::button(StandardButton which)
{
    if (which == NoButton)
        return nullptr;
    if (QAbstractButton *made = standardButtons.value(which))
        return made;
    QAbstractButton *made = makeStandardButton(which);
    standardButtons.insert(which, made);
    return made;
}

QList<QAbstractButton *> OvFrameDialog::buttons(StandardButtons which)
{
    QList<QAbstractButton *> list;
    for (auto it = buttonPropertyMap().constBegin(); it != buttonPropertyMap().constEnd(); ++it)
        if (which & StandardButton(it.key()))
            list << button(StandardButton(it.key()));
    return list;
}

void OvFrameDialog::addButton(QAbstractButton *extra, ButtonRole role)
{
    extra->setProperty(kRole, int(role));
    extra->setProperty(kStandard, 0);
    added << extra;
    connect(extra, &QAbstractButton::clicked, this, &OvFrameDialog::slot_button_clicked);
}

void OvFrameDialog::addButton(StandardButton which)
{
    if (QAbstractButton *made = button(which))
        if (!added.contains(made))
            added << made;
}

void OvFrameDialog::addButtons(StandardButtons which)
{
    for (QAbstractButton *made : buttons(which))
        if (!added.contains(made))
            added << made;
}

void OvFrameDialog::setDefaultButton(QAbstractButton *chosen, bool major)
{
    if (auto *push = qobject_cast<QPushButton *>(defaultOne.data()))
        push->setDefault(false);
    defaultOne = chosen;
    if (!chosen)
        return;
    chosen->setProperty(kMajor, major);
    if (auto *push = qobject_cast<QPushButton *>(chosen))
        push->setDefault(true);
}

void OvFrameDialog::setDefaultButton(StandardButton which, bool major)
{
    setDefaultButton(button(which), major);
}

void OvFrameDialog::updateButtonMask(StandardButtons mask)
{
    for (QAbstractButton *listed : added)
        listed->setVisible(mask & StandardButton(standardButton(listed)));
}

void OvFrameDialog::setGuardian(const std::function<bool(QAbstractButton *)> &given)
{
    guardian = given;
}

void OvFrameDialog::setStandardGuardian(const std::function<bool(StandardButton)> &given)
{
    guardian = [this, given](QAbstractButton *clicked) {
        return given(StandardButton(resultOf(standardButton(clicked))));
    };
}

void OvFrameDialog::setMaxEnable()
{
    maxButton->show();
}

bool OvFrameDialog::isMaximized() const
{
    return maxButton->isChecked();
}

void OvFrameDialog::setTitleStyle(const QString &styleSheet)
{
    titleLabel->setStyleSheet(styleSheet);
}

void OvFrameDialog::setNeverNotifyVisible()
{
    notifyFrame->show();
}

bool OvFrameDialog::getNeverNotifyResult() const
{
    return neverNotify->isChecked();
}

void OvFrameDialog::getResult(void *result)
{
    if (auto *body = qobject_cast<OvDialogContentBase *>(central))
        body->getParam(result);
}

void OvFrameDialog::initDialog(void *param)
{
    if (auto *body = qobject_cast<OvDialogContentBase *>(central))
        body->setParam(param);
}

int OvFrameDialog::buttonRowHeight() const
{
    return buttonGroup->isHidden() && buttonGroup->maximumHeight() == 0 ? 0 : kButtonRowHeight;
}

void OvFrameDialog::setCentralWidget(QWidget *widget, bool fit)
{
    central = widget;
    centralFit = fit;
    if (fit) {
        const QMargins m = centralLayout->contentsMargins();
        resize(widget->width() + m.left() + m.right() + 4,
               widget->height() + kTitleHeight + m.top() + m.bottom() + 2 + (added.isEmpty() ? 0 : buttonRowHeight()));
    }
    centralLayout->addWidget(widget);
}

void OvFrameDialog::setMargin(int left, int top, int right, int bottom)
{
    centralLayout->setContentsMargins(left, top, right, bottom);
    if (central && centralFit)
        resize(left + central->width() + right + 4, top + central->height() + bottom + kTitleHeight + kButtonRowHeight + 4);
}

int OvFrameDialog::resultOf(int value) const
{
    if (value != 0)
        return value;
    if (added.isEmpty())
        return 0;
    if (added.size() == 1)
        return standardButton(added.first());
    for (QAbstractButton *listed : added)
        if (standardButton(listed) == Cancel)
            return Cancel;
    for (QAbstractButton *listed : added) {
        const int role = buttonRole(listed);
        if (role == NoRole || role == RejectRole)
            return standardButton(listed);
    }
    return 0;
}

void OvFrameDialog::placeButtons()
{
    if (!buttonGroup->isHidden() && buttonPlacer)
        buttonPlacer(buttonGroup, added);
}

void OvFrameDialog::slot_button_clicked()
{
    auto *clicked = qobject_cast<QAbstractButton *>(sender());
    if (guardian && guardian(clicked))
        return;
    if (holder)
        done(standardButton(clicked));
    else
        close();
}

void OvFrameDialog::accept()
{
    if (holder)
        holder->accept();
}

void OvFrameDialog::reject()
{
    if (holder)
        holder->reject();
}

void OvFrameDialog::done(int result)
{
    if (holder)
        holder->done(result);
}

void OvFrameDialog::on_windowTitleChanged(const QString &title)
{
    titleLabel->setText(title);
}
