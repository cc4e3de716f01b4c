#include "core/errors/CURIError.h"
#include "core/localizer/Localized.h"
#include "core/services/Services.h"
#include "core/uri/IURI.h"

namespace tavo {

namespace {

String messageWithFile(const IURI& uri, const char* key, const char* defaultText) {
    return localized(String(key), String(defaultText)).replace(String("%FILE%"), CURIError::pathForMessage(uri));
}

} // namespace

P<IURI> cloneURI(const IURI* uri) {
    return uri ? P<IURI>(uri->clone()) : P<IURI>();
}

String CURIError::pathForMessage(const IURI& uri) {
    try {
        return toPlatformPath(uri, true);
    } catch (const CException&) {
        return uri.toString();
    }
}

CURIError::CURIError(const String& message, const IURI* uri) : CError(String(String::null)), uri_(cloneURI(uri)) {
    if (!message->isNull())
        setMessage(message.replace(String("%URI%"), uri ? pathForMessage(*uri) : String("<uri unknown>")));
}

CFileError::CFileError(const String& message, const IURI* uri) : CURIError(message, uri) {
    setTitle(String("FileError"));
}

CFileNotFoundError::CFileNotFoundError(const IURI& uri) : CFileError(String(String::null), &uri) {
    setTitle(String("FileNotFoundError"));
    setMessage(messageWithFile(uri, "tavo.CFileNotFoundError.Desc", "The file '%FILE%' was not found."));
}

CFileNotFoundError::CFileNotFoundError(const String& detail, const IURI& uri) : CFileNotFoundError(uri) {
    setMessage(getMessage() + " " + detail);
}

CFileNotFoundError::CFileNotFoundError(const String& message) : CFileError(message, nullptr) {
    setTitle(String("FileNotFoundError"));
}

CFileNotFoundError::CFileNotFoundError() : CFileError(String(String::null), nullptr) {
    setTitle(String("FileNotFoundError"));
    setMessage(localized(String("tavo.CFileNotFoundError.GeneralDesc"), String("The file was not found.")));
}

CFileAccessDeniedError::CFileAccessDeniedError(const IURI& uri) : CFileError(String(String::null), &uri) {
    setTitle(String("FileAccessDeniedError"));
    setMessage(messageWithFile(uri, "tavo.CFileAccessDeniedError.Desc", "The access of the file '%FILE%' was denied."));
}

CURITypeNotSupportedError::CURITypeNotSupportedError(const IURI* uri) : CURIError(String(String::null), uri) {
    setMessage(uri ? localized(String("tavo.CURITypeNotSupportedError.Desc"),
                               String("This type of URI ('%URI%') is not supported."))
                         .replace(String("%URI%"), uri->toString())
                   : localized(String("tavo.CURITypeNotSupportedError.GeneralDesc"),
                               String("This type URI is not supported.")));
}

CURIFormatError::CURIFormatError(const IURI* uri) : CURIError(String(String::null), uri) {
    setMessage(uri ? localized(String("tavo.CURIFormatError.Desc"), String("The URI ('%URI%') has an invalid format."))
                         .replace(String("%URI%"), uri->toString())
                   : localized(String("tavo.CURIFormatError.GeneralDesc"), String("The URI has an invalid format.")));
}

} // namespace tavo
