#pragma once
#include "core/object/IBase.h"
#include "core/object/P.h"
#include <cstdint>

namespace tavo {

class IURI;

struct IconSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

class IIcon : public virtual IBase {
public:
    virtual IconSize getSize() = 0;
};

/// Turns icon URIs into icons, names a row of standard icons and packs 32-bit pixels into a URI.
class IIconFactory : public virtual IBase {
public:
    /// Raises CError "Error loading icon '...'." when no icon comes of the URI.
    virtual P<IIcon> loadIcon(const IURI* uri) = 0;
    /// kind: a StandardIcon value; other kinds give the generic one.
    virtual P<IURI> getStandardIconURI(std::int32_t kind) = 0;
    /// The pixels in blue, green, red, alpha order; stride is the signed distance between rows.
    virtual P<IURI> createIconURI(const void* pixels, std::int32_t stride, std::int32_t rows) = 0;
};

/// Kinds of getStandardIconURI that the module itself asks for.
enum StandardIcon : std::int32_t {
    DocumentIcon = 1,
    ProgramIcon = 2,
};

} // namespace tavo
