#pragma once
// The pieces the remote windows' forms are made of: a styled, raised frame
// and a layout by name, spacing and margins.
#include <QBoxLayout>
#include <QFrame>

namespace OvRemoteForms {

inline QFrame *styledFrame(const char *name, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    return frame;
}

template <class Layout>
Layout *namedLayout(const char *name, QWidget *owner, int spacing)
{
    auto *layout = new Layout(owner);
    layout->setObjectName(QString::fromLatin1(name));
    layout->setSpacing(spacing);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

} // namespace OvRemoteForms
