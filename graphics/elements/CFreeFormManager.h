#pragma once
#include "core/services/Services.h"
#include "graphics/elements/CFreeForm.h"
#include <vector>

namespace graphics {

/// The shared list of built-in free forms: star, trapeze, triangle and parallelogram.
class CFreeFormManager : public tavo::CObject {
public:
    CFreeFormManager();

    /// The form of exactly that name (case matters), or null.
    tavo::P<CFreeForm> find(const wxString& name) const;
    /// A fresh copy of the form of that name, which the caller may change, or null.
    tavo::P<CFreeForm> findClone(const wxString& name) const;

private:
    std::vector<tavo::P<CFreeForm>> forms_;
};

} // namespace graphics
