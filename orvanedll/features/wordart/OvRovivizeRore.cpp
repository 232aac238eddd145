#include "features/wordart/OvRovivizeRore.h"

#include "features/wordart/OvTransitionTable.h"
#include "features/wordart/OvWordArtLog.h"
#include "features/wordart/OvWordArtPainting.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <atomic>
#include <cstring>

namespace RovivizeRore {

static std::atomic<int> liveEngines{0};

static OvRovivizeRore::Clock steadyClock()
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] { return timer->elapsed(); };
}

OvRovivizeRore::OvRovivizeRore(QObject *parent, Clock clock)
    : QObject(parent)
    , m_clock(clock ? std::move(clock) : steadyClock())
    , m_buildTransition(buildTransition)
    , m_picture(m_info.displaySize, QImage::Format_ARGB32_Premultiplied)
{
    ++liveEngines;
    m_picture.fill(Qt::transparent);
    enterRoot();
    reload();
}

OvRovivizeRore::~OvRovivizeRore()
{
    --liveEngines;
}

int OvRovivizeRore::liveCount()
{
    return liveEngines.load();
}

void OvRovivizeRore::setText(const QString &text)
{
    m_info.text = text;
    reload();
}

void OvRovivizeRore::setAlignment(int alignment)
{
    m_info.alignment = alignment;
    reload();
}

void OvRovivizeRore::setBackgroundColor(const QColor &colour)
{
    m_info.backgroundColor = colour;
    reload();
}

void OvRovivizeRore::setFillBrush(const QBrush &brush)
{
    m_info.fillBrush = brush;
    m_info.boundTextures();
    reload();
}

void OvRovivizeRore::setFont(const QFont &font)
{
    m_info.font = font;
    reload();
}

void OvRovivizeRore::setOutlinePen(const QPen &pen)
{
    m_info.outlinePen = pen;
    reload();
}

void OvRovivizeRore::setOutlineEnabled(bool enabled)
{
    m_info.outlineEnabled = enabled;
    reload();
}

void OvRovivizeRore::setUnderline(bool underline)
{
    m_info.underline = underline;
    reload();
}

void OvRovivizeRore::setShadow(const OvShadowSettings &shadow)
{
    m_info.shadowEnabled = shadow.enabled;
    m_info.shadowOffsetX = shadow.offsetX;
    m_info.shadowOffsetY = shadow.offsetY;
    m_info.shadowBlur = shadow.blur;
    m_info.shadowColor = shadow.colour;
    reload();
}

void OvRovivizeRore::setTransitionIndex(int index)
{
    if (index == m_info.transitionIndex)
        return;
    m_info.transitionIndex = index;
    reload();
}

void OvRovivizeRore::setHorizontalScroll(bool scroll)
{
    if (scroll == m_info.horizontalScroll)
        return;
    m_info.horizontalScroll = scroll;
    post(Event::Reload);
}

void OvRovivizeRore::setTextureImage(const QImage &image)
{
    m_info.textureImage = OvRovivizeRoreInfo::boundedTexture(image);
}

void OvRovivizeRore::setInfo(const OvRovivizeRoreInfo &info)
{
    m_info = info;
    m_info.boundTextures();
    if (m_picture.size() != info.displaySize)
        m_picture = QImage(info.displaySize, QImage::Format_ARGB32_Premultiplied);
    reload();
}

void OvRovivizeRore::setTransitionBuilder(TransitionBuilder builder)
{
    m_buildTransition = builder ? std::move(builder) : TransitionBuilder(buildTransition);
}

void OvRovivizeRore::play()
{
    post(Event::Play);
}

void OvRovivizeRore::update()
{
    post(Event::Update);
}

void OvRovivizeRore::reload()
{
    post(Event::Reload);
    post(Event::Play);
}

// Events posted while one is handled wait their turn, first in first out.
void OvRovivizeRore::post(Event event)
{
    m_events.enqueue(event);
    if (m_handling)
        return;
    m_handling = true;
    while (!m_events.isEmpty())
        handle(m_events.dequeue());
    m_handling = false;
}

static const char *nameOf(OvRovivizeRore::Event event)
{
    switch (event) {
    case OvRovivizeRore::Event::Reload: return "ReloadEvent";
    case OvRovivizeRore::Event::Play: return "PlayEvent";
    case OvRovivizeRore::Event::Switch: return "SwitchEvent";
    case OvRovivizeRore::Event::SwitchDone: return "SwitchDoneEvent";
    case OvRovivizeRore::Event::Update: return "UpdateEvent";
    }
    return "";
}

static void traceEntered(const char *state)
{
    qCDebug(lcWordArt, "enter %s", state);
}

// Which event a state takes: any other is dropped where it arrives. An
// update is taken by the three states that step the picture.
static bool takes(OvRovivizeRore::State state, OvRovivizeRore::Event event)
{
    using E = OvRovivizeRore::Event;
    using S = OvRovivizeRore::State;
    switch (event) {
    case E::Reload: return true;
    case E::Play: return state == S::Stopped;
    case E::Switch: return state == S::Showing;
    case E::SwitchDone: return state == S::Switching;
    case E::Update: return state != S::Stopped;
    }
    return false;
}

void OvRovivizeRore::handle(Event event)
{
    if (!takes(m_state, event)) {
        qCDebug(lcWordArt, "dropped %s", nameOf(event));
        return;
    }
    qCDebug(lcWordArt, "event %s", nameOf(event));
    switch (event) {
    case Event::Reload: enterRoot(); return;
    case Event::Play:
        traceEntered("playing");
        enterSwitching();
        return;
    case Event::Switch: enterSwitching(); return;
    case Event::SwitchDone: enterShowing(); return;
    case Event::Update:
        if (m_state == State::Switching)
            switchStep();
        else if (m_state == State::Showing)
            stayStep();
        else
            scrollStep();
        return;
    }
}

void OvRovivizeRore::enterSwitching()
{
    traceEntered("switching");
    m_state = State::Switching;
    m_stateStart = now();
}

void OvRovivizeRore::reportLine()
{
    qCDebug(lcWordArt, "lineChanged %d", m_currentLine);
    emit lineChanged(currentLine());
}

void OvRovivizeRore::enterRoot()
{
    traceEntered("root");
    if (m_info.horizontalScroll) {
        traceEntered("scrolling");
        m_state = State::Scrolling;
        buildScrollStrip();
        return;
    }
    traceEntered("paging");
    layOut();
    // Stopped: the current line at rest, without the background colour.
    traceEntered("stopped");
    m_state = State::Stopped;
    if (m_info.shadowEnabled) {
        m_picture = clearedPicture();
        QPainter painter(&m_picture);
        drawWithShadow(&painter, lineImage(m_currentLine));
    } else {
        m_picture = lineImage(m_currentLine);
    }
}

void OvRovivizeRore::enterShowing()
{
    traceEntered("showing");
    m_state = State::Showing;
    m_stateStart = now();
    QImage canvas = takeCanvas();
    canvas.fill(m_info.backgroundColor);
    {
        QPainter painter(&canvas);
        drawWithShadow(&painter, lineImage(m_currentLine));
    }
    showCanvas(std::move(canvas));
}

void OvRovivizeRore::layOut()
{
    m_previousLine = -1;
    m_currentLine = 0;
    QString text = m_info.text;
    text.replace(QChar(13), QChar(' '));
    text.replace(QChar(10), QChar(0x2028));
    m_layout.setText(text);
    m_layout.setFont(m_info.font);
    QTextOption option;
    option.setAlignment(Qt::Alignment(m_info.alignment));
    m_layout.setTextOption(option);
    m_layout.clearLayout();
    m_layout.beginLayout();
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
        line.setLineWidth(m_picture.width());
        line.setPosition(QPointF(0, 0));
    }
    m_layout.endLayout();
    m_lineImages.clear();
    m_lineImages.resize(m_layout.lineCount());
    m_lineContent = QVector<QRect>(m_layout.lineCount());
    m_lineGlyphs = QVector<LineGlyphs>(m_layout.lineCount());
    installTransition();
    reportLine();
}

void OvRovivizeRore::installTransition()
{
    m_switch = m_buildTransition(m_info.transitionIndex);
    qCDebug(lcWordArt, "transition %d", m_info.transitionIndex);
    m_switch->setDuration(m_info.transitionDuration);
    m_switch->prepare(m_picture);
}

void OvRovivizeRore::stayStep()
{
    if (now() - m_stateStart < m_info.stayDuration)
        return;
    m_previousLine = m_currentLine;
    m_currentLine = m_layout.lineCount() > 0 ? (m_currentLine + 1) % m_layout.lineCount() : 0;
    post(Event::Switch);
    reportLine();
}

void OvRovivizeRore::switchStep()
{
    // A clock never runs backwards; one given by a caller might.
    const qint64 elapsed = qMax<qint64>(0, now() - m_stateStart);
    composeSwitchFrame(elapsed);
    if (elapsed < m_switch->duration())
        return;
    post(Event::SwitchDone);
    if (m_info.transitionIndex == -1)
        installTransition();
}

void OvRovivizeRore::scrollStep()
{
    const int stripWidth = m_info.scrollStrip.width();
    QImage canvas = takeCanvas();
    canvas.fill(Qt::transparent);
    if (stripWidth <= 0) {
        // Nothing to run (no text and no gap): the ticker shows nothing,
        // not what the picture held before.
        showCanvas(std::move(canvas));
        return;
    }
    m_info.scrollOffset = (m_info.scrollOffset + m_info.scrollSpeed) % stripWidth;
    {
        QPainter painter(&canvas);
        QBrush strip(m_info.scrollStrip);
        strip.setTransform(QTransform::fromTranslate(-m_info.scrollOffset, 0));
        painter.fillRect(canvas.rect(), strip);
    }
    showCanvas(std::move(canvas));
}

QImage OvRovivizeRore::takeCanvas()
{
    for (QImage &spare : m_spares) {
        if (spare.size() == m_picture.size() && spare.isDetached()) {
            QImage canvas;
            canvas.swap(spare);
            return canvas;
        }
    }
    return QImage(m_picture.size(), QImage::Format_ARGB32_Premultiplied);
}

void OvRovivizeRore::showCanvas(QImage canvas)
{
    // The reader may still hold the picture shown so far: it becomes a spare
    // in place of one that is held or of another size.
    QImage *slot = &m_spares[0];
    for (QImage &spare : m_spares)
        if (spare.isNull() || spare.size() != m_picture.size() || !spare.isDetached())
            slot = &spare;
    slot->swap(m_picture);
    m_picture.swap(canvas);
}

QImage OvRovivizeRore::clearedPicture() const
{
    QImage image(m_picture.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void OvRovivizeRore::drawWithShadow(QPainter *painter, const QImage &image) const
{
    drawWithShadow(painter, image, image.rect());
}

void OvRovivizeRore::drawWithShadow(QPainter *painter, const QImage &image, const QRect &content) const
{
    if (content.isEmpty())
        return;
    if (m_info.shadowEnabled)
        drawDropShadow(painter, image, QPoint(int(m_info.shadowOffsetX), int(m_info.shadowOffsetY)),
                       m_info.shadowBlur, m_info.shadowColor, content);
    else
        painter->drawImage(content.topLeft(), image, content);
}

// Clears the rows of `rect` (or all of the picture when it is null) in
// place.
static void clearRows(QImage &picture, const QRect &rect)
{
    const QRect rows = rect.isNull() ? picture.rect() : rect.intersected(picture.rect());
    if (rows.isEmpty())
        return;
    for (int y = rows.top(); y <= rows.bottom(); ++y)
        std::memset(picture.scanLine(y) + rows.left() * 4, 0, size_t(rows.width()) * 4);
}

// A linear gradient always spans the area being painted, at the direction
// the user chose; the re-fitted brush is kept.
void OvRovivizeRore::refitGradient(const QRect &rect)
{
    if (m_info.fillBrush.style() != Qt::LinearGradientPattern)
        return;
    const auto *old = static_cast<const QLinearGradient *>(m_info.fillBrush.gradient());
    m_info.fillBrush = QBrush(gradientForRect(rect, old->stops(), gradientAngle(old->start(), old->finalStop())));
}

void OvRovivizeRore::paintLine(QPainter *painter, int line, qint64 elapsed, const WordHook &wordHook,
                               const LineHook &lineHook)
{
    const QString all = m_layout.text();
    const QTextLine textLine = m_layout.lineAt(line);
    if (all.isEmpty() || !textLine.isValid())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    const QFont font = m_layout.font();
    painter->setFont(font);
    const LineGlyphs &glyphs = lineGlyphs(painter, line);
    const QRectF r = glyphs.lineRect;
    refitGradient(r.toRect());

    const QString &text = glyphs.text;
    const int count = text.size();
    const int flags = Qt::AlignLeft | Qt::AlignVCenter;
    for (int i = 0; i < count; ++i) {
        const QString character = text.mid(i, 1);
        painter->save();
        OvWordOption word{glyphs.boxes[i], 1.0, 0.0};
        if (wordHook)
            wordHook(painter, i, count, elapsed, word);
        painter->translate(word.rect.center());
        const QRectF centred(-word.rect.width() / 2, -word.rect.height() / 2, word.rect.width(), word.rect.height());
        painter->rotate(word.rotation);
        painter->scale(word.scale, word.scale);
        QBrush fill = m_info.fillBrush;
        fill.setTransform(painter->transform().inverted());
        painter->setPen(QPen(fill, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->drawText(centred, flags, character);
        painter->setPen(m_info.outlinePen);
        if (m_info.outlineEnabled) {
            // The outline was made at the origin of the character's box.
            painter->translate(centred.topLeft());
            painter->strokePath(glyphs.outlines[i], m_info.outlinePen);
        }
        painter->restore();
    }
    const QFontMetricsF metrics(m_info.font);
    const double ascent = metrics.ascent();
    if (!m_info.underline)
        return;
    painter->save();
    const QString trimmed = text.trimmed();
    QRectF bar(r.left(), r.top() + metrics.tightBoundingRect(trimmed).bottom() + ascent, r.width(),
               metrics.lineWidth());
    if (lineHook)
        lineHook(painter, elapsed, bar);
    painter->fillRect(bar, m_info.fillBrush);
    painter->setPen(m_info.outlinePen);
    if (m_info.outlineEnabled)
        painter->drawRect(bar);
    painter->restore();
}

// What paintLine needs of a line that no animation changes: where the line
// sits in the painter's viewport, each character's box and its outline.
// Made on first use for a viewport size; a new layout drops them.
const OvRovivizeRore::LineGlyphs &OvRovivizeRore::lineGlyphs(QPainter *painter, int line)
{
    if (m_lineGlyphs.size() != m_layout.lineCount())
        m_lineGlyphs = QVector<LineGlyphs>(m_layout.lineCount());
    LineGlyphs &glyphs = m_lineGlyphs[line];
    const QRectF v(painter->viewport());
    if (glyphs.valid && glyphs.viewport == v.size())
        return glyphs;
    const QTextLine textLine = m_layout.lineAt(line);
    QRectF r = textLine.naturalTextRect();
    if (m_info.alignment & Qt::AlignTop)
        r.moveTop(0);
    else if (m_info.alignment & Qt::AlignBottom)
        r.moveBottom(v.height());
    else
        r.moveTop((v.height() - r.height()) * 0.5);
    glyphs.viewport = v.size();
    glyphs.lineRect = r;
    glyphs.text = m_layout.text().mid(textLine.textStart(), textLine.textLength());
    glyphs.boxes.clear();
    glyphs.outlines.clear();
    const QFont font = m_layout.font();
    const double ascent = QFontMetricsF(m_info.font).ascent();
    const int count = glyphs.text.size();
    const int flags = Qt::AlignLeft | Qt::AlignVCenter;
    QRectF box = count > 0 ? painter->boundingRect(r, flags, glyphs.text.left(1)) : r;
    QRectF lineBox = r;
    for (int i = 0; i < count; ++i) {
        glyphs.boxes.append(box);
        QPainterPath outline;
        outline.addText(0, ascent, font, glyphs.text.mid(i, 1));
        glyphs.outlines.append(outline);
        if (i + 1 < count) {
            const QRectF pairBox = painter->boundingRect(lineBox, flags, glyphs.text.mid(i, 2));
            box = painter->boundingRect(pairBox, Qt::AlignRight | Qt::AlignVCenter, glyphs.text.mid(i + 1, 1));
            lineBox.setLeft(box.left());
        }
    }
    glyphs.valid = true;
    return glyphs;
}

QImage OvRovivizeRore::lineImage(int line)
{
    if (line < 0 || line >= m_lineImages.size())
        return clearedPicture();
    return restingLine(line);
}

const QImage &OvRovivizeRore::restingLine(int line)
{
    QImage &cached = m_lineImages[line];
    if (cached.isNull()) {
        cached = clearedPicture();
        {
            QPainter painter(&cached);
            paintLine(&painter, line, 0, {}, {});
        }
        if (m_lineContent.size() != m_lineImages.size())
            m_lineContent = QVector<QRect>(m_lineImages.size());
        m_lineContent[line] = contentRect(cached);
    }
    return cached;
}

QRect OvRovivizeRore::restingContent(int line)
{
    restingLine(line);
    const QRect content = m_lineContent.value(line);
    // A line without a pixel is drawn whole, as one whose content is not known.
    return content.isNull() ? m_picture.rect() : content;
}

// The line as the side's word, line and fill animations leave it, and in
// `content` where its pixels that are not transparent can lie (null: not
// known). A side that moves neither characters nor the underline starts
// from the line at rest: the kept picture itself, or its own copy of it
// when it masks it, copied and cleared only where lines have content.
const QImage &OvRovivizeRore::sidePicture(int line, bool leaving, qint64 elapsed, QRect *content)
{
    *content = QRect();
    if (line < 0 || line >= m_lineImages.size()) {
        if (m_noLine.isNull())
            m_noLine = QImage(100, 100, QImage::Format_ARGB32_Premultiplied);
        m_noLine.fill(Qt::transparent);
        return m_noLine;
    }
    const int layers = m_switch->layers(leaving);
    const bool moves = layers & (WordLayer | LineLayer);
    if (!moves && !(layers & FillLayer)) {
        *content = restingContent(line);
        return restingLine(line);
    }
    const int side = leaving ? 0 : 1;
    QImage &scratch = m_sideImages[side];
    if (scratch.size() != m_picture.size() || !scratch.isDetached()) {
        scratch = QImage(m_picture.size(), QImage::Format_ARGB32_Premultiplied);
        m_sideDirty[side] = QRect(); // all of it
    }
    if (moves) {
        paintMovedLine(scratch, line, leaving, elapsed);
        *content = scratch.rect();
    } else {
        const QImage &rest = restingLine(line);
        *content = restingContent(line);
        clearRows(scratch, m_sideDirty[side]);
        const QRect rows(0, content->top(), scratch.width(), content->height());
        for (int y = rows.top(); y <= rows.bottom(); ++y)
            std::memcpy(scratch.scanLine(y), rest.constScanLine(y), size_t(scratch.width()) * 4);
        m_sideDirty[side] = rows;
    }
    if (layers & FillLayer)
        m_switch->animateFill(scratch, elapsed, leaving, *content);
    return scratch;
}

void OvRovivizeRore::paintMovedLine(QImage &scratch, int line, bool leaving, qint64 elapsed)
{
    scratch.fill(Qt::transparent);
    m_sideDirty[leaving ? 0 : 1] = scratch.rect();
    QPainter painter(&scratch);
    OvSwitchAnimation *animation = m_switch.data();
    paintLine(
        &painter, line, elapsed,
        [=](QPainter *p, int index, int count, qint64 e, OvWordOption &word) {
            animation->animateWord(p, index, count, e, word, leaving);
        },
        [=](QPainter *p, qint64 e, QRectF &bar) { animation->animateLine(p, e, bar, leaving); });
}

void OvRovivizeRore::composeSwitchFrame(qint64 elapsed)
{
    // Before the first line there is nothing to leave: no transparent
    // picture is animated and drawn across the whole frame.
    // Only what the lines cover is cleared, drawn and shadowed.
    const bool leaving = m_previousLine >= 0;
    QRect oldContent, newContent;
    const QImage *old = leaving ? &sidePicture(m_previousLine, true, elapsed, &oldContent) : nullptr;
    const QImage &incoming = sidePicture(m_currentLine, false, elapsed, &newContent);
    if (m_switchFrame.size() != m_picture.size()) {
        m_switchFrame = QImage(m_picture.size(), QImage::Format_ARGB32_Premultiplied);
        m_frameDirty = QRect(); // all of it
    }
    clearRows(m_switchFrame, m_frameDirty);
    m_frameDirty = QRect(0, 0, 0, 0);
    {
        QPainter painter(&m_switchFrame);
        if (old)
            m_frameDirty |= m_switch->drawFrame(&painter, elapsed, *old, true, oldContent);
        m_frameDirty |= m_switch->drawFrame(&painter, elapsed, incoming, false, newContent);
    }
    QImage canvas = takeCanvas();
    canvas.fill(m_info.backgroundColor);
    {
        QPainter painter(&canvas);
        drawWithShadow(&painter, m_switchFrame, m_frameDirty);
    }
    showCanvas(std::move(canvas));
}

void OvRovivizeRore::buildScrollStrip()
{
    m_info.scrollOffset = 0;
    QString text = m_info.text;
    text.remove(QChar(10));
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    const QFontMetricsF metrics(m_info.font);
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, 8192, m_picture.height()), flags, text);
    const int width = qMin(int(bounds.width()) + m_info.scrollGap, OvRovivizeRoreInfo::maxSide * 4);
    if (width <= 0 || m_picture.height() <= 0) {
        m_info.scrollStrip = QImage();
        return;
    }
    QImage strip(width, m_picture.height(), QImage::Format_ARGB32_Premultiplied);
    strip.fill(0);
    refitGradient(bounds.toRect());
    {
        QPainter painter(&strip);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(m_info.font);
        painter.setPen(QPen(m_info.fillBrush, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.drawText(QRectF(strip.rect()), flags, text);
        const double ascent = metrics.ascent();
        if (m_info.outlineEnabled) {
            QPainterPath path;
            path.addText(bounds.left(), bounds.top() + ascent, m_info.font, text);
            painter.strokePath(path, m_info.outlinePen);
        }
        if (m_info.underline) {
            const QRectF bar(bounds.left(), bounds.top() + ascent + metrics.tightBoundingRect(text).bottom(),
                             bounds.width(), metrics.lineWidth());
            painter.fillRect(bar, m_info.fillBrush);
            if (m_info.outlineEnabled) {
                painter.setPen(m_info.outlinePen);
                painter.drawRect(bar);
            }
        }
    }
    QImage result(strip.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(m_info.backgroundColor);
    QPainter painter(&result);
    drawWithShadow(&painter, strip);
    m_info.scrollStrip = result;
}

} // namespace RovivizeRore
