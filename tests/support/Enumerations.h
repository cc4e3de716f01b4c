#pragma once
#include "data/collections/IEnum.h"
#include "tests/support/PrintableText.h"
#include <set>
#include <string>

namespace tests {

/// The strings an enumeration delivers, as UTF-8, in sorted order.
inline std::set<std::string> namesOf(tavo::IConstEnum& names) {
    std::set<std::string> all;
    while (names.hasNext())
        all.insert(printable(tavo::String(
            const_cast<tavo::IString*>(tavo::interfaceCast<const tavo::IString>(names.nextConst().get())))));
    return all;
}

} // namespace tests
