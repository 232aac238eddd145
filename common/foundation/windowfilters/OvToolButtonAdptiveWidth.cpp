#include "windowfilters/OvToolButtonAdptiveWidth.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetrics>

OvToolButtonAdptiveWidth::OvToolButtonAdptiveWidth(QAbstractButton *button, int extra)
    : QObject(button), extraWidth(extra)
{
    button->installEventFilter(this);
}

bool OvToolButtonAdptiveWidth::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        // Any button will do: only the text and font are read.
        if (auto *button = qobject_cast<QAbstractButton *>(watched)) {
            const int textWidth = QFontMetrics(button->font()).boundingRect(button->text()).width();
            button->setFixedWidth(textWidth + extraWidth);
        }
    }
    return QObject::eventFilter(watched, event);
}
