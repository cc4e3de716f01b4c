/*
 * Starts and stops FreeImage once for the whole process: one flag under one mutex turns a repeated
 * start, or a stop without a start, into a no-op.
 */
#include "graphics/imagefile/FreeImageLibrary.h"

#include <windows.h>

#include <FreeImage.h>

#include <mutex>

namespace freeimage {
namespace {

std::mutex& lifetimeLock() {
    static std::mutex lock;
    return lock;
}

bool started = false;

} // namespace

void startLibrary() {
    std::lock_guard lock(lifetimeLock());
    if (started)
        return;
    FreeImage_Initialise(TRUE);
    started = true;
}

void endLibrary() {
    std::lock_guard lock(lifetimeLock());
    if (!started)
        return;
    started = false;
    FreeImage_DeInitialise();
}

} // namespace freeimage
