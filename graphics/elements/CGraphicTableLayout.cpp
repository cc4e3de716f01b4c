// The layout and drawing of a table.
#include "graphics/drawing/CPaintContext.h"
#include "graphics/drawing/CPaintToDC.h"
#include "graphics/drawing/InkRect.h"
#include "graphics/elements/CGraphicTable.h"
#include "graphics/elements/CRichTextSurface.h"
#include "graphics/geometry/CPolyline.h"
#include "graphics/geometry/Geometry.h"
#include "graphics/skin/CSkinManager.h"
#include "graphics/xml/StoredStyles.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <wx/region.h>

namespace graphics {

namespace {

constexpr double lowestRow = 4.0;       // document units
constexpr double smallestTurn = 0.0001; // degrees below which cell texts are drawn unturned
constexpr int visibleMargin = 4;        // layout pixels of ink that may reach past a line's box
constexpr int cellFontPoints = 10;
const wxColour gridColour(128, 128, 128, 255);

/// Whether a layout's result can depend on the box's height, not only on its width.
bool heightMatters(wxRichTextBuffer& buffer) {
    const wxTextBoxAttr& box = buffer.GetAttributes().GetTextBoxAttr();
    wxRichTextObjectList floating;
    return box.GetHeight().IsValid() || box.HasVerticalAlignment() || buffer.GetFloatingObjects(floating);
}

/// The cell's text box in layout pixels: its layout box, or more where the text runs past it.
wxRect textBox(const CGraphicTable::CCell& cell) {
    const double width = std::max(cell.layoutRect.width, cell.textSize.x);
    const double height = std::max(cell.layoutRect.height, cell.textSize.y);
    return wxRect(0, 0, layoutPixels(width), layoutPixels(height));
}

double alignmentOffset(const CGraphicTable::CCell& cell) {
    switch (cell.verticalAlign) {
    case verticalAlign::Center:
        return (cell.layoutRect.height - cell.textSize.y) * 0.5;
    case verticalAlign::Bottom:
        return cell.layoutRect.height - cell.textSize.y;
    default:
        return 0.0;
    }
}

/// The table's y coordinates that can show on a device area: the span of the area's corners mapped back
/// into the table. The whole line when the matrix cannot be inverted.
std::pair<double, double> shownSpan(const CMatrix4& toDevice, const wxRect& area) {
    const double a = toDevice.m[0][0], b = toDevice.m[0][1], c = toDevice.m[1][0], d = toDevice.m[1][1];
    const double tx = toDevice.m[3][0], ty = toDevice.m[3][1], determinant = a * d - b * c;
    constexpr double everything = std::numeric_limits<double>::infinity();
    if (!std::isfinite(determinant) || std::abs(determinant) < 1e-12)
        return {-everything, everything};
    double top = everything, bottom = -everything;
    for (double x : {double(area.GetLeft()), double(area.GetRight() + 1)})
        for (double y : {double(area.GetTop()), double(area.GetBottom() + 1)}) {
            const double v = (a * (y - ty) - b * (x - tx)) / determinant;
            top = std::min(top, v);
            bottom = std::max(bottom, v);
        }
    return {top, bottom};
}

/// Whether drawing stops at a row: it lies too far below the table's shown y coordinates for its text to reach
/// up into them.
bool drawingStopsAt(const CGraphicTable::CRow& row, double shownBottom) {
    return row.position.y - 2 * row.layoutHeight > shownBottom;
}

/// The grid's dots repeat every this many device pixels; a clipped line starts on a whole period of its own.
constexpr double dotPeriod = 2;

/// Draws the part of a line of table coordinates that can show on the device area (with a pixel to spare), so
/// that a grid line of any length costs what its visible part costs. Nothing for a line that is not finite.
void drawShownPart(CPaintMatrixDC& painter, const wxRect& area, CDoublePoint from, CDoublePoint to) {
    const CMatrix4 toDevice = painter.getMatrix();
    const CDoublePoint p = transformPoint(toDevice, from), q = transformPoint(toDevice, to);
    const double dx = q.x - p.x, dy = q.y - p.y, length = std::hypot(dx, dy);
    if (!std::isfinite(length))
        return;
    // The fractions t of the line p + t (q - p) that lie within the area on both axes.
    double enter = 0, leave = 1;
    auto keepWithin = [&](double start, double delta, double low, double high) {
        if (delta == 0)
            return start >= low && start <= high;
        double t0 = (low - start) / delta, t1 = (high - start) / delta;
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        return enter <= leave;
    };
    const double spare = 1;
    if (!keepWithin(p.x, dx, area.GetLeft() - spare, area.GetRight() + 1 + spare) ||
        !keepWithin(p.y, dy, area.GetTop() - spare, area.GetBottom() + 1 + spare))
        return;
    if (length > 0)
        enter = std::floor(enter * length / dotPeriod) * dotPeriod / length;
    auto at = [&](double t) { return CDoublePoint(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t); };
    const CDoublePoint a = at(enter), b = at(leave);
    painter.DrawLine(a.x, a.y, b.x, b.y);
}

} // namespace

void CGraphicTable::draw(CPaintContext& context) {
    wxDC& dc = *context.dc;
    const CDoubleRect box =
        transformRect(context.matrix, CDoubleRect::fromCenter(centre_, getRotatedExtent())).floorCeil();
    const bool editing =
        context.decorationMode == decoration::editing || context.decorationMode == decoration::editingWithSlices;
    const bool secondStyle = (state_ & StateBit::SecondDecoration) != 0;
    tavo::P<CSkinManager> skins = getSkinManager();
    const wxBrush& transparent = *wxStockGDI::instance().GetBrush(wxStockGDI::BRUSH_TRANSPARENT);

    if (rows_.empty()) {
        if (!editing)
            return;
        dc.SetPen(wxPen(skins->getColour(1), 1, wxPENSTYLE_SOLID));
        dc.SetBrush(transparent);
        dc.DrawRectangle(static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.width),
                         static_cast<int>(box.height));
        drawEditPrompt(dc, box, secondStyle, "graphics.GraphicTable.ClickToEdit", wxT("22x22_ClickTable.png"));
        return;
    }

    // The grid view draws rows past the stored height too, so only the other views can judge by the box.
    if (context.decorationMode == decoration::tableGrid || showsOn(dc, box))
        drawContent(context, box);

    if (editing) {
        dc.SetPen(wxPen(skins->getColour(secondStyle ? 1 : 0), 1, wxPENSTYLE_SOLID));
        dc.SetBrush(transparent);
        if (secondStyle) {
            const CPolyline outline = CPolyline::fromPolygon(transformPolygon(context.matrix, getRotatedPolygon()));
            dc.DrawLines(outline.count(), outline.points());
        }
    }
}

void CGraphicTable::drawContent(CPaintContext& context, const CDoubleRect& box) {
    const std::optional<LayoutScale> scale = LayoutScale::of(context);
    if (!scale)
        return;
    const UnitFactors& units = scale->units;
    const double sx = getFlag(ElementFlag::MirrorY) ? -scale->x : scale->x;
    const double sy = getFlag(ElementFlag::MirrorX) ? -scale->y : scale->y;

    CRichTextSurface surface(*context.dc, !isColoured(), true);
    if (!surface.isOk())
        return;
    if (!context.flag)
        surface.setHighSpeedShapes();
    wxGraphicsContext& gc = surface.gc();
    const wxGraphicsMatrix saved = surface.currentTransform();
    const CDoublePoint size = getSize();
    CPaintToDC painter(&surface.dc(), context.matrix, *this, CDoubleRect::fromCenter(centre_, size),
                       CDoubleRect(0, 0, size.x, size.y));
    const bool grid = context.decorationMode == decoration::tableGrid;
    if (layoutDirty_)
        beginLayout();
    // The grid shows every row; otherwise only the rows down to the target's bottom need their places yet.
    const double shownBottom =
        grid ? std::numeric_limits<double>::infinity() : shownSpan(painter.getMatrix(), surface.targetArea()).second;
    layoutRowsDownTo(shownBottom, surface, units, sx, sy);
    gc.ResetClip();
    if (!grid)
        gc.Clip(wxRegion(static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.width + 1),
                         static_cast<int>(box.height + 1)));
    surface.dc().SetFont(wxFont(cellFontPoints, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false,
                                wxT("Arial"), wxFONTENCODING_DEFAULT));
    drawCells(context, surface, saved, painter.getMatrix(), sx, sy);
    surface.dc().SetUserScale(1, 1);
    if (grid)
        drawGrid(painter, surface.targetArea());
    surface.dc().DestroyClippingRegion();
}

void CGraphicTable::drawCells(CPaintContext& context, CRichTextSurface& surface, const wxGraphicsMatrix& saved,
                              const CMatrix4& toDevice, double sx, double sy) {
    wxGraphicsContext& gc = surface.gc();
    wxDC& dc = surface.dc();
    const CDoublePoint size = getSize();
    const CDoubleRect local(0, 0, size.x, size.y);
    const bool grid = context.decorationMode == decoration::tableGrid;
    const wxPen cellPen(*wxStockGDI::GetColour(wxStockGDI::COLOUR_RED), 1, wxPENSTYLE_SOLID);
    const wxBrush cellBrush(*wxStockGDI::GetColour(wxStockGDI::COLOUR_GREEN), wxBRUSHSTYLE_SOLID);
    // Rows run downwards in the table; a row's text keeps within the row, give or take a row's height.
    const auto [shownTop, shownBottom] = shownSpan(toDevice, surface.targetArea());
    for (size_t r = 0; r < laidOutRows_; ++r) {
        const CRow& row = *rows_[r];
        if (drawingStopsAt(row, shownBottom))
            break;
        if (row.position.y + row.layoutHeight < shownTop)
            continue;
        for (size_t c = 0; c < columns_.size(); ++c) {
            if (!columns_[c]->visible)
                continue;
            const CCell& cell = *cells_[r][c];
            if (!grid && !local.contains(cell.position))
                continue;
            if (!cell.buffer)
                continue;
            const CDoubleRect inner(cell.position.x, cell.position.y, cell.innerSize.x, cell.innerSize.y);
            const CDoublePoint centre = transformRect(toDevice, inner).floorCeil().center();
            wxGraphicsMatrix matrix = surface.placement(saved, centre, sx, sy);
            matrix.Translate(0, alignmentOffset(cell));
            if (std::abs(rotation_) >= smallestTurn)
                matrix.Rotate(degToRad(rotation_));
            const CDoublePoint layoutCentre = cell.layoutRect.center();
            matrix.Translate(-layoutCentre.x, -layoutCentre.y);
            gc.SetTransform(matrix);
            // A line's ink may lie up to a line's height from its box.
            const int margin =
                visibleMargin + CRichTextSurface::tallestLine(*cell.buffer, cell.buffer->GetChildCount());
            wxRect visible = surface.visibleInLayout(margin);
            visible.Intersect(textBox(cell).Inflate(margin));
            if (visible.IsEmpty())
                continue;
            // The engine may draw with them; nothing here relies on what it draws so.
            dc.SetPen(cellPen);
            dc.SetBrush(cellBrush);
            surface.draw(*cell.buffer, visible);
        }
    }
}

void CGraphicTable::drawGrid(CPaintMatrixDC& painter, const wxRect& area) {
    painter.SetPen(wxPen(gridColour, 1, xml::penStyleFromStored(xml::stored::Dot)));
    painter.SetBrush(*wxStockGDI::instance().GetBrush(wxStockGDI::BRUSH_TRANSPARENT));
    drawShownPart(painter, area, {0, 0}, {laidOutSize_.x, 0});
    drawShownPart(painter, area, {0, 0}, {0, laidOutSize_.y});
    for (const auto& row : rows_)
        drawShownPart(painter, area, {0, row->position.y}, {laidOutSize_.x, row->position.y});
    for (const auto& column : columns_)
        if (column->visible)
            drawShownPart(painter, area, {column->position.x, 0}, {column->position.x, laidOutSize_.y});
}

void CGraphicTable::beginLayout() {
    double x = 0.0;
    laidOutSize_ = CDoublePoint();
    for (const auto& column : columns_) {
        if (!column->visible)
            continue;
        column->layoutWidth = column->width;
        x += column->width;
        column->position = {x, 0.0};
        laidOutSize_.x = x;
    }
    laidOutRows_ = 0;
    layoutDirty_ = false;
}

void CGraphicTable::layoutRowsDownTo(double shownBottom, CRichTextSurface& surface, const UnitFactors& units, double sx,
                                     double sy) {
    while (laidOutRows_ < rows_.size() && (laidOutRows_ == 0 || !drawingStopsAt(*rows_[laidOutRows_ - 1], shownBottom)))
        layoutRow(laidOutRows_++, surface, units, sx, sy);
}

void CGraphicTable::layoutRow(size_t r, CRichTextSurface& surface, const UnitFactors& units, double sx, double sy) {
    // The row's height: each text laid out in its column's width, in the height found so far.
    CRow& row = *rows_[r];
    const double top = r == 0 ? 0.0 : rows_[r - 1]->position.y;
    std::vector<wxRect> firstBoxes(columns_.size());
    double height = row.height;
    for (size_t c = 0; c < columns_.size(); ++c) {
        CCell& cell = *cells_[r][c];
        if (!columns_[c]->visible || !cell.buffer)
            continue;
        const double m = cell.margin;
        const wxRect box(0, 0, layoutPixels((columns_[c]->layoutWidth - 2 * m) * units.x),
                         layoutPixels((height - 2 * m) * units.y));
        if (box.width <= 0)
            continue;
        surface.layout(*cell.buffer, box);
        firstBoxes[c] = box;
        const double textHeight = cell.buffer->GetCachedSize().y / units.y;
        if (textHeight > height)
            height = textHeight + 2 * m;
    }
    height = std::isfinite(height) ? std::max(height, lowestRow) : lowestRow;
    row.layoutHeight = height;
    row.position = {laidOutSize_.x, top + height};
    laidOutSize_.y = top + height;

    // Its cells: their places, and their texts laid out at the final inner size where that changes the result.
    surface.dc().SetUserScale(sx, sy);
    double x = 0.0;
    for (size_t c = 0; c < columns_.size(); ++c) {
        const CCol& column = *columns_[c];
        if (!column.visible)
            continue;
        CCell& cell = *cells_[r][c];
        const double m = cell.margin;
        cell.position = {x + m, top + m};
        cell.innerSize = {column.layoutWidth - 2 * m, height - 2 * m};
        if (cell.buffer) {
            const wxRect box(0, 0, layoutPixels(cell.innerSize.x * units.x), layoutPixels(cell.innerSize.y * units.y));
            cell.layoutRect = CDoubleRect(box.x, box.y, box.width, box.height);
            const wxRect& first = firstBoxes[c];
            const bool sameResult =
                first.width == box.width && (first.height == box.height || !heightMatters(*cell.buffer));
            if (box.width > 0 && !(sameResult && !cell.buffer->IsDirty()))
                surface.layout(*cell.buffer, box);
            const wxSize text = box.width > 0 ? cell.buffer->GetCachedSize() : wxSize();
            cell.textSize = {double(text.x), double(text.y)};
        }
        x = column.position.x;
    }
    surface.dc().SetUserScale(1, 1);
}

CDoubleRect CGraphicTable::getInkRect(const CPaintContext& context) const {
    // The grid view neither clips to the box nor stops at the stored height: its rows may show anywhere.
    if (context.decorationMode == decoration::tableGrid && !isEmpty())
        return CDoubleRect(-everywhere, -everywhere, 2 * everywhere, 2 * everywhere);
    return CGraphicElement::getInkRect(context);
}

} // namespace graphics
