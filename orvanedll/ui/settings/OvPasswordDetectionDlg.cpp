#include "ui/settings/OvPasswordDetectionDlg.h"

#include "shell/OvShellExtensions.h"

#include "logging/OvLogging.h"
#include "ovconfig/OvConfiger.h"
#include "smalldialogs/OvLockPassword.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <utility>

namespace {
const QString eyeClosed = QStringLiteral(":/monitoredit/Resources/monitoredit/btn_kejian_dis_nor_hot_press.png");
const QString eyeOpen = QStringLiteral(":/monitoredit/Resources/monitoredit/btn_kejian2_dis_nor_hot_press.png");
constexpr int waitStepMs = 300;
constexpr int longestWaitMs = 3000;
}

OvPasswordDetectionDlg::OvPasswordDetectionDlg(QWidget *parent) : OvDialogContentBase(parent)
{
    setObjectName(QStringLiteral("OvPasswordDetectionDlg"));
    resize(285, 102);
    buildForm();
    lbl_tip->setText(OvConfiger::instance()->stringValue(QStringLiteral("OrvanePasswordTip")));
    if (lbl_tip->text().isEmpty()) {
        frame_3->hide();
        setFixedHeight(60);
    }
    btnVisible->setChecked(true);
    lineEdit->setEchoMode(QLineEdit::Password);
    connect(lineEdit, &QLineEdit::textChanged, lbl_detection, &QLabel::clear);
    connect(btnVisible, &OvUILIB::OvToolButton::clicked, this, &OvPasswordDetectionDlg::onVisibleClicked);
    OvUILIB::setCheckImageFiles(btnVisible, eyeClosed, eyeOpen);
    m_wait.setSingleShot(true);
    connect(&m_wait, &QTimer::timeout, this, [this] {
        if (std::exchange(m_checkPending, false))
            check();
    });
    qApp->installEventFilter(this);
}

OvPasswordDetectionDlg::~OvPasswordDetectionDlg()
{
    qApp->removeEventFilter(this);
}

void OvPasswordDetectionDlg::buildForm()
{
    auto *form = new QVBoxLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(6);
    auto *passwordRow = new QHBoxLayout;
    passwordRow->addWidget(new QLabel(tr("密码："), this));
    auto *field = new QFrame(this);
    field->setFixedSize(200, 22);
    auto *fieldLayout = new QHBoxLayout(field);
    fieldLayout->setContentsMargins(0, 0, 2, 0);
    lineEdit = new QLineEdit(field);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    btnVisible = new OvUILIB::OvToolButton(field);
    btnVisible->setObjectName(QStringLiteral("btnVisible"));
    btnVisible->setCheckable(true);
    btnVisible->setFixedSize(16, 16);
    fieldLayout->addWidget(lineEdit);
    fieldLayout->addWidget(btnVisible);
    passwordRow->addWidget(field);
    passwordRow->addStretch();
    form->addLayout(passwordRow);

    frame_3 = new QFrame(this);
    frame_3->setObjectName(QStringLiteral("frame_3"));
    auto *tipRow = new QHBoxLayout(frame_3);
    tipRow->setContentsMargins(0, 0, 0, 0);
    tipRow->addWidget(new QLabel(tr("提示语："), frame_3));
    lbl_tip = new QLabel(frame_3);
    lbl_tip->setObjectName(QStringLiteral("lbl_tip"));
    lbl_tip->setStyleSheet(QStringLiteral("color: rgb(153, 153, 153);"));
    tipRow->addWidget(lbl_tip, 1);
    form->addWidget(frame_3);

    lbl_detection = new QLabel(this);
    lbl_detection->setObjectName(QStringLiteral("lbl_detection"));
    lbl_detection->setStyleSheet(QStringLiteral("color: #ff4141;"));
    form->addWidget(lbl_detection);
}

void OvPasswordDetectionDlg::onVisibleClicked()
{
    lineEdit->setEchoMode(btnVisible->isChecked() ? QLineEdit::Password : QLineEdit::Normal);
}

bool OvPasswordDetectionDlg::isInPrompt(QObject *watched) const
{
    auto *widget = qobject_cast<QWidget *>(watched);
    return widget && (widget == window() || window()->isAncestorOf(widget));
}

bool OvPasswordDetectionDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && isInPrompt(watched)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            onApply();
            return true;
        }
    }
    return OvDialogContentBase::eventFilter(watched, event);
}

int OvPasswordDetectionDlg::waitAfterFailures(int failures)
{
    return failures <= 0 ? 0 : qMin(longestWaitMs, waitStepMs * failures);
}

void OvPasswordDetectionDlg::onApply()
{
    if (m_wait.isActive()) {
        m_checkPending = true;
        return;
    }
    check();
}

void OvPasswordDetectionDlg::check()
{
    if (OvLockPassword::verify(*OvConfiger::instance(), lineEdit->text())) {
        done(OvFrameDialog::Ok);
        return;
    }
    ++m_failures;
    qCWarning(lcOrvane) << "Unlock refused: wrong password, attempt" << m_failures;
    lbl_detection->setText(tr("密码错误!"));
    lineEdit->setFocus();
    m_wait.start(waitAfterFailures(m_failures));
}

namespace {
const bool promptRegistered = [] {
    OvShellExtensions::shared().registerContent(QStringLiteral("OvPasswordDetectionDlg"),
                                                [](QWidget *parent) { return new OvPasswordDetectionDlg(parent); });
    return true;
}();
}
