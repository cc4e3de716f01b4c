/*
 * Keeps a table's grid of rows, columns and cells: building, resizing, copying, and reading and
 * writing it as XML. Cells are held by row and then by column, and the code relies on each row
 * having a cell for each column, which completeGrid restores after a build or a read. The stored
 * width follows the visible columns through storeWidth. Changes to sizes or texts set
 * layoutDirty_, and the next draw of the content then places columns and rows anew.
 */
#include "graphics/elements/CGraphicTable.h"
#include "core/object/InterfaceCast.h"
#include "graphics/document/IResourceStore.h"
#include "graphics/elements/CRichTextSurface.h"
#include "graphics/skin/CSkinManager.h"
#include "graphics/xml/WxText.h"
#include "graphics/xml/XmlValues.h"
#include "wxutil/src/wxutil/CWXError.h"
#include <cmath>

namespace graphics {

namespace {

constexpr double sameWidth = 0.0001; // a new width closer than this to the current one scales nothing
const wxString attachmentName = "attachment-richtextbuffer";

template <class T>
tavo::P<T> newObject(CGraphicTable* table) {
    return tavo::makeP<T>(table);
}

void readCell(CGraphicTable::CCell& cell, wxXmlNode* node, IResourceInputStore* store) {
    // The cell takes ownership of the buffer read; without a store it has no text.
    cell.buffer.reset(store ? store->readRichText(node, attachmentName) : nullptr);
    xml::readDouble(node, "margin", cell.margin);
    xml::readString(node, "content-id", cell.contentId);
    // One cell of another writer's, without an alignment or with one of its own, does not cost the document.
    wxString align;
    xml::readString(node, "vertical-align", align);
    try {
        cell.verticalAlign = VerticalAlignFromXml(align);
    } catch (const wxutil::CWXError&) {
        // The fallback lies within the range that writeXml accepts, so the table can be saved
        // again.
        cell.verticalAlign = verticalAlign::Top;
    }
}

} // namespace

void CGraphicTable::CRow::copyFrom(const tavo::IBase* other) {
    const auto* row = tavo::interfaceCast<const CRow>(other);
    if (!row)
        return;
    height = row->height;
    contentId = row->contentId;
    index = row->index;
    layoutHeight = row->layoutHeight;
    position = row->position;
    // The copied layout values hold only until the next layout, which this mark requests and which
    // computes them again for this table.
    table->layoutDirty_ = true;
}

void CGraphicTable::CCol::copyFrom(const tavo::IBase* other) {
    const auto* column = tavo::interfaceCast<const CCol>(other);
    if (!column)
        return;
    width = column->width;
    visible = column->visible;
    contentId = column->contentId;
    index = column->index;
    name = column->name;
    hiddenByTheme = column->hiddenByTheme;
    position = column->position;
    layoutWidth = column->layoutWidth;
    table->layoutDirty_ = true;
    // Needs the new width and visibility in place, as it adds up the visible columns.
    table->storeWidth();
}

// The other columns keep their widths, unlike in CGraphicTable::setSize: with columns of 20 and
// 30, setting the first to 40 makes the table 70 wide.
void CGraphicTable::CCol::setWidth(double newWidth) {
    width = newWidth;
    table->layoutDirty_ = true;
    table->storeWidth();
}

// The width is kept while the column is hidden, so showing it again gives the table its former
// width back.
void CGraphicTable::CCol::setVisible(bool shown) {
    visible = shown;
    table->layoutDirty_ = true;
    table->storeWidth();
}

// Row and column numbers are not copied, as they tell the cell's place in its own table. The inner
// size and text size are left to the next layout.
void CGraphicTable::CCell::copyFrom(const tavo::IBase* other) {
    const auto* cell = tavo::interfaceCast<const CCell>(other);
    if (!cell || cell == this)
        return;
    margin = cell->margin;
    contentId = cell->contentId;
    verticalAlign = cell->verticalAlign;
    table->layoutDirty_ = true;
    if (!cell->buffer) {
        clearBuffer();
        return;
    }
    // The cell gets a buffer of its own made from the other's, so the two cells never own the same
    // one.
    buffer.reset(getSkinManager()->createRichTextBuffer(cell->buffer.get()));
    if (buffer)
        markForLayout(*buffer);
}

CGraphicTable::CGraphicTable() {
    state_ |= StateBit::OutlineShown | StateBit::Editable;
}

CGraphicTable::~CGraphicTable() {
    cells_.clear();
    columns_.clear();
    rows_.clear();
}

double CGraphicTable::visibleWidth() const {
    double sum = 0.0;
    for (const auto& column : columns_)
        if (column->visible)
            sum += column->width;
    return sum;
}

// Calls the base class's setSize on purpose: the table's own would take the new width as a request
// to scale the columns. The height stays.
void CGraphicTable::storeWidth() {
    if (size_.x != visibleWidth())
        CGraphicElement::setSize({visibleWidth(), size_.y});
}

// The width is added up on each call, so it is right even after a column's width field was written
// directly, when the stored width still lags behind.
CDoublePoint CGraphicTable::getSize() const {
    return {visibleWidth(), size_.y};
}

// Visible columns of 20 and 30 and a hidden one of 10, set to a width of 100, get the factor 100 /
// 50 = 2 and become 40, 60 and 20. The hidden column keeps its proportion for when it is shown
// again.
void CGraphicTable::setSize(const CDoublePoint& size) {
    const double current = visibleWidth();
    // A change of height alone ends here and keeps the layout, since the rows take their heights
    // from their own fields and texts.
    if (std::abs(current - size.x) < sameWidth) {
        CGraphicElement::setSize(size);
        return;
    }
    // Columns whose widths add up to nothing (or a width that is no number) give no factor to scale by.
    const double factor = size.x / current;
    if (current != 0.0 && std::isfinite(factor))
        for (const auto& column : columns_)
            column->width *= factor;
    // The width is added up anew instead of taken from the argument, so a request that could not
    // scale the columns leaves the stored width equal to theirs.
    CGraphicElement::setSize({visibleWidth(), size.y});
    setLayoutDirty(true);
}

wxString CGraphicTable::getHint() const {
    const wxString hint = CGraphicElement::getHint();
    if (!hint.empty())
        return hint;
    return localize("graphics.CGraphicElement.ClickToEditTable", "Double click to edit table");
}

void CGraphicTable::copyFrom(const tavo::IBase* other) {
    CGraphicElement::copyFrom(other);
    if (const auto* table = tavo::interfaceCast<const CGraphicTable>(other); table && table != this)
        copyContent(*table);
}

void CGraphicTable::clearContent() {
    cells_.clear();
    rows_.clear();
}

// New columns have width 0, so the table is 0 wide until they are given widths. A count of 0 or
// below makes none.
void CGraphicTable::setDimensions(int columnCount, int rowCount) {
    cells_.clear();
    columns_.clear();
    rows_.clear();
    for (int c = 0; c < columnCount; ++c)
        columns_.push_back(newObject<CCol>(this));
    for (int r = 0; r < rowCount; ++r)
        rows_.push_back(newObject<CRow>(this));
    completeGrid();
    reindex();
    storeWidth();
}

// Adds cells at the end of short rows and leaves those already there: with three columns, a row
// holding one cell gets two empty ones.
void CGraphicTable::completeGrid() {
    cells_.resize(rows_.size());
    for (auto& row : cells_)
        while (row.size() < columns_.size())
            row.push_back(newObject<CCell>(this));
}

void CGraphicTable::setLayoutDirty(bool dirty) {
    layoutDirty_ = dirty;
    if (!dirty)
        return; // the engine clears a buffer's mark by laying it out, which the next layout pass does anyway
    for (const auto& row : cells_)
        for (const auto& cell : row)
            if (cell->buffer)
                markForLayout(*cell->buffer);
}

// The numbers are copies of the positions in the vectors, so this has to run after anything that
// adds or moves rows, columns or cells.
void CGraphicTable::reindex() {
    for (size_t i = 0; i < rows_.size(); ++i)
        rows_[i]->index = static_cast<int>(i);
    for (size_t i = 0; i < columns_.size(); ++i)
        columns_[i]->index = static_cast<int>(i);
    for (size_t r = 0; r < cells_.size(); ++r)
        for (size_t c = 0; c < cells_[r].size(); ++c) {
            cells_[r][c]->row = static_cast<int>(r);
            cells_[r][c]->column = static_cast<int>(c);
        }
}

void CGraphicTable::copyContent(const CGraphicTable& other) {
    // Without this test a table copied onto itself would lose its content, as setDimensions
    // empties the grid before the copying starts.
    if (&other == this)
        return;
    setDimensions(other.getColumnCount(), other.getRowCount());
    for (size_t c = 0; c < columns_.size(); ++c)
        columns_[c]->copyFrom(other.columns_[c].get());
    for (size_t r = 0; r < rows_.size(); ++r)
        rows_[r]->copyFrom(other.rows_[r].get());
    for (size_t r = 0; r < cells_.size(); ++r)
        for (size_t c = 0; c < cells_[r].size(); ++c)
            cells_[r][c]->copyFrom(other.cells_[r][c].get());
    // Row and column copies bring the other table's index values with them, so the numbers are set
    // again from the positions here.
    reindex();
    storeWidth();
}

void CGraphicTable::readXml(wxXmlNode* node, IResourceInputStore* store) {
    CGraphicElement::readXml(node, store);
    const wxXmlNode* rowsNode = xml::findChild(node, "rows");
    const wxXmlNode* columnsNode = xml::findChild(node, "cols");
    const wxXmlNode* cellsNode = xml::findChild(node, "cells");
    // readGrid only appends, so the old grid has to go first.
    setDimensions(0, 0);
    try {
        readGrid(rowsNode, columnsNode, cellsNode, store);
    } catch (...) {
        // What was read stays, in a whole grid, so that nothing reads a missing cell afterwards.
        finishReading();
        throw;
    }
    finishReading();
}

void CGraphicTable::finishReading() {
    // Comes before reindex so that the cells added here are numbered too.
    completeGrid();
    layoutDirty_ = true;
    reindex();
    storeWidth();
}

// The order of the three parts matters: rows open the cell lists, and the number of columns must
// be known before the cells can be shared out among them.
void CGraphicTable::readGrid(const wxXmlNode* rowsNode, const wxXmlNode* columnsNode, const wxXmlNode* cellsNode,
                             IResourceInputStore* store) {
    for (wxXmlNode* child : xml::elementChildren(rowsNode)) {
        tavo::P<CRow> row = newObject<CRow>(this);
        xml::readDouble(child, "height", row->height);
        xml::readString(child, "content-id", row->contentId);
        rows_.push_back(row);
        cells_.emplace_back();
    }
    for (wxXmlNode* child : xml::elementChildren(columnsNode)) {
        tavo::P<CCol> column = newObject<CCol>(this);
        xml::readDouble(child, "width", column->width);
        xml::readBool(child, "visible", column->visible);
        xml::readString(child, "content-id", column->contentId);
        xml::readString(child, "name", column->name);
        xml::readBool(child, "hidden-by-theme", column->hiddenByTheme);
        columns_.push_back(column);
    }
    // Cells fill the grid row by row; places left over get empty cells, cells beyond the grid are passed over.
    const size_t columnCount = columns_.size();
    size_t current = 0;
    // With two rows and three columns, four cells fill the first row and put one in the second; a
    // seventh cell would find both rows full and end the loop. With no columns each row counts as
    // full at once, so no cell is read.
    for (wxXmlNode* child : xml::elementChildren(cellsNode)) {
        while (current < cells_.size() && cells_[current].size() >= columnCount)
            ++current;
        if (current >= cells_.size())
            break;
        tavo::P<CCell> cell = newObject<CCell>(this);
        readCell(*cell, child, store);
        // Added only once it is read: if reading it throws, its place is filled with an empty cell
        // by finishReading.
        cells_[current].push_back(cell);
    }
}

void CGraphicTable::writeXml(wxXmlNode* node, IResourceOutputStore* store) {
    // What the reader would not take back as it was is refused before anything is written.
    for (const auto& row : cells_)
        for (const auto& cell : row)
            if (cell->verticalAlign < verticalAlign::Top || cell->verticalAlign > verticalAlign::Bottom)
                throw wxutil::CWXError(wxString::Format(
                    L"A table cell's vertical alignment %d is none of top (0), center (1) and bottom (2).",
                    cell->verticalAlign));
    CGraphicElement::writeXml(node, store);
    if (!rows_.empty()) {
        wxXmlNode* rowsNode = xml::addChild(node, "rows");
        for (const auto& row : rows_) {
            wxXmlNode* child = xml::addChild(rowsNode, "row");
            xml::writeDouble(child, "height", row->height);
            xml::writeString(child, "content-id", row->contentId);
        }
    }
    if (!columns_.empty()) {
        wxXmlNode* columnsNode = xml::addChild(node, "cols");
        for (const auto& column : columns_) {
            wxXmlNode* child = xml::addChild(columnsNode, "col");
            xml::writeDouble(child, "width", column->width);
            xml::writeBool(child, "visible", column->visible);
            xml::writeString(child, "content-id", column->contentId);
            xml::writeString(child, "name", column->name);
            if (column->hiddenByTheme)
                xml::writeBool(child, "hidden-by-theme", true);
        }
    }
    if (rows_.empty() || columns_.empty())
        return;
    wxXmlNode* cellsNode = xml::addChild(node, "cells");
    // A cell is written without its row or column, and the reader places it by order alone. Cells
    // without text are therefore written too, or the later ones would move up.
    for (const auto& row : cells_)
        for (const auto& cell : row) {
            wxXmlNode* child = xml::addChild(cellsNode, "cell");
            // Without a store the text is left out, while the cell's other values are still
            // written.
            if (cell->buffer && store)
                store->writeRichText(child, attachmentName, *cell->buffer);
            xml::writeDouble(child, "margin", cell->margin);
            xml::writeString(child, "content-id", cell->contentId);
            xml::writeString(child, "vertical-align", VerticalAlignToXml(cell->verticalAlign));
        }
}

} // namespace graphics
