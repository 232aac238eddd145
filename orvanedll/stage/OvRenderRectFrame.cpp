#include "stage/OvRenderRectFrame.h"

#include "stage/OvStageLog.h"

#include "interfaces/IOrvaneFrame.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QThread>

#include <string>

namespace {

std::wstring wide(const QString &text)
{
    return text.toStdWString();
}

void check(HRESULT result, const char *call)
{
    if (FAILED(result))
        qCWarning(lcStage) << "Frame rectangle:" << call << "failed with" << Qt::hex << quint32(result);
}

QFontMetrics arialMetrics(int pixelSize)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    return QFontMetrics(font);
}

QSize boxOf(const QFontMetrics &metrics, const QString &text)
{
    return QSize(metrics.horizontalAdvance(text) + 20, metrics.height() + 10);
}

} // namespace

OvRenderRectFrame::OvRenderRectFrame(const st_RenderRectInfo &info, const FRAME_PROPERTY &property)
    : OvRenderRectBase(info), m_property(property)
{
}

IOrvaneFrame *OvRenderRectFrame::frameObject() const
{
    if (info().sourceKind != st_RenderRectInfo::SourceFrame)
        return nullptr;
    return static_cast<IOrvaneFrame *>(info().source);
}

void OvRenderRectFrame::setFrameProperty(const FRAME_PROPERTY &property)
{
    IOrvaneFrame *frame = frameObject();
    if (!frame)
        return;
    m_property = property;
    check(frame->SetFrameInfo(&m_property), "SetFrameInfo");
}

QSize OvRenderRectFrame::textBox(const QString &text, int pixelSize)
{
    const int size = qMax(1, pixelSize);
    const QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return boxOf(arialMetrics(size), text);
    // On the main thread the measure of each size is kept: an editor that
    // makes a labelled frame per screen found the font again for every one,
    // which cost more than measuring the text. The boxes of the texts are
    // kept too, as the same names come back each time an editor opens on a
    // layout, and shaping a text costs more than making its frame; at most
    // a few thousand, dropped all at once beyond. It is never freed, so that
    // no font outlives the application's font system at exit.
    struct Measure
    {
        QFontMetrics metrics;
        QHash<QString, QSize> boxes;
    };
    static auto *const kept = new QHash<int, Measure>;
    auto found = kept->find(size);
    if (found == kept->end())
        found = kept->insert(size, Measure{arialMetrics(size), {}});
    QHash<QString, QSize> &boxes = found->boxes;
    const auto box = boxes.constFind(text);
    if (box != boxes.constEnd())
        return *box;
    if (boxes.size() >= 4096)
        boxes.clear();
    return *boxes.insert(text, boxOf(found->metrics, text));
}

void OvRenderRectFrame::addFrameText(int id, const QString &text, int pixelSize, quint32 textColor,
                                     quint32 backColor, int hPlace, int vPlace, bool visible)
{
    IOrvaneFrame *frame = frameObject();
    if (!frame || m_texts.contains(id))
        return;
    const QSize box = textBox(text, pixelSize);
    check(frame->AddElement(wide(text).c_str(), pixelSize, textColor, backColor, box.width(), box.height(),
                            visible ? 1 : 0, hPlace, vPlace),
          "AddElement");
    m_texts.insert(id, text);
}

void OvRenderRectFrame::updateFrameText(int id, const QString &text, int pixelSize)
{
    IOrvaneFrame *frame = frameObject();
    if (!frame || !m_texts.contains(id))
        return;
    const QString old = m_texts.value(id);
    if (old != text)
        check(frame->SetElementText(wide(old).c_str(), wide(text).c_str()), "SetElementText");
    const QSize box = textBox(text, pixelSize);
    check(frame->SetElementSize(wide(text).c_str(), box.width(), box.height()), "SetElementSize");
    check(frame->SetElementFontSize(wide(text).c_str(), pixelSize), "SetElementFontSize");
    m_texts.insert(id, text);
}

void OvRenderRectFrame::removeFrameText(int id)
{
    IOrvaneFrame *frame = frameObject();
    if (!frame || !m_texts.contains(id))
        return;
    check(frame->RemoveElement(wide(m_texts.take(id)).c_str()), "RemoveElement");
}

void OvRenderRectFrame::setFrameTextVisible(int id, bool visible)
{
    IOrvaneFrame *frame = frameObject();
    if (!frame || !m_texts.contains(id))
        return;
    check(frame->SetElementVisible(wide(m_texts.value(id)).c_str(), visible ? 1 : 0), "SetElementVisible");
}

void OvRenderRectFrame::update(bool notify)
{
    OvRenderRectBase::update(notify);
    if (IOrvaneFrame *frame = frameObject()) {
        m_property.rotation = angle();
        check(frame->SetFrameInfo(&m_property), "SetFrameInfo");
    }
}
