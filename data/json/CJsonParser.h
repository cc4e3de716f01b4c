#pragma once
#include "core/errors/CException.h"
#include "core/text/ICharEncoding.h"
#include "data/json/CParserBase.h"
#include "data/variants/IVariant.h"
#include <string>

namespace tavo {

class IURI;

/// A failure of the JSON reader's own rules (title "JSONParser Error").
class CJsonParserError : public CError {
public:
    explicit CJsonParserError(const String& message);
};

/// Reads JSON text into variants by the rules of the settings files: text before the first "{" or
/// "[" is skipped and text after the root value is not read; a number is an integer when it is whole
/// and written without a fraction or with an exponent of at most one digit value, otherwise a double.
class CJsonParser : public CParserBase {
public:
    /// Nesting deeper than this raises CJsonParserError rather than exhausting the stack.
    static constexpr std::int32_t maxDepth = 512;

    CJsonParser() = default;

    /// A map or an array; the empty text gives no result.
    P<IVariant> parse(const String& text);
    /// The whole file as text (the ANSI code page when it has no byte-order mark), then parse.
    P<IVariant> parseURI(const IURI* uri);

private:
    P<IVariant> parseRoot(IInStream* stream);
    void skipToRoot();
    P<IVariant> parseValue();
    P<IVariant> parseObject();
    P<IVariant> parseArray();
    P<IVariant> parseString();
    /// The text of a quoted string, as parseString reads it; object keys need no variant.
    String parseStringText();
    wchar_t parseUnicodeEscape();
    P<IVariant> parseNumber();
    P<IVariant> parseBoolean();
    P<IVariant> parseNull();

    std::int32_t depth_ = 0;
    /// The text of the string being read, kept to spare an allocation per string.
    std::wstring text_;
    /// The encoding of the strings made.
    P<ICharEncoding> utf16_;
};

} // namespace tavo
