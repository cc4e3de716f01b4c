#pragma once

namespace freeimage {

/// The image library is linked in and has no entry point of its own: it is started before its first use, with its
/// built-in formats only (it loads no format modules from any folder). Safe from any thread; idempotent.
void startLibrary();

/// Ends what startLibrary started, for the module's unloading; a later startLibrary starts it again.
void endLibrary();

} // namespace freeimage
