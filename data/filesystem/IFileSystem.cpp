/*
 * A default body lets file systems without their own copy be instantiated, refusing at call time.
 */
#include "data/filesystem/IFileSystem.h"
#include "core/errors/CObjectError.h"
#include "core/text/String.h"

namespace tavo {

void IFileSystem::copyFile(const IURI*, const IURI*, bool, IProgress*) {
    throw CMethodNotImplementedError("IFileSystem::copyFile", this);
}

} // namespace tavo
