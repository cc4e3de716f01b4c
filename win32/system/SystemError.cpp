/*
 * Turns Windows error codes into exceptions that carry the system's own message. raiseError picks
 * the exception type from the code and gets the text through getSystemErrorText, which passes it
 * through withoutFinalLineBreak before it goes into a message. Callers write the placeholder in
 * errorDescription where that text belongs.
 */
#include "win32/system/SystemError.h"
#include "core/errors/CURIError.h"
#include "core/object/InterfaceCast.h"
#include "core/text/StringConversions.h"
#include "core/uri/IURI.h"
#include "win32/system/Handle.h"
#include <windows.h>

namespace tavo::win32 {

namespace {

constexpr std::uint32_t fileNotFound = ERROR_FILE_NOT_FOUND;
constexpr std::uint32_t pathNotFound = ERROR_PATH_NOT_FOUND;
constexpr const char* errorDescription = "%ERRORDESC%";

} // namespace

String withoutFinalLineBreak(const String& text) {
    std::int32_t length = text->length();
    // The pair is tested before the single LF, since a text ending in CR LF also ends in LF and
    // would keep its CR.
    if (text->endsWith("\r\n"))
        return text.substring(0, length - 2);
    if (text->endsWith("\n"))
        return text.substring(0, length - 1);
    return text;
}

String getSystemErrorText(std::uint32_t code) {
    wchar_t* text = nullptr;
    // Inserts such as %1 stay in the text as they are, because no arguments are passed for them.
    DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // FormatMessageW allocated the text, so an owner takes it before any return.
    LocalMemory<wchar_t> buffer{text};
    if (length == 0 || !buffer)
        return String();
    return withoutFinalLineBreak(fromWChar(buffer.get(), static_cast<int>(length)));
}

void raiseError(std::uint32_t code, const String& message, const IBase* object) {
    if (code == fileNotFound || code == pathNotFound) {
        const IURI* uri = interfaceCast<IURI>(object, true);
        if (message->isEmpty()) {
            if (uri)
                throw CFileNotFoundError(*uri);
            throw CFileNotFoundError();
        }
        String text = message.replace(String(errorDescription), getSystemErrorText(code));
        if (uri)
            throw CFileNotFoundError(text, *uri);
        throw CFileNotFoundError(text);
    }
    String systemText = getSystemErrorText(code);
    if (message->isNull())
        throw CError(systemText);
    throw CError(message.replace(String(errorDescription), systemText));
}

} // namespace tavo::win32
