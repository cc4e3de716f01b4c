#pragma once
#include "core/errors/CException.h"
#include <wx/string.h>

namespace wxutil {

/// The error that the graphics code throws: a CError with the default title that also keeps its
/// message as toolkit text.
class CWXError : public tavo::CError {
public:
    explicit CWXError(const wxString& message);
    CWXError(const CWXError& other);

    const wxString& getWxMessage() const { return wxMessage_; }
    tavo::P<tavo::CException> clone() const override;

private:
    wxString wxMessage_;
};

} // namespace wxutil
