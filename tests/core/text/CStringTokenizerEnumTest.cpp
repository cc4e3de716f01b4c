/*
 * Checks two tokenizers that are read with a hasNext and next loop: one splits at a single
 * delimiter character, the other at line breaks. Both report an empty leading token as a null
 * string, and drain turns that into a visible marker so that whole token lists can be compared.
 */
#include "core/text/CStringTokenizerEnum.h"
#include "core/text/StringConversions.h"
#include <gtest/gtest.h>

namespace tavo {
namespace {

/// Tokens as text, a null token as "<null>".
template <class Tokenizer>
std::vector<std::wstring> drain(Tokenizer& tokens) {
    std::vector<std::wstring> result;
    // Reads until nothing is left, so a tokenizer must be rewound before it can be drained again.
    while (tokens.hasNext()) {
        const String token = tokens.next();
        // A null token is let through before its encoding is asked for; the others must be UTF-16.
        EXPECT_TRUE(token->isNull() || token->encodingId() == EncodingId::utf16);
        result.push_back(token->isNull() ? L"<null>" : toWChar(token).wideData());
    }
    return result;
}

using Tokens = std::vector<std::wstring>;

TEST(CStringTokenizerEnum, SplitsAtTheDelimiterWithNullForEmptyTokens) {
    // A delimiter closes the token before it but opens none at the end of the text: "a," gives one
    // token, "," a single null and an empty text nothing.
    const std::pair<const char*, Tokens> cases[] = {
        {"a,b", {L"a", L"b"}}, {"a,", {L"a"}}, {",a", {L"<null>", L"a"}}, {"a,,b", {L"a", L"<null>", L"b"}}, {"", {}},
        {",", {L"<null>"}},
    };
    for (const auto& [text, tokens] : cases) {
        CStringTokenizerEnum tokenizer(fromUTF8(text), L',');
        EXPECT_EQ(drain(tokenizer), tokens) << text;
    }
    // The seven characters include a zero after "b", and the text counts as ended there, so "c"
    // and "d" never appear.
    CStringTokenizerEnum embedded(fromWChar(L"a,b\0c,d", 7), L',');
    EXPECT_EQ(drain(embedded), (Tokens{L"a", L"b"}));
    String kept;
    {
        CStringTokenizerEnum scoped(fromCP("x\xE9y"), L'\u00E9');
        kept = scoped.next();
    }
    EXPECT_STREQ(toWChar(kept).wideData(), L"x") << "a token outlives its tokenizer";
}

TEST(CStringLineTokenizerEnum, TreatsAnyRunOfLineBreaksAsOneSeparator) {
    // A run of breaks makes one cut whatever its length or mix. At the start it leaves one null
    // token, at the end none.
    const std::pair<const char*, Tokens> cases[] = {
        {"a\nb", {L"a", L"b"}}, {"a\r\nb", {L"a", L"b"}},       {"a\n\r\n\nb", {L"a", L"b"}},
        {"a\n", {L"a"}},        {"\nabc", {L"<null>", L"abc"}}, {"\r\n", {L"<null>"}},
    };
    for (const auto& [text, lines] : cases) {
        CStringLineTokenizerEnum tokenizer(fromUTF8(text));
        EXPECT_EQ(drain(tokenizer), lines) << text;
    }
    CStringLineTokenizerEnum twice(fromUTF8("one\ntwo"));
    drain(twice);
    // The first drain used up both lines; rewinding makes them available again from the start.
    twice.rewind();
    EXPECT_EQ(drain(twice), (Tokens{L"one", L"two"}));
}

} // namespace
} // namespace tavo
