#include "effects/panels/OvEffectRowsPanelBody.h"

#include <QCoreApplication>
#include <QVBoxLayout>

OvEffectRowsPanelBody::OvEffectRowsPanelBody(QWidget *parent) : OvEffectPanelBody(parent) {}

const char *OvEffectRowsPanelBody::context() const
{
    return metaObject()->className();
}

void OvEffectRowsPanelBody::buildForm(QSize size, const std::vector<OvEffectRowSpec> &rows)
{
    if (objectName().isEmpty())
        setObjectName(QLatin1String(context()));
    setWindowTitle(QCoreApplication::translate(context(), context()));
    resize(size);
    m_column = new QVBoxLayout(this);
    m_column->setObjectName(QStringLiteral("verticalLayout"));
    m_column->setSpacing(1);
    m_column->setContentsMargins(0, 0, 0, 0);
    for (const OvEffectRowSpec &spec : rows)
        addRow(spec);
}

OvEffectControlRow *OvEffectRowsPanelBody::addRow(const OvEffectRowSpec &spec)
{
    auto *row = new OvEffectControlRow(spec, context(), this);
    m_column->addWidget(row);
    m_rows << row;
    connect(row, &OvEffectControlRow::edited, this, &OvEffectPanelBody::onParamValueChanged);
    return row;
}

QFrame *OvEffectRowsPanelBody::addRowFrame(const char *name, const char *layout, int spacing)
{
    auto *frame = new QFrame(this);
    setUpEffectRow(frame, name, layout, spacing);
    m_column->addWidget(frame);
    return frame;
}

void OvEffectRowsPanelBody::setParams(const QList<RenderEffectParam> &params)
{
    for (OvEffectControlRow *row : m_rows)
        row->showParams(params);
    OvEffectPanelBody::setParams(params);
}
