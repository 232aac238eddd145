#include "ui/OvClickedLabel.h"

namespace {
const char* const kHoverLook = "background:#2D4462; font:12px";
const char* const kSelectedLook = "background: #223D5D; font:12px";
const char* const kPlainLook = "background: transparent; font:12px";
}  // namespace

OvClickedLabel::OvClickedLabel(QWidget* parent) : QLabel(parent)
{
    setStyleSheet(QStringLiteral("color:#FFFFFF; font:12px"));
}

void OvClickedLabel::setSelected(bool selected)
{
    applyRestingLook(selected);
    m_selected = selected;
}

void OvClickedLabel::applyRestingLook(bool selected)
{
    setStyleSheet(QLatin1String(selected ? kSelectedLook : kPlainLook));
}

void OvClickedLabel::enterEvent(QEvent* event)
{
    if (!m_selected)
        setStyleSheet(QLatin1String(kHoverLook));
    QLabel::enterEvent(event);
}

void OvClickedLabel::leaveEvent(QEvent* event)
{
    applyRestingLook(m_selected);
    QLabel::leaveEvent(event);
}

// The release is the label's own: the base class does not see it.
void OvClickedLabel::mouseReleaseEvent(QMouseEvent*)
{
    const QString tag = m_tag;
    emit clicked(tag);
}
