#pragma once
#include "graphics/document/CGraphicElement.h"
#include "graphics/xml/VerticalAlign.h"
#include <memory>
#include <vector>
#include <wx/graphics.h>
#include <wx/richtext/richtextbuffer.h>

namespace graphics {

class CPaintMatrixDC;
class CRichTextSurface;
struct UnitFactors;

/// A grid of rows and columns whose cells each hold rich text. The table is as wide as its visible columns
/// (a new width scales them) and each row as high as its height or its tallest text. The grid is laid out
/// in a draw after anything marked it dirty, and kept until then; the cell texts are drawn anti-aliased,
/// turned and mirrored as the element is; the grid lines only in the table-grid view.
class CGraphicTable : public CGraphicElement {
public:
    /// The base of rows, columns and cells: what the layout found, and the table that holds the object
    /// (a plain back pointer). Writing a field directly does not mark the layout dirty.
    class CTableObject : public tavo::CObject {
    public:
        explicit CTableObject(CGraphicTable* owner) : table(owner) {}
        /// Copies another object of the same kind; objects of other kinds are ignored.
        virtual void copyFrom(const tavo::IBase*) {}
        /// A new object of the same kind for the same table, with default fields.
        virtual tavo::P<CTableObject> create() const = 0;

        CDoublePoint position;
        CGraphicTable* table;
    };

    /// position: (the grid's width, the row's bottom edge).
    class CRow : public CTableObject {
    public:
        using CTableObject::CTableObject;
        void copyFrom(const tavo::IBase* other) override;
        tavo::P<CTableObject> create() const override { return tavo::makeP<CRow>(table); }

        double height = 10.0;
        double layoutHeight = -1.0;
        wxString contentId;
        int index = -1;
    };

    /// position: (the column's right edge, 0). An invisible column takes no room and is not drawn.
    class CCol : public CTableObject {
    public:
        using CTableObject::CTableObject;
        void copyFrom(const tavo::IBase* other) override;
        tavo::P<CTableObject> create() const override { return tavo::makeP<CCol>(table); }
        /// Change the column and keep the table as wide as its visible columns; the layout is marked dirty.
        void setWidth(double newWidth);
        void setVisible(bool shown);

        double width = 0.0;
        bool visible = true;
        bool hiddenByTheme = false;
        wxString contentId;
        wxString name;
        int index = -1;
        double layoutWidth = 0.0;
    };

    /// position: the top-left corner of the inner area, inside the margin on all four sides.
    class CCell : public CTableObject {
    public:
        using CTableObject::CTableObject;
        /// Also copies the other's text, or drops this one's when the other has none.
        void copyFrom(const tavo::IBase* other) override;
        tavo::P<CTableObject> create() const override { return tavo::makeP<CCell>(table); }
        virtual void clearBuffer() { buffer.reset(); }

        std::unique_ptr<wxRichTextBuffer> buffer;
        CDoublePoint innerSize;
        /// The layout box in layout pixels, at (0, 0).
        CDoubleRect layoutRect;
        /// The laid-out text's size in layout pixels.
        CDoublePoint textSize;
        double margin = 0.0;
        int verticalAlign = verticalAlign::Top;
        wxString contentId;
        int row = -1;
        int column = -1;
    };

    CGraphicTable();
    ~CGraphicTable() override;
    static tavo::P<CGraphicTable> create() { return tavo::makeP<CGraphicTable>(); }

    /// (the visible columns' widths added up, the stored height).
    CDoublePoint getSize() const override;
    /// A new width scales every column, visible or not, and marks the layout dirty.
    void setSize(const CDoublePoint& size) override;
    void draw(CPaintContext& context) override;
    /// Where it can paint: see CGraphicElement::getInkRect.
    CDoubleRect getInkRect(const CPaintContext& context) const override;
    /// No rows; columns do not count.
    bool isEmpty() const override { return rows_.empty(); }
    wxString getHint() const override;
    tavo::P<CGraphicElement> clone() const override { return cloneAs<CGraphicTable>(); }
    void copyFrom(const tavo::IBase* other) override;
    GraphicElementType getType() const override { return GraphicElementType::Table; }
    wxString getCustomTypeName() const override { return wxString(); }
    /// Drops the rows and cells; the columns, and so the width, stay.
    void clearContent() override;

    void writeXml(wxXmlNode* node, IResourceOutputStore* store) override;
    void readXml(wxXmlNode* node, IResourceInputStore* store) override;

    /// A new grid of default columns, rows and cells.
    void setDimensions(int columnCount, int rowCount);
    /// Also marks (or unmarks) every cell's text for layout.
    void setLayoutDirty(bool dirty);
    bool isLayoutDirty() const { return layoutDirty_; }
    void reindex();
    /// Makes this grid a copy of the other's.
    void copyContent(const CGraphicTable& other);

    int getRowCount() const { return static_cast<int>(rows_.size()); }
    int getColumnCount() const { return static_cast<int>(columns_.size()); }
    tavo::P<CRow> getRow(int index) const { return rows_.at(index); }
    tavo::P<CCol> getColumn(int index) const { return columns_.at(index); }
    tavo::P<CCell> getCell(int column, int row) const { return cells_.at(row).at(column); }
    /// The grid's size found by the last layout, in document units.
    CDoublePoint getLaidOutSize() const { return laidOutSize_; }

private:
    double visibleWidth() const;
    /// Keeps the stored width equal to the columns', so the bounding box and hit tests are the drawn grid.
    void storeWidth();
    /// Gives every row a cell in every column: an empty one where none was read.
    void completeGrid();
    void readGrid(const wxXmlNode* rowsNode, const wxXmlNode* columnsNode, const wxXmlNode* cellsNode,
                  IResourceInputStore* store);
    void finishReading();
    /// Starts a new layout: the columns' places; no row is laid out yet.
    void beginLayout();
    /// Lays out the rows that follow those laid out already, in order, until one lies so far below the table's
    /// y coordinate `shownBottom` that drawing stops before it: rows are laid out as they come into view.
    void layoutRowsDownTo(double shownBottom, CRichTextSurface& surface, const UnitFactors& units, double sx,
                          double sy);
    void layoutRow(size_t r, CRichTextSurface& surface, const UnitFactors& units, double sx, double sy);
    void drawContent(CPaintContext& context, const CDoubleRect& box);
    /// Each cell's text placed at its device cell's centre; texts outside the target are skipped.
    void drawCells(CPaintContext& context, CRichTextSurface& surface, const wxGraphicsMatrix& saved,
                   const CMatrix4& toDevice, double sx, double sy);
    void drawGrid(CPaintMatrixDC& painter, const wxRect& area);

    std::vector<tavo::P<CRow>> rows_;
    std::vector<tavo::P<CCol>> columns_;
    std::vector<std::vector<tavo::P<CCell>>> cells_;
    bool layoutDirty_ = true;
    /// The rows from the top that the current layout has placed; the others wait until they can show.
    size_t laidOutRows_ = 0;
    CDoublePoint laidOutSize_;
};

} // namespace graphics
