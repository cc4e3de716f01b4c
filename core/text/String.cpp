/*
 * Builds each String so that its reference is set, turning null pointers into null strings in an
 * encoding chosen by the argument's type.
 */
#include "core/text/String.h"
#include "core/text/StringClasses.h"
#include "core/text/TextServices.h"

namespace tavo {

namespace {

// Takes the getter and not its result, so the null string is fetched only when needed.
P<IString> orNull(const P<IString>& string, P<IString>& (*null)()) {
    return string ? string : null();
}

} // namespace

String::String() : string_(getEmptyUTF8String()) {}

String::String(Null) : string_(getNullUTF8String()) {}

String::String(const P<IString>& string) : string_(orNull(string, getNullUTF8String)) {}

String::String(P<IString>&& string) : string_(std::move(string)) {
    // Tests the member, since the parameter has already been moved from.
    if (!string_)
        string_ = getNullUTF8String();
}

String::String(IString* string) : string_(orNull(P<IString>(string), getNullUTF8String)) {}

String::String(const char* text)
    : string_(text ? makeCPStringEx(text, -1, -1, StringStorageMode::borrow) : getNullUTF8String()) {}

String::String(const wchar_t* text)
    : string_(text ? makeWCharString(text, -1, -1, StringStorageMode::borrow) : getNullWCharString()) {}

// A local char array selects this copying overload, so the buffer may be reused afterwards.
String::String(char* text) : string_(text ? makeCPStringCopy(text) : getNullCPString()) {}

String::String(wchar_t* text) : string_(text ? makeWCharStringCopy(text) : getNullWCharString()) {}

String::String(const unsigned int* codePoints)
    : string_(codePoints ? makeUTF32StringCopy(codePoints) : getNullUTF32String()) {}

} // namespace tavo
