#include "programs/OvBorderFrame.h"

#include "programs/OvProgramLog.h"
#include "stage/OvRenderRectFrame.h"

#include "interfaces/IOrvaneFrame.h"

#include <string>

namespace {

std::wstring wide(const QString &text)
{
    return text.toStdWString();
}

// The box the core draws the text into, measured as a frame rectangle
// measures its texts.
int boxWidth(const OvBorderFrame::Text &text)
{
    return OvRenderRectFrame::textBox(text.text, text.pixelSize).width();
}

int boxHeight(const OvBorderFrame::Text &text)
{
    return OvRenderRectFrame::textBox(text.text, text.pixelSize).height();
}

void check(HRESULT result, const char *call)
{
    if (FAILED(result))
        qCWarning(lcProgram) << "Border frame:" << call << "failed with" << Qt::hex << quint32(result);
}

} // namespace

OvBorderFrame::OvBorderFrame(IOrvaneFrame *core) : m_core(core)
{
    if (m_core)
        m_core->AddRef();
}

OvBorderFrame::~OvBorderFrame()
{
    if (m_core)
        m_core->Release();
}

const OvBorderFrame::Text *OvBorderFrame::text(int id) const
{
    const auto it = m_texts.constFind(id);
    return it == m_texts.constEnd() ? nullptr : &it.value();
}

void OvBorderFrame::addFrameText(int id, const Text &text)
{
    removeFrameText(id);
    m_texts.insert(id, text);
    if (m_core)
        check(m_core->AddElement(wide(text.text).c_str(), text.pixelSize, text.textColor, text.backColor,
                                 boxWidth(text), boxHeight(text), text.visible ? 1 : 0, text.hPlace, text.vPlace),
              "AddElement");
}

void OvBorderFrame::setFrameTextVisible(int id, bool visible)
{
    auto it = m_texts.find(id);
    if (it == m_texts.end() || it->visible == visible)
        return;
    it->visible = visible;
    if (m_core)
        check(m_core->SetElementVisible(wide(it->text).c_str(), visible ? 1 : 0), "SetElementVisible");
}

void OvBorderFrame::updateFrameText(int id, const QString &text, int pixelSize)
{
    auto it = m_texts.find(id);
    if (it == m_texts.end())
        return;
    const QString old = it->text;
    it->text = text;
    it->pixelSize = pixelSize;
    if (!m_core)
        return;
    if (old != text)
        check(m_core->SetElementText(wide(old).c_str(), wide(text).c_str()), "SetElementText");
    check(m_core->SetElementFontSize(wide(text).c_str(), pixelSize), "SetElementFontSize");
    check(m_core->SetElementSize(wide(text).c_str(), boxWidth(*it), boxHeight(*it)), "SetElementSize");
}

void OvBorderFrame::removeFrameText(int id)
{
    const auto it = m_texts.find(id);
    if (it == m_texts.end())
        return;
    if (m_core)
        check(m_core->RemoveElement(wide(it->text).c_str()), "RemoveElement");
    m_texts.erase(it);
}

void OvBorderFrame::setFrameProperty(const FRAME_PROPERTY &property)
{
    m_property = property;
    if (m_core)
        check(m_core->SetFrameInfo(&m_property), "SetFrameInfo");
}
