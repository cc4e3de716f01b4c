/*
 * Builds and copies an error that holds its message twice, as foundation text in the base and as
 * toolkit text.
 */
#include "wxutil/src/wxutil/CWXError.h"
#include "core/text/StringConversions.h"

namespace wxutil {

CWXError::CWXError(const wxString& message)
    : tavo::CError(tavo::fromWChar(message.wc_str()), tavo::String(tavo::String::null)), wxMessage_(message) {}

CWXError::CWXError(const CWXError& other) : tavo::CError(other), wxMessage_(other.wxMessage_) {}

// Goes through the copy constructor, so the toolkit text is kept.
tavo::P<tavo::CException> CWXError::clone() const {
    return tavo::makeP<CWXError>(*this);
}

} // namespace wxutil
