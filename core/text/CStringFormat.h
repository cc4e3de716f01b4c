#pragma once
#include "core/object/CObject.h"
#include "core/text/String.h"
#include <cstdint>
#include <string>
#include <vector>

namespace tavo {

/// A printf-like formatter fed one argument at a time: construct it with the format, push each
/// field's value in order, then read getResult. Integers are converted here; floating-point and
/// plain character fields go through the C runtime's sprintf. Errors raise CInvalidArgError.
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

    void goToNextFormatField();
    /// Completes the C conversion for sprintf and sizes the scratch buffer.
    void buildConversionSpec(FieldKind kind, char conversion);
    void reserveBuffer(std::size_t size);
    [[noreturn]] void raise(const char* message, const char* method) const;
    void raiseIfPending(const char* method) const;
    void appendScratch();
    /// The result grows as code points, so that a format of many fields costs each piece once; it becomes
    /// a string when it is read.
    void append(const String& text);
    void append(const char* latin1);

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
