// The test programs call the image library directly as well as through the readers: it is started before any test.
#include "graphics/imagefile/FreeImageLibrary.h"

namespace {

[[maybe_unused]] const bool imageLibraryStarted = (freeimage::startLibrary(), true);

} // namespace
