#pragma once
#include "core/object/CObject.h"
#include "core/object/P.h"
#include "core/text/String.h"
#include <cstdint>
#include <exception>
#include <new>
#include <stdexcept>

namespace tavo {

/// Root of every error of the libraries: a title and a message, kept as given (either may be null).
class CException : public std::exception, public CObject {
public:
    CException(const String& message, const String& title);
    CException(const CException&) = default;
    ~CException() override = default;

    /// The message as zero-terminated code-page text, valid until the next what on this thread
    /// (or, for a message that already is such text, while the error lives).
    const char* what() const noexcept override;
    virtual String getTitle() const { return title_; }
    virtual String getMessage() const { return message_; }
    /// A new error with the same title and message.
    virtual P<CException> clone() const;

protected:
    void setTitle(const String& title) { title_ = title; }
    void setMessage(const String& message) { message_ = message; }

private:
    String title_;
    String message_;
};

/// The general error: a null title reads "Error", a null message "Unspecified error".
class CError : public CException {
public:
    CError(const String& message, const String& title = String(String::null));
};

class COutOfmemoryException : public CException {
public:
    explicit COutOfmemoryException(const String& message);
};

/// Raises COutOfmemoryException "Out of memory: " followed by what could not be had.
[[noreturn]] void raiseOutOfMemory(const char* what);

/// The result of allocate; the standard library's allocation failures (bad_alloc, and length_error for a
/// size no container holds) leave it as COutOfmemoryException, the one error a caller of the library sees.
template <class Allocate>
decltype(auto) allocateOrRaise(const char* what, Allocate&& allocate) {
    try {
        return allocate();
    } catch (const std::bad_alloc&) {
        raiseOutOfMemory(what);
    } catch (const std::length_error&) {
        raiseOutOfMemory(what);
    }
}

/// A size worked out in 64 bits as the 32-bit size of a buffer; a larger one cannot be had.
std::int32_t bufferSizeOrRaise(std::int64_t size, const char* what);

class CParseError : public CError {
public:
    explicit CParseError(const String& message);
};

class CInvalidVolumeIDError : public CError {
public:
    explicit CInvalidVolumeIDError(const String& volumeID);
};

/// Without a message the text is looked up under "tavo.CNoSuchObjectError.desc".
class CNoSuchObjectError : public CError {
public:
    explicit CNoSuchObjectError(const String& message = String(String::null));
};

} // namespace tavo
