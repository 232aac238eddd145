#include "effects/panels/OvColorEffectPanelBody.h"

#include "effects/panels/OvColorDialogRunner.h"
#include "effects/panels/OvEffectColorRow.h"

#include "features/creation/OvPicColorDlg.h"
#include "screen/OvScreenPixel.h"
#include "widgets/OvToolButton.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

// "#aarrggbb" is the one colour text that names an alpha of its own.
bool textNamesAlpha(const QString &text)
{
    return text.trimmed().size() == 9;
}

} // namespace

OvColorEffectPanelBody::OvColorEffectPanelBody(QWidget *parent) : OvEffectPanelBody(parent) {}

QString OvColorEffectPanelBody::swatchStyle(const QColor &colour)
{
    return OvEffectColorRow::swatchStyle(colour);
}

void OvColorEffectPanelBody::addColorRow(QBoxLayout *column, const char *frameName, const char *layoutName,
                                         const char *labelName, bool applyWhileTyping)
{
    m_row = new OvEffectColorRow(this, frameName, layoutName, labelName);
    column->addWidget(m_row);
    connect(m_row->pickButton(), SIGNAL(clicked()), this, SLOT(onPickScreenColor()));
    if (applyWhileTyping) {
        connect(m_row->colorText(), SIGNAL(textChanged(QString)), this, SLOT(onColorTyped(QString)));
        connect(m_row->colorText(), SIGNAL(editingFinished()), this, SLOT(onColorTypingFinished()));
    }
    connect(m_row->swatch(), SIGNAL(clicked()), this, SLOT(onChooseColor()));
}

QColor OvColorEffectPanelBody::dialogStartColor() const
{
    return QColor(m_row->colorText()->text());
}

void OvColorEffectPanelBody::onChooseColor()
{
    const QColor chosen = OvColorDialogRunner::choose(dialogStartColor());
    if (chosen.isValid())
        receive(chosen, true);
}

void OvColorEffectPanelBody::onPickScreenColor()
{
    pickFromDesktop();
}

void OvColorEffectPanelBody::pickFromDesktop()
{
    if (!canPickScreenPixels())
        return;
    OvPicColorDlg picker(this);
    connect(&picker, &OvPicColorDlg::curPointColor, this,
            static_cast<void (OvColorEffectPanelBody::*)(const QPoint &)>(&OvColorEffectPanelBody::onReciveColor));
    picker.exec();
}

void OvColorEffectPanelBody::onReciveColor(const QString &text)
{
    receive(QColor(text), textNamesAlpha(text));
}

void OvColorEffectPanelBody::onColorTyped(const QString &text)
{
    m_typing = true;
    onReciveColor(text);
    m_typing = false;
}

void OvColorEffectPanelBody::onColorTypingFinished()
{
    const QColor colour(m_row->colorText()->text().trimmed());
    if (colour.isValid() && programFileItem())
        m_row->showName(colour);
}

void OvColorEffectPanelBody::onReciveColor(const QPoint &point)
{
    const QColor colour = pickScreenPixel(point);
    if (colour.isValid())
        onReciveColor(colour.name());
}

void OvColorEffectPanelBody::receive(const QColor &colour, bool alphaGiven)
{
    if (!colour.isValid() || !programFileItem())
        return;
    showAndWrite(colour, alphaGiven);
}
