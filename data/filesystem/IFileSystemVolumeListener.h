#pragma once
#include "core/object/IBase.h"

namespace tavo {

class IFileSystem;
class IURI;

/// Told when a volume appears or goes, on the thread that registered the first volume listener.
class IFileSystemVolumeListener : public virtual IBase {
public:
    virtual void volumeArrived(IFileSystem* fileSystem, const IURI* rootURI) = 0;
    virtual void volumeRemoved(IFileSystem* fileSystem, const IURI* rootURI) = 0;
};

} // namespace tavo
