// Running a dialog: modal with its shadow or shown alone, the first field
// taking the focus, and the input boxes built on a dialog.
#include "dialogs/OvFrameDialog.h"

#include "dialogs/OvCompositor.h"

#include "dialogs/OvDialogContentBase.h"
#include "dialogs/OvFrameDialogEvents.h"
#include "dialogs/OvFrameDialogUi.h"
#include "style/OvStyleSheet.h"

#include <QAbstractButton>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <atomic>

using namespace OvFrameDialogSpace__;

namespace {
std::atomic<OvFrameDialog::ShadowPolicy> shadowPolicyValue{OvFrameDialog::ShadowPolicy::FollowCompositor};

} // namespace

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
