#pragma once

class wxBrush;
class wxPen;

namespace graphics {

/// The effects every effect device context offers: a fixed pen or brush that drawing code cannot replace,
/// and mask mode, in which everything comes out white.
class IEffectDC {
public:
    virtual ~IEffectDC() = default;
    virtual bool isBrushFixed() const = 0;
    virtual bool isPenFixed() const = 0;
    /// Selects the brush as it is and ignores later brushes; null unfixes and keeps the current one.
    virtual void setFixedBrush(const wxBrush* brush) = 0;
    virtual wxBrush getBrush() const = 0;
    virtual void setFixedPen(const wxPen* pen) = 0;
    virtual wxPen getPen() const = 0;
    /// Turning it on selects white text, brush and pen; turning it off restores nothing.
    virtual void setMaskMode(bool on) = 0;
    virtual bool isMaskMode() const = 0;
};

} // namespace graphics
