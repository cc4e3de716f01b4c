#pragma once
#include "core/errors/CException.h"
#include "core/uri/IURI.h"

namespace tavo {

/// An error that keeps its own copy of a URI; "%URI%" in the message shows the URI's Windows
/// path, or "<uri unknown>" without a URI.
class CURIError : public CError {
public:
    CURIError(const String& message, const IURI* uri);
    virtual P<IURI> getURI() const { return uri_; }

    /// The Windows path of the URI for a message; a URI that has none shows its own text.
    static String pathForMessage(const IURI& uri);

private:
    P<IURI> uri_;
};

class CFileError : public CURIError {
public:
    CFileError(const String& message, const IURI* uri);
};

class CFileNotFoundError : public CFileError {
public:
    explicit CFileNotFoundError(const IURI& uri);
    /// The message for the URI, a blank, then the detail.
    CFileNotFoundError(const String& detail, const IURI& uri);
    /// A ready message without a URI.
    explicit CFileNotFoundError(const String& message);
    CFileNotFoundError();
};

class CFileAccessDeniedError : public CFileError {
public:
    explicit CFileAccessDeniedError(const IURI& uri);
};

/// Shows the URI's own text rather than a path.
class CURITypeNotSupportedError : public CURIError {
public:
    explicit CURITypeNotSupportedError(const IURI* uri);
};

/// A URI whose text does not have the form its scheme needs; the message shows the URI's own text.
class CURIFormatError : public CURIError {
public:
    explicit CURIFormatError(const IURI* uri);
};

/// Null stays null; otherwise an independent copy.
P<IURI> cloneURI(const IURI* uri);

} // namespace tavo
