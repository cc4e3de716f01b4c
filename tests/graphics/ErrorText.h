#pragma once
#include "wxutil/src/wxutil/CWXError.h"

namespace graphics::testing {

/// The message of the toolkit error that the action raises, or "no error".
inline wxString errorOf(auto&& action) {
    try {
        action();
    } catch (const wxutil::CWXError& error) {
        return error.getWxMessage();
    }
    return "no error";
}

} // namespace graphics::testing
