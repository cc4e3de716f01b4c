#include "data/stores/CXmlValueStore.h"
#include "core/errors/CException.h"
#include "core/errors/CObjectError.h"
#include "core/errors/CURIError.h"
#include "core/localizer/Localized.h"
#include "core/numbers/CBoxedNumbers.h"
#include "core/text/StringConversions.h"
#include "core/uri/IURI.h"
#include "data/collections/CConstArray.h"
#include "data/filesystem/FileReplacement.h"
#include "data/filesystem/FileStreams.h"
#include "data/streams/Base64.h"
#include "data/streams/StreamErrors.h"
#include "data/variants/DoubleText.h"
#include "data/variants/Surrogates.h"
#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <stdexcept>
#include <tinyxml.h>
#include <utility>
#include <vector>

namespace tavo {

namespace {

constexpr char rootElementName[] = "valuestore";
constexpr char leadingMark[] = "__L__";
constexpr char blankMark[] = "__32__";
constexpr unsigned char utf8Mark[] = {0xEF, 0xBB, 0xBF};
/// Every byte of a non-ASCII character may stand in a name.
constexpr unsigned char firstNonASCII = 0x80;
/// The UTF-8 forms of U+FEFF, U+FFFE and U+FFFF.
const char* const skippedByReader[] = {"\xEF\xBB\xBF", "\xEF\xBF\xBE", "\xEF\xBF\xBF"};
/// The texts that setDouble writes for what is no finite number, read back by getDouble.
const std::pair<const char*, double> nonFiniteTexts[] = {{"inf", std::numeric_limits<double>::infinity()},
                                                         {"-inf", -std::numeric_limits<double>::infinity()},
                                                         {"nan", std::numeric_limits<double>::quiet_NaN()},
                                                         {"-nan", -std::numeric_limits<double>::quiet_NaN()}};

std::string utf8(const String& text) {
    const String bytes = toUTF8(text);
    return std::string(bytes.narrowData(), static_cast<std::size_t>(bytes->byteLength()));
}

void replaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

/// The names that the XML reader reads back: a letter, "_" or a non-ASCII byte first, then also
/// digits, "-", "." and ":".
bool isNameStart(unsigned char c) {
    return c >= firstNonASCII || std::isalpha(c) || c == '_';
}
bool isNameChar(unsigned char c) {
    return isNameStart(c) || std::isdigit(c) || c == '-' || c == '.' || c == ':';
}

/// The whole number that a decimal text names, or nothing when the type cannot hold it; a text
/// that is no whole number raises the parse error. The number parsers themselves wrap.
template <class Integer>
std::optional<Integer> exactInteger(const String& text) {
    CInt64::parse(text, 10);
    const std::string digits = utf8(text);
    const bool negative = digits[0] == '-';
    const std::size_t first = digits.find_first_not_of("+-0");
    if (first == std::string::npos)
        return Integer{0};
    // Nineteen digits always fit an unsigned 64-bit number, twenty may not.
    constexpr std::size_t exactDigits = 19;
    if (digits.size() - first > exactDigits)
        return std::nullopt;
    const std::uint64_t magnitude =
        CInt64::parseUnsigned(fromLatin1(digits.data() + first, static_cast<int>(digits.size() - first)), 10);
    const std::uint64_t largest = static_cast<std::uint64_t>(std::numeric_limits<Integer>::max()) + (negative ? 1 : 0);
    if (magnitude > largest)
        return std::nullopt;
    return negative ? static_cast<Integer>(0 - magnitude) : static_cast<Integer>(magnitude);
}

void report(bool* found, bool present) {
    if (found)
        *found = present;
}

/// Elements nested deeper than this in a file are refused before the XML reader, which descends
/// them on the stack, sees them: twice what the store itself writes.
constexpr int deepestElement = 2 * maxSubStoreDepth;

[[noreturn]] void raiseParseError(int row, const IURI* uri) {
    String message = localized(String("tavo.gui.CGUIBuilder.XMLParseError"),
                               String("XML Parse Error in file '%FILE%', line %LINE%."));
    message = message.replace(String("%LINE%"), row > 0 ? CInt::toString(row) : String("?"));
    message = message.replace(String("%FILE%"), uri ? uri->getFileName() : String("?"));
    throw CParseError(message);
}

/// The 1-based line at which elements first nest deeper than deepestElement, or 0. Tags are told
/// apart as the XML reader does: comments, CDATA sections, declarations and other "<!" or "<?"
/// markup hold no elements, and quoted attribute values may hold any character.
int lineNestedTooDeep(const char* text) {
    auto skipPast = [&](const char* from, const char* end) {
        const char* at = std::strstr(from, end);
        return at ? at + std::strlen(end) : from + std::strlen(from);
    };
    int depth = 0;
    int line = 1;
    for (const char* p = text; *p;) {
        const char* start = p;
        if (*p != '<') {
            ++p;
        } else if (std::strncmp(p, "<!--", 4) == 0) {
            p = skipPast(p + 4, "-->");
        } else if (std::strncmp(p, "<![CDATA[", 9) == 0) {
            p = skipPast(p + 9, "]]>");
        } else if (p[1] == '!' || p[1] == '?') {
            p = skipPast(p + 2, ">");
        } else if (p[1] == '/') {
            --depth;
            p = skipPast(p + 2, ">");
        } else {
            char quote = 0;
            char last = 0;
            for (++p; *p && (quote || *p != '>'); ++p) {
                if (quote ? *p == quote : (*p == '"' || *p == '\''))
                    quote = quote ? 0 : *p;
                if (!quote && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n')
                    last = *p;
            }
            if (*p)
                ++p;
            if (last != '/' && ++depth > deepestElement)
                return line;
        }
        line += static_cast<int>(std::count(start, p, '\n'));
    }
    return 0;
}

} // namespace

namespace {

/// Whether the text holds what an XML file cannot: U+0000, or half of a surrogate pair.
bool holdsNoXmlText(const String& text) {
    const String wide = toWChar(text);
    const wchar_t* units = wide.wideData();
    const std::size_t count = static_cast<std::size_t>(wide->byteLength()) / sizeof(wchar_t);
    for (std::size_t i = 0; i < count; ++i) {
        const wchar_t c = units[i];
        if (c == 0 || isLowSurrogate(c))
            return true;
        if (isHighSurrogate(c)) {
            if (i + 1 == count || !isLowSurrogate(units[i + 1]))
                return true;
            ++i;
        }
    }
    return false;
}

/// U+FEFF, U+FFFE and U+FFFF, which the XML reader skips where a name begins.
bool startsWithSkippedCharacter(const std::string& text) {
    return std::any_of(std::begin(skippedByReader), std::end(skippedByReader),
                       [&](const char* skipped) { return text.rfind(skipped, 0) == 0; });
}

/// The escaped name, or the empty text when it is no XML name.
std::string escapedOrEmpty(const String& name) {
    if (holdsNoXmlText(name))
        return std::string();
    std::string text = utf8(name);
    if (startsWithSkippedCharacter(text))
        return std::string();
    if (!text.empty() && (text[0] == '-' || std::isdigit(static_cast<unsigned char>(text[0]))))
        text.insert(0, leadingMark);
    replaceAll(text, " ", blankMark);
    const bool valid =
        !text.empty() && isNameStart(static_cast<unsigned char>(text[0])) &&
        std::all_of(text.begin(), text.end(), [](char c) { return isNameChar(static_cast<unsigned char>(c)); });
    return valid ? text : std::string();
}

} // namespace

std::string CXmlValueStore::escapeName(const String& name) {
    std::string text = escapedOrEmpty(name);
    if (text.empty())
        throw CInvalidArgError(String("name '") + name + "' is no XML name", String("CXmlValueStore"));
    return text;
}

String CXmlValueStore::unescapeName(const char* name) {
    std::string text = name;
    replaceAll(text, leadingMark, "");
    replaceAll(text, blankMark, " ");
    return fromUTF8(text.data(), static_cast<int>(text.size()));
}

CXmlValueStore::CXmlValueStore(const IURI* uri, std::int32_t flags)
    : ownedDocument_(std::make_unique<TiXmlDocument>()), uri_(cloneURI(uri)), flags_(flags) {
    document_ = ownedDocument_.get();
    TiXmlBase::SetCondenseWhiteSpace(true);
    CXmlValueStore::reload();
}

CXmlValueStore::CXmlValueStore(const P<CXmlValueStore>& parent, TiXmlElement* element)
    : document_(parent->document_), element_(element), parent_(parent), flags_(parent->flags_),
      depth_(parent->depth_ + 1) {
    root()->subStores_.push_back(this);
}

CXmlValueStore::~CXmlValueStore() {
    if (parent_) {
        auto& live = root()->subStores_;
        live.erase(std::remove(live.begin(), live.end(), this), live.end());
    }
}

CXmlValueStore* CXmlValueStore::root() {
    CXmlValueStore* store = this;
    while (store->parent_)
        store = store->parent_.get();
    return store;
}

TiXmlElement* CXmlValueStore::element() const {
    if (!element_)
        throw CInvalidObjectStateError(String("its element was removed or its file reloaded"), this);
    return element_;
}

void CXmlValueStore::detachSubStores(const TiXmlElement* removed) {
    for (CXmlValueStore* store : root()->subStores_) {
        for (const TiXmlNode* node = store->element_; node; node = node->Parent())
            if (!removed || node == removed) {
                store->element_ = nullptr;
                break;
            }
    }
}

void CXmlValueStore::load(IInStream*) {
    throw CMethodNotImplementedError(String("CXmlValueStore::load"));
}
void CXmlValueStore::store(IOutStream*) {
    throw CMethodNotImplementedError(String("CXmlValueStore::store"));
}
void CXmlValueStore::assignTo(IValueStore*) {
    throw CMethodNotImplementedError(String("CXmlValueStore::assignTo"));
}
void CXmlValueStore::setBinary(const String&, const IMemoryBlock*) {
    throw CMethodNotImplementedError(String());
}

void CXmlValueStore::markChanged() {
    for (CXmlValueStore* store = this; store; store = store->parent_.get())
        store->modified_ = true;
    flush();
}

void CXmlValueStore::setString(const String& name, const String& value) {
    TiXmlElement* own = element();
    if (holdsNoXmlText(value))
        throw CInvalidArgError(String("value"), String("CXmlValueStore::setString"), this);
    const std::string escaped = escapeName(name);
    allocateOrRaise("settings value", [&] { own->SetAttribute(escaped, utf8(value)); });
    markChanged();
}

void CXmlValueStore::setInt(const String& name, std::int32_t value) {
    setString(name, CInt::toString(value));
}
void CXmlValueStore::setInt64(const String& name, std::int64_t value) {
    setString(name, CInt64::toString(value));
}
void CXmlValueStore::setBool(const String& name, bool value) {
    setString(name, String(value ? "true" : "false"));
}
void CXmlValueStore::setDouble(const String& name, double value) {
    setString(name, formatDoubleExactly(value));
}
void CXmlValueStore::setBinary(const String& name, const void* data, std::int32_t length) {
    if (length < 0 || (!data && length > 0))
        throw CInvalidArgError(String("length"), String("CXmlValueStore::setBinary"), this);
    setString(name, allocateOrRaise("settings value", [&] { return base64Encode(data, length); }));
}

String CXmlValueStore::getString(const String& name, const String& defaultValue, bool* found) {
    const std::string escaped = escapedOrEmpty(name);
    const char* value = escaped.empty() ? nullptr : element()->Attribute(escaped.c_str());
    report(found, value != nullptr);
    return value ? fromUTF8(value) : defaultValue;
}

/// A stored number that the type cannot hold counts as absent, as in the JSON store.
template <class Integer>
Integer CXmlValueStore::getInteger(const String& name, Integer defaultValue, bool* found) {
    bool present = false;
    const String text = getString(name, String(), &present);
    const std::optional<Integer> value = !present          ? std::nullopt
                                         : text->isEmpty() ? std::optional<Integer>(0)
                                                           : exactInteger<Integer>(text);
    report(found, value.has_value());
    return value.value_or(defaultValue);
}

std::int32_t CXmlValueStore::getInt(const String& name, std::int32_t defaultValue, bool* found) {
    return getInteger(name, defaultValue, found);
}

std::int64_t CXmlValueStore::getInt64(const String& name, std::int64_t defaultValue, bool* found) {
    return getInteger(name, defaultValue, found);
}

double CXmlValueStore::getDouble(const String& name, double defaultValue, bool* found) {
    bool present = false;
    const String text = getString(name, String(), &present);
    report(found, present);
    if (!present)
        return defaultValue;
    if (text->isEmpty())
        return 0.0;
    for (const auto& [written, special] : nonFiniteTexts)
        if (text == String(written))
            return special;
    return CDouble::parse(text);
}

bool CXmlValueStore::getBool(const String& name, bool defaultValue, bool* found) {
    bool present = false;
    const String text = getString(name, String(), &present);
    report(found, present);
    return present ? text == String("true") : defaultValue;
}

P<IMemoryBlock> CXmlValueStore::getBinary(const String& name, const IMemoryBlock* defaultValue, bool* found) {
    bool present = false;
    const String text = toLatin1(getString(name, String(), &present));
    report(found, present);
    if (!present)
        return P<IMemoryBlock>(const_cast<IMemoryBlock*>(defaultValue));
    // An empty text is the empty block that was set, not an absent value.
    return base64Decode(text.narrowData(), text->byteLength());
}

P<IValueStore> CXmlValueStore::openSubStore(const String& name, std::int32_t flags) {
    TiXmlElement* own = element();
    const std::string escaped = (flags & StoreFlag::Write) ? escapeName(name) : escapedOrEmpty(name);
    TiXmlElement* child = escaped.empty() ? nullptr : own->FirstChildElement(escaped.c_str());
    if (!child) {
        if (!(flags & StoreFlag::Write))
            return nullptr;
        // The XML reader and printer descend element by element on the stack.
        if (depth_ >= maxSubStoreDepth)
            throw CInvalidArgError(String("name"), String("CXmlValueStore::openSubStore"), this);
        child = own->LinkEndChild(new TiXmlElement(escaped.c_str()))->ToElement();
        P<IValueStore> made = makeP<CXmlValueStore>(P<CXmlValueStore>(this), child);
        markChanged();
        return made;
    }
    return makeP<CXmlValueStore>(P<CXmlValueStore>(this), child);
}

bool CXmlValueStore::hasValue(const String& name) {
    const std::string escaped = escapedOrEmpty(name);
    return !escaped.empty() && element()->Attribute(escaped.c_str()) != nullptr;
}

bool CXmlValueStore::hasSubStore(const String& name) {
    const std::string escaped = escapedOrEmpty(name);
    return !escaped.empty() && element()->FirstChildElement(escaped.c_str()) != nullptr;
}

P<IConstEnum> CXmlValueStore::getValueNames() {
    P<IConstArray> names = newArray();
    for (const TiXmlAttribute* a = element()->FirstAttribute(); a; a = a->Next())
        names->add(PC<IBase>(unescapeName(a->Name()).ptr().get()));
    return enumerateArray(names);
}

P<IConstEnum> CXmlValueStore::getSubStoreNames() {
    P<IConstArray> names = newArray();
    for (const TiXmlElement* e = element()->FirstChildElement(); e; e = e->NextSiblingElement())
        names->add(PC<IBase>(unescapeName(e->Value()).ptr().get()));
    return enumerateArray(names);
}

void CXmlValueStore::removeValue(const String& name) {
    const std::string escaped = escapedOrEmpty(name);
    if (!escaped.empty())
        element()->RemoveAttribute(escaped.c_str());
    markChanged();
}

void CXmlValueStore::removeSubStore(const String& name) {
    TiXmlElement* own = element();
    const std::string escaped = escapedOrEmpty(name);
    TiXmlElement* child = escaped.empty() ? nullptr : own->FirstChildElement(escaped.c_str());
    if (!child)
        return;
    detachSubStores(child);
    own->RemoveChild(child);
    markChanged();
}

void CXmlValueStore::flush() {
    if (parent_)
        return parent_->flush();
    if (modified_ && uri_ && !uri_->isEmpty())
        writeFile();
}

void CXmlValueStore::writeFile() {
    const std::string bytes = allocateOrRaise("settings file", [&] {
        TiXmlPrinter printer;
        printer.SetIndent("\t");
        printer.SetLineBreak("\n");
        element()->Accept(&printer);
        std::string printed(reinterpret_cast<const char*>(utf8Mark), sizeof utf8Mark);
        printed.append(printer.CStr(), printer.Size());
        return printed;
    });
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        raiseOutOfMemory("settings file");
    replaceFileContent(
        *uri_, [&](IOutStream& output) { output.write(bytes.data(), static_cast<std::int32_t>(bytes.size())); });
}

void CXmlValueStore::reload() {
    if (parent_ || !uri_ || uri_->isEmpty())
        return;
    // Opening tells a missing file, which keeps the current document, from one that exists but
    // cannot be read, which raises: a store that started empty would overwrite it at its first change.
    P<IInStream> input;
    try {
        input = openInStream(uri_.get(), ShareMode::Read);
    } catch (const CFileNotFoundError&) {
    }
    if (input) {
        const std::int64_t size = input->getSize();
        // The whole file is held in memory, in at most one read: a longer one would be read short,
        // and its first change would write back only what was read.
        if (size < 0 || size >= std::numeric_limits<std::int32_t>::max())
            raiseOutOfMemory("settings file");
        std::vector<char> text;
        try {
            text.assign(static_cast<std::size_t>(size) + 1, '\0');
        } catch (const std::bad_alloc&) {
            raiseOutOfMemory("settings file");
        }
        input->readFully(text.data(), static_cast<std::int32_t>(size));
        input->close();
        if (const int line = lineNestedTooDeep(text.data()))
            raiseParseError(line, uri_.get());
        auto document = std::make_unique<TiXmlDocument>();
        document->Parse(text.data(), nullptr, TIXML_ENCODING_UNKNOWN);
        if (document->Error())
            raiseParseError(document->ErrorRow(), uri_.get());
        detachSubStores(nullptr);
        ownedDocument_ = std::move(document);
        document_ = ownedDocument_.get();
    }
    if (!document_->RootElement())
        document_->LinkEndChild(new TiXmlElement(rootElementName));
    element_ = document_->RootElement();
}

} // namespace tavo
