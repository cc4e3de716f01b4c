#pragma once
#include <exception>
#include <string>

namespace freeimage {

/// What a failed image load reports, apart from the standard exception it also is.
class IError {
public:
    virtual ~IError() = default;
    virtual int getCode() const = 0;
    virtual const char* getMessage() const = 0;
};

/// The image reader's error: a code and a narrow message (for a load, the file's "file:" URI). Its what()
/// is the standard library's default text; the message is reached through getMessage.
class CError : public std::exception, public IError {
public:
    CError(int code, const char* message) : code_(code), message_(message ? message : "") {}

    int getCode() const override { return code_; }
    const char* getMessage() const override { return message_.c_str(); }

private:
    int code_;
    std::string message_;
};

} // namespace freeimage
