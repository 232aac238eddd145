#pragma once
// A render rectangle: the unit of placement. It draws one source object of
// the player core (a media file, a canvas's render target, a frame, a real
// texture) into one four-cornered area of one destination (a canvas, a real
// texture, a window) through the one render item it owns, and keeps its
// geometry as two PointRects: the area read from the source and the area
// drawn in the destination.
//
// Rectangles are made and removed through the rectangle manager
// (OvRenderRectManager), which registers them; the creator hands every
// setting in one record. Each owns a cut and a fade switch effector.
//
// Main thread only, except the effectors (see OvRenderEffectorBase).
#include "stage/OvRenderEffectorBase.h"
#include "stage/st_RenderRectGridItem.h"
#include "stage/st_RenderRectInfo.h"

#include "safeobject/OvSafeObject.h"

#include <QMap>
#include <QObject>
#include <QReadWriteLock>
#include <QSharedPointer>
#include <QVariant>
#include <QSize>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <mutex>

struct OvScrollTextParams;
class OvRenderEffectObj;
class OvTimeEffectValues;
class QWidget;
struct RenderEffectParam;
using E_RenderEffectType = int;
struct IOrvaneRenderObject;
class OvRenderRectFrame;

class OvRenderRectBase : public QObject, public OvSafeObject
{
    Q_OBJECT
public:
    // Bus messages the rectangle posts, with itself as sender and payload.
    enum Message { MsgGeometryChanged = 1451, MsgVisibilityChanged = 1452, MsgBorderFrameChanged = 1453 };

    // Used by the rectangle manager (and a rectangle's own frames).
    explicit OvRenderRectBase(const st_RenderRectInfo &info);
    ~OvRenderRectBase() override;

    st_RenderRectInfo &info() { return m_info; }
    const st_RenderRectInfo &info() const { return m_info; }
    virtual int id() const { return m_id; }
    virtual void setName(const QString &name);
    QString name() const { return m_name; }
    IOrvaneRenderItem *renderItem() const { return m_info.renderItem; }

    // --- geometry
    virtual PointRect &srcRect() { return m_info.srcRect; }
    virtual PointRect &dstRect() { return m_info.dstRect; }
    virtual void sizeOfSrc(float &width, float &height);
    virtual void sizeOfDst(float &width, float &height);
    virtual PointRect minRect();
    virtual float angle() const { return m_info.angle; }
    // Turns the destination about its centre to the angle, in whole
    // degrees (below 1 counts as 0).
    virtual void rotate(float angle, bool notify);
    virtual void resetAngle() { rotate(0, true); }
    // An unrotated rectangle of the size about the old centre, turned by
    // the angle.
    virtual void resetSize(float width, float height);
    // Reads only what is left of a source of the size once the margins are
    // cut off, stretched over the whole destination. Margins are limited to
    // the source, so the area read never turns inside out.
    virtual void clipRenderRectWithStretch(float top, float bottom, float left, float right, float width,
                                           float height);
    // Pushes the geometry to the render item and tells the interface.
    virtual void update(bool notify);

    // --- state
    virtual void setVisible(bool visible, bool apply);
    virtual bool isVisible() const { return m_info.visible; }
    virtual void setLocked(bool locked, bool applyToEdit);
    virtual bool isLocked() const { return m_info.locked; }
    // Needs a border frame, whose edit handles it shows or hides; without
    // one nothing changes.
    virtual void setEditEnabled(bool on);
    virtual void setSpecialEdit(bool on);
    virtual bool isSpecialEdit() const { return m_specialEdit; }
    virtual void setSilence(bool on) { m_silence = on; }
    bool isSilent() const { return m_silence; }
    void setAutoDeleteSrcObj(bool on) { m_autoDeleteSrc = on; }
    void setAutoDeleteDstObj(bool on) { m_autoDeleteDst = on; }
    void setCollisionCondition(std::function<bool(OvRenderRectBase *)> condition);
    bool collisionChecked();
    // Releases the render item and what the rectangle owns; the manager
    // calls it before the rectangle goes.
    virtual void destroy();

    // --- calls handed to the render item (nothing without one)
    // Exclusive: the canvas's frames (borders, handles) are not drawn into
    // this rectangle's picture.
    virtual void setFrameRenderExclusive(bool on);
    virtual void setMaskEnabled(bool on);
    virtual void setMaskImageData(MEMORY_IMAGE_INFO &image);
    virtual void setMaskReversed(bool on);
    virtual void setMergeMapImage(MEMORY_IMAGE_INFO &image);
    virtual void setYCStretch(bool on);
    virtual bool setPlayProperty(PLAY_PROPERTY &property);
    virtual bool getPlayProperty(PLAY_PROPERTY &property);
    virtual bool setVideoProperty(const VIDEO_PROPERTY &property, bool enable);
    virtual bool setAlphaChannelEnabled(bool on);
    virtual bool setRatioInfo(float ratio, int barColor);
    virtual bool setRatioEnabled(bool on, bool noBars);
    virtual bool getHdrToSdr() const { return m_info.hdrToSdr; }
    virtual void setHdrToSdr(bool on);
    virtual void setDeforMapImage(MEMORY_IMAGE_INFO &image);
    virtual void setDeforMapDstRect(PointRect rect);
    virtual void setDeforMergeEnable(bool on);
    virtual void setForeColor(bool on, unsigned colour);
    virtual void setDarkCompensate(bool on, unsigned colour);
    virtual void setSpecialShapedEnable(bool on);
    virtual void setSpecialShapedMapImage(MEMORY_IMAGE_INFO &image);
    virtual void setScalableEnable(bool on);
    virtual void setScalablePath(const QString &path);

    // --- switch effectors
    virtual std::shared_ptr<OvRenderEffectorBase> switchEffector(RenderSwitchEffectType type) const;
    virtual QList<std::shared_ptr<OvRenderEffectorBase>> effectorList() const;
    // The fade effector's resting levels.
    virtual void resetEffectAlpha(float alpha);
    virtual void resetEffectVolume(int volume);

    // --- render effects, each drawn through an instance of the render item
    // The effect of the type; one that exists is returned as it is and the
    // parameters are dropped.
    virtual OvRenderEffectObj *addRenderEffectObj(E_RenderEffectType type, QList<RenderEffectParam> &&params);
    // Appends the effect (taking it) without looking for one of its type.
    virtual void addRenderEffectObj(OvRenderEffectObj *effect);
    virtual void removeRenderEffectObj(E_RenderEffectType type);
    // Takes every effect off the render item; the list stays.
    virtual void removeAllRenderEffectObj();
    virtual OvRenderEffectObj *renderEffectObj(E_RenderEffectType type);
    // A copy of the list taken under the lock: other threads add and
    // remove effects meanwhile. `wait` is kept for callers; the copy always
    // waits for a running writer.
    virtual QList<QSharedPointer<OvRenderEffectObj>> effectObjList(bool wait = false);
    virtual void setRenderEffectEnabled(E_RenderEffectType type, bool on);
    virtual void setRenderEffectLineEdit(E_RenderEffectType type, bool on);
    virtual void setRenderEffectParams(E_RenderEffectType type, QList<RenderEffectParam> &&params, bool push);
    // Brings the effects driven by a switched-on key-frame kind to the
    // values the time effect gives at the time; an effect whose kind is off
    // keeps what the user set.
    virtual void setTimeEffectParams(const OvTimeEffectValues &timeEffect, qint64 ms);
    // Posted with the mask of changed effect types when time effects
    // change a program file item's effects.
    enum { MsgTimeEffectsChanged = 1274 };

    // A highlighted rectangle is drawn whole; a dimmed one at 0.4.
    virtual void setHighLight(bool on);
    virtual bool isHighLight() const { return m_highLight; }

    // --- edit widgets bound to one parameter each: the rectangle fills
    // them when it changes and applies what the user types
    enum RenderParamType : quint64 {
        TopLeftX = 2, TopLeftY = 4, BottomLeftX = 8, BottomLeftY = 16, TopRightX = 32, TopRightY = 64,
        BottomRightX = 128, BottomRightY = 256, Width = 512, Height = 1024, Angle = 2048, SpecialEdit = 4096
    };
    struct ParamValueBinder
    {
        RenderParamType type = TopLeftX;
        std::function<void()> updateWidget;
        std::function<QVariant()> widgetValue;
        std::function<void()> resetWidget;
        std::function<void()> onWidgetChanged;
        std::function<void()> callback;
        bool changed = false;
    };
    // A line edit, spin box, double spin box, button or painted field
    // (OvParamField); any other object (and null) gets an empty binder that
    // is not kept.
    ParamValueBinder &bindParamWidget(RenderParamType type, QObject *widget, std::function<void()> callback);
    void debindParamWidget(RenderParamType type, QObject *widget);
    QVariant bindedValue(RenderParamType type);
    void updateBindedValue(RenderParamType type);
    void updateBindedWidget(quint64 mask);
    void resetBindedWidget();
    void setWidgetBindEnabled(bool on);
    bool isWidgetBindEnabled() const { return m_widgetBindEnabled; }

    // --- what the media items ask of the rectangle showing their media
    // The natural size of the source.
    virtual void setSourceSize(int width, int height);
    // The media's region: the part of the source read.
    virtual void setPlacement(const PointRect &placement);
    // Refits the destination to a new source size, keeping its top-left
    // corner and angle.
    virtual void refitToSize(int width, int height);
    // The size of the destination area.
    virtual QSize size() const;
    // A rectangle without a scrolling-text effect ignores its parameters.
    virtual void applyScrollText(const OvScrollTextParams &) {}

    // --- mirrors: rectangles that follow this one's geometry
    enum MirrorFlag : quint64 { MirrorGeometry = 0x1 };
    // The deepest chain of mirrors of mirrors that follows a change.
    static constexpr int maxMirrorDepth = 16;
    // Makes `mirror` follow this rectangle (taking it from the rectangle it
    // followed before). Ignored for null, for this rectangle, and for a
    // rectangle this one already follows, directly or through others: a
    // cycle would have the rectangles follow each other without end.
    void addMirroring(OvRenderRectBase *mirror, quint64 flags);
    void removeMirroring(OvRenderRectBase *mirror);
    // Hands the geometry to the mirrors (those with MirrorGeometry) and
    // updates each; update with notify calls it.
    void mirror();
    OvRenderRectBase *mirrorSource() const { return m_mirrorSource; }
    QList<OvRenderRectBase *> mirrors() const { return m_mirrors.keys(); }

    // --- sub-frames: frame rectangles drawn over this one
    enum SubFrameRole : int { Border = 0, TextMask = 1 };
    Q_ENUM(SubFrameRole)
    static QString subFrameRoleName(SubFrameRole role);
    // Makes the role's frame in the target (a canvas or a window); true
    // when the role has a frame afterwards.
    virtual bool addSubFrame(SubFrameRole role, const FRAME_PROPERTY &property, OvAbstractRenderObject *target);
    virtual OvRenderRectFrame *subFrame(SubFrameRole role) const { return m_subFrames.value(role); }
    virtual bool isFrameVisible(SubFrameRole role) const;
    virtual void setFrameVisible(SubFrameRole role, bool visible);
    virtual void setFrameMode(SubFrameRole role, tagEFrameModel mode);
    virtual void setFrameProperty(SubFrameRole role, const FRAME_PROPERTY &property);
    // Border frame only: the selected state (word 1: 3 selected, 1 not).
    virtual void setSelected(bool selected);
    // Border frame only: the edit handle bits (the two low bits of word 4).
    virtual void setEditMode(int mode);
    // When this rectangle's source is a frame object: the object whose
    // frame rate it shows, and whether it shows it.
    virtual void setFPSSource(IOrvaneRenderObject *source);
    virtual void setFPSVisible(bool visible);

    // --- grid cells: frames over fractions of this rectangle, with labels
    // The label's text id in a cell frame.
    static constexpr int gridLabelTextId = 4;
    // Null without a border frame or when the core makes no frame object.
    OvRenderRectBase *addGrid(const st_RenderRectGridItem &item);
    void clearGrid();
    // Re-places every cell after this rectangle moved.
    void updateGrid();
    QList<OvRenderRectFrame *> gridItems() const { return m_gridCells.keys(); }
    // The cell's area in this rectangle's space; all zero for a frame that
    // is not one of the cells.
    PointRect gridRect(OvRenderRectFrame *cell);
    // The item's area relative to this rectangle's top-left corner, never
    // turned with the rectangle.
    PointRect mapGridRegionToRect(const st_RenderRectGridItem &item);

signals:
    void frameCreateSignal(OvRenderRectBase::SubFrameRole role);

protected:
    // Posts the message with this rectangle as sender and payload, unless
    // the rectangle is silent.
    void notify(int message);
    IOrvaneRenderObject *targetObject() const;

private:
    void releaseSource();
    // Adds the effect's instance to the render item, switched as the effect is.
    void attachToCore(OvRenderEffectObj *effect);
    // Runs clearGrid and destroys the sub-frames.
    void destroyFrames();
    // Gives each sub-frame this rectangle's angle and area, mapped into the
    // frame's space (frames that need a mapper it lacks keep theirs).
    void placeSubFrames();
    // Shows or hides the grid cells' render items, leaving their flags.
    void showGridCells(bool visible);
    // The cell area of the item moved to this rectangle's top-left corner,
    // as the cell draws it in its window: mapped into the view for a
    // rectangle on a canvas; null without a mapper or in real-texture space.
    bool cellDestination(const st_RenderRectGridItem &item, PointRect &cellRect);

    st_RenderRectInfo m_info;
    int m_id = 0;
    QString m_name;
    bool m_autoDeleteSrc = false;
    bool m_autoDeleteDst = false;
    bool m_specialEdit = false;
    bool m_silence = false;
    // The cut's and the fade's, in that order, made when a switch first
    // asks for them: most rectangles of a program that opens are never cut
    // or faded on their own.
    const std::array<std::shared_ptr<OvRenderEffectorBase>, 2> &effectors() const;
    mutable std::mutex m_effectorsLock;
    // The fade's resting levels, given to it when it is made.
    float m_restingAlpha = 1.0f;
    int m_restingVolume = 100;
    mutable std::array<std::shared_ptr<OvRenderEffectorBase>, 2> m_effectors;
    std::function<bool(OvRenderRectBase *)> m_collisionCondition;
    QMap<OvRenderRectBase *, quint64> m_mirrors;
    OvRenderRectBase *m_mirrorSource = nullptr;
    QList<QSharedPointer<OvRenderEffectObj>> m_effects;
    QReadWriteLock m_effectLock;
    bool m_highLight = true;
    QMap<RenderParamType, QMap<QObject *, ParamValueBinder>> m_bindings;
    bool m_widgetBindEnabled = false;
    QMap<SubFrameRole, OvRenderRectFrame *> m_subFrames;
    QMap<OvRenderRectFrame *, st_RenderRectGridItem> m_gridCells;
};
