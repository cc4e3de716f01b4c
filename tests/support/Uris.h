#pragma once
#include "core/uri/CURI.h"

namespace tests {

/// A URI parsed from narrow text.
inline tavo::P<tavo::IURI> uri(const char* text) {
    return tavo::makeP<tavo::CURI>(tavo::String(text));
}

} // namespace tests
