#pragma once
#include "core/object/CObject.h"
#include "core/text/String.h"
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tavo {

/// A printf-like formatter fed one argument at a time: construct it with the format, push each
/// field's value in order, then read getResult. Integers are converted here; floating-point and
/// plain character fields go through the C runtime's sprintf, which is never handed a large width.
/// Errors raise CInvalidArgError; a text too large to be had raises COutOfmemoryException.
class CStringFormat : public CObject {
public:
    explicit CStringFormat(const String& format);

    /// Fills a pending "*" width or precision, or the open integer field (a floating-point field
    /// takes it as a double, a character field as a code point).
    void doInt(std::int64_t value, bool isSigned = true);
    void doDouble(double value);
    /// A code point above 127 is written through the string path.
    void doChar(std::int32_t c);
    void doString(const String& value);
    /// The text so far; raises CInvalidObjectStateError while a field is still open.
    String getResult() const { return toString(); }
    String toString() const override;

private:
    enum class FieldKind { none, integer, floating, character, string };
    struct Flags {
        bool zero = false;
        bool minus = false;
        bool hash = false;
        bool plus = false;
        bool space = false;
    };

    using RuntimeValue = std::variant<double, std::int32_t>;

    void goToNextFormatField();
    /// The C runtime's text of the value for the field's flags and precision and the given width (none
    /// when negative), in the scratch buffer.
    std::string_view runtimeText(char conversion, std::int32_t width, const RuntimeValue& value);
    /// A floating-point or plain character field: the runtime's text padded to the field's width.
    void appendThroughRuntime(char conversion, const RuntimeValue& value);
    /// Grows the scratch buffer; every allocation failure of the formatter is COutOfmemoryException.
    void reserveBuffer(std::size_t size);
    /// Room for more code points of the result, or COutOfmemoryException when no string could hold them.
    void reserveResult(std::size_t more);
    [[noreturn]] void raise(const char* message, const char* method) const;
    void raiseIfPending(const char* method) const;
    /// The result grows as code points, so that a format of many fields costs each piece once; it becomes
    /// a string when it is read.
    void append(const String& text);
    void append(std::string_view latin1);
    void appendPadding(std::int64_t count, char padding);

    String format_;
    StringPosition position_{0, 0};
    std::u32string text_;
    mutable String result_;
    mutable bool resultMade_ = false;
    FieldKind kind_ = FieldKind::none;
    char conversion_ = 0;
    bool widthPending_ = false;
    bool precisionPending_ = false;
    std::int32_t width_ = -1;
    std::int32_t precision_ = -1;
    Flags flags_;
    std::string spec_;
    std::vector<char> scratch_;
};

} // namespace tavo
