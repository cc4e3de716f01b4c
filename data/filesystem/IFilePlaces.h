#pragma once
#include "core/object/IBase.h"

namespace tavo {

class IURI;

/// How two places lie to each other; Inside means that the first lies in the second.
enum class PlaceRelation { Apart, Same, FirstInsideSecond, SecondInsideFirst };

/// Offered by a file system that can tell where its URIs lead by what the system resolves (short
/// names, links, other spellings of a name), not by their texts. The file-system manager asks it
/// before a move, so that no move takes a root or runs onto, into or above its own source.
class IFilePlaces : public virtual IBase {
public:
    virtual PlaceRelation relationOf(const IURI* first, const IURI* second) = 0;
    /// A drive, a share or another root of a volume.
    virtual bool isRoot(const IURI* uri) = 0;
};

} // namespace tavo
