#include "dialogs/OvFrameDialogDisplay.h"

#include "dialogs/OvDialogContentBase.h"
#include "dialogs/OvFrameDialogUi.h"
#include "style/OvStyleSheet.h"
#include "style/OvUikitResources.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QFrame>
#include <QPainter>
#include <QPushButton>

OvFrameDialogDisplay::OvFrameDialogDisplay(QWidget *parent) : OvFrameDialog(parent)
{
    useWhiteHeader();
    applyStyleSheet(styleSheetTable(), OvStyleSheet::DialogDisplay, this);
    setTouchClose(24);
}

OvFrameDialogDisplay::OvFrameDialogDisplay(const QString &title, OvDialogContentBase *content,
                                           StandardButtons which, QWidget *parent, bool resizable)
    : OvFrameDialogDisplay(parent)
{
    setWindowTitle(title);
    addRowButtons(which);
    takeBody(content, resizable);
}

OvFrameDialogDisplay::OvFrameDialogDisplay(const QString &title, QWidget *central, QWidget *parent,
                                           StandardButtons which, StandardButton defaultButton,
                                           ResizeFlags flags, bool maxEnable, const RECT &margins)
    : OvFrameDialogDisplay(parent)
{
    addButtons(which);
    setDefaultButton(button(defaultButton));
    setWindowTitle(title);
    resizeFlags = flags;
    setMargin(margins.left, margins.top, margins.right, margins.bottom);
    setCentralWidget(central, true);
    if (maxEnable)
        setMaxEnable();
}

void OvFrameDialogDisplay::useWhiteHeader()
{
    ui->header->setAttribute(Qt::WA_TranslucentBackground, false);
    ui->header->setAttribute(Qt::WA_NoSystemBackground, false);
    ui->header->setAttribute(Qt::WA_StyledBackground, true);
    ui->header->setStyleSheet(QStringLiteral("background-color: #ffffff;"));
}

void OvFrameDialogDisplay::setTouchClose(int side)
{
    OvUikitResources::ensureLoaded();
    OvUILIB::setButtonImageFile(ui->close,
                                QStringLiteral(":/display/Resources/display/btn_touchclose_dis_nor_hot_pre.png"));
    ui->close->setFixedSize(side, side);
}

void OvFrameDialogDisplay::addRowButtons(StandardButtons which)
{
    addButtons(which);
    if (which == NoButton) {
        ui->buttonGroup->hide();
        ui->buttonGroup->setFixedHeight(0);
    }
    if (which & Ok)
        setDefaultButton(button(Ok));
}

void OvFrameDialogDisplay::takeBody(OvDialogContentBase *content, bool resizable)
{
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

QAbstractButton *OvFrameDialogDisplay::button(StandardButton which)
{
    if (which == NoButton)
        return nullptr;
    const auto it = buttonMap.find(which);
    if (it != buttonMap.end())
        return it->second;
    auto *b = new QPushButton(ui->buttonGroup);
    registerStandardButton(b, which);
    return b;
}

bool OvFrameDialogDisplay::eventFilter(QObject *watched, QEvent *event)
{
    // Same handling as the plain frame; the pictures come from shadowFolder().
    return OvFrameDialog::eventFilter(watched, event);
}

void OvFrameDialogDisplay::paintEvent(QPaintEvent *event)
{
    OvFrameDialog::paintEvent(event);
}

QColor OvFrameDialogDisplay::frameColour(bool) const
{
    return QColor(QStringLiteral("#404040"));
}

QString OvFrameDialogDisplay::shadowFolder() const
{
    return QStringLiteral(":/display/Resources/display/");
}
