#pragma once
#include "core/object/CObject.h"
#include "core/object/P.h"
#include "graphics/geometry/CDoubleRect.h"
#include <map>
#include <wx/string.h>

class wxXmlNode;

namespace graphics {

class IResourceOutputStore;
class IResourceInputStore;

/// A named value that a document carries for the applications that make and read it.
class CXData : public tavo::CObject {
public:
    virtual void writeXml(wxXmlNode* node, IResourceOutputStore* store) = 0;
    virtual void readXml(wxXmlNode* node, IResourceInputStore* store) = 0;
    virtual wxString getTypeName() const = 0;
    virtual tavo::P<CXData> clone() const = 0;
    virtual bool isEmpty() const = 0;

    /// "int", "rect" or "string" (exact case) with an initial value; null for any other name.
    static tavo::P<CXData> create(const wxString& typeName);
};

class CIntXData : public CXData {
public:
    explicit CIntXData(int value = 0) : value_(value) {}
    static tavo::P<CIntXData> create(int value) { return tavo::makeP<CIntXData>(value); }

    void writeXml(wxXmlNode* node, IResourceOutputStore* store) override;
    void readXml(wxXmlNode* node, IResourceInputStore* store) override;
    wxString getTypeName() const override { return "int"; }
    tavo::P<CXData> clone() const override { return create(value_); }
    bool isEmpty() const override { return false; }
    int getValue() const { return value_; }

private:
    int value_;
};

class CRectXData : public CXData {
public:
    explicit CRectXData(const CDoubleRect& value = {}) : value_(value) {}
    static tavo::P<CRectXData> create(const CDoubleRect& value) { return tavo::makeP<CRectXData>(value); }

    void writeXml(wxXmlNode* node, IResourceOutputStore* store) override;
    void readXml(wxXmlNode* node, IResourceInputStore* store) override;
    wxString getTypeName() const override { return "rect"; }
    tavo::P<CXData> clone() const override { return create(value_); }
    /// True when any one of the four values is exactly 0.
    bool isEmpty() const override;
    const CDoubleRect& getValue() const { return value_; }

private:
    CDoubleRect value_;
};

class CStringXData : public CXData {
public:
    explicit CStringXData(const wxString& value = wxString()) : value_(value) {}
    static tavo::P<CStringXData> create(const wxString& value) { return tavo::makeP<CStringXData>(value); }

    void writeXml(wxXmlNode* node, IResourceOutputStore* store) override;
    void readXml(wxXmlNode* node, IResourceInputStore* store) override;
    wxString getTypeName() const override { return "string"; }
    tavo::P<CXData> clone() const override { return create(value_); }
    bool isEmpty() const override { return value_.empty(); }
    const wxString& getValue() const { return value_; }

private:
    wxString value_;
};

/// The document's bag of extra data, by key in key order; an entry may hold no value.
class CXDatas : public tavo::CObject {
public:
    virtual void writeXml(wxXmlNode* node, IResourceOutputStore* store);
    /// Reads the children of known types over the current entries; others are passed over.
    virtual void readXml(wxXmlNode* node, IResourceInputStore* store);
    /// True when no entry holds a value.
    bool isEmpty() const;

    std::map<wxString, tavo::P<CXData>>& entries() { return entries_; }
    const std::map<wxString, tavo::P<CXData>>& entries() const { return entries_; }

private:
    std::map<wxString, tavo::P<CXData>> entries_;
};

} // namespace graphics
