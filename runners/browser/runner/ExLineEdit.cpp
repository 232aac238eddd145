#include "runner/ExLineEdit.h"

#include "runner/ButtonStrips.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QCompleter>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyleOptionFrame>

ExLineEdit::ExLineEdit(QWidget *parent) : QFrame(parent, Qt::WindowFlags()), edit(new QLineEdit(this))
{
    setFocusPolicy(edit->focusPolicy());
    setSizePolicy(edit->sizePolicy());
    setBackgroundRole(edit->backgroundRole());
    setPalette(edit->palette());
    setAttribute(Qt::WA_InputMethodEnabled);
    setMouseTracking(true);
    setAcceptDrops(true);
    setAttribute(Qt::WA_MacShowFocusRect, true);

    edit->setFrame(false);
    edit->setFocusProxy(this);
    edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    edit->setTextMargins(25, 0, 0, 0);
    QPalette clear = edit->palette();
    clear.setBrush(QPalette::Base, QBrush(Qt::transparent, Qt::SolidPattern));
    edit->setPalette(clear);

    hintLabel = new QLabel(tr("按Enter键结束输入"), this);
    hintLabel->setPalette(clear);
    hintLabel->setAlignment(Qt::AlignCenter);
    hintLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    hintLabel->setAttribute(Qt::WA_TranslucentBackground);
    hintLabel->setStyleSheet(QStringLiteral("color : gray"));

    clearButton = new OvUILIB::OvToolButton(this);
    clearButton->setObjectName(QStringLiteral("clearButton"));
    OvUILIB::setButtonImage(clearButton, styleIconStrip(QStyle::SP_LineEditClearButton, 20));
    clearButton->setFixedSize(20, 20);
    clearButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    clearButton->setToolTip(tr("清除"));
    connect(clearButton, &QPushButton::clicked, edit, &QLineEdit::clear);
}

bool ExLineEdit::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride)
        return edit->event(event);
    return QWidget::event(event);
}

QSize ExLineEdit::sizeHint() const
{
    edit->setFrame(true);
    const QSize size = edit->sizeHint();
    edit->setFrame(false);
    return size;
}

void ExLineEdit::keyPressEvent(QKeyEvent *event)
{
    edit->event(event);
    event->accept();
}

void ExLineEdit::focusInEvent(QFocusEvent *event)
{
    edit->event(event);
    QWidget::focusInEvent(event);
}

void ExLineEdit::focusOutEvent(QFocusEvent *event)
{
    edit->event(event);
    // The line edit drops its completer's connections when it loses the focus.
    if (QCompleter *completer = edit->completer()) {
        connect(completer, SIGNAL(activated(QString)), edit, SLOT(setText(QString)), Qt::UniqueConnection);
        connect(completer, SIGNAL(highlighted(QString)), edit, SLOT(_q_completionHighlighted(QString)),
                Qt::UniqueConnection);
    }
    QWidget::focusOutEvent(event);
}

void ExLineEdit::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
}

void ExLineEdit::resizeEvent(QResizeEvent *event)
{
    const QRect r = rect();
    edit->setGeometry(r.adjusted(4, 0, -24, 0));
    clearButton->setGeometry(QRect(QPoint(r.width() - 24, 4), QPoint(r.right(), r.bottom() - 4)));
    updateGeometries();
    QWidget::resizeEvent(event);
}

void ExLineEdit::inputMethodEvent(QInputMethodEvent *event)
{
    edit->event(event);
}

QVariant ExLineEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    return edit->inputMethodQuery(query);
}

void ExLineEdit::initStyleOption(QStyleOptionFrame *option) const
{
    option->initFrom(this);
    option->rect = contentsRect();
    option->lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, this);
    option->midLineWidth = 0;
    option->state |= QStyle::State_Sunken;
    if (edit->isReadOnly())
        option->state |= QStyle::State_ReadOnly;
    option->features = QStyleOptionFrame::None;
}

QRect ExLineEdit::contentsArea() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
}

void ExLineEdit::updateGeometries()
{
    const QRect c = contentsArea();
    int leftRight = 0;
    if (leftWidget) {
        leftWidget->move(c.x() + 8, c.y() + (c.height() - leftWidget->height()) / 2);
        leftRight = leftWidget->x() + leftWidget->width();
    }
    const QRect area(leftRight, 0, c.width() - height() - (leftWidget ? leftWidget->width() : 0), height());
    hintLabel->setGeometry(area.right() - 120 + 1, area.y(), 120, area.height());
}
