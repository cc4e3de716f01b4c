#pragma once
#include "data/filesystem/IFileObject.h"

namespace tavo {

/// A walk over a folder's entries; the cursor is also the file object of its current entry.
class IFileObjectCursor : public virtual IFileObject {
public:
    virtual bool next() = 0;
    virtual P<IFileObjectCursor> getContentCursor() = 0;
};

} // namespace tavo
