#pragma once

namespace rollcast {

/// Starts the module's own toolkit, with the standard image handlers, on the first call that needs it, never while
/// the module loads. The toolkit is linked into the module: it shares nothing with a toolkit the host may run, and
/// its windows and classes are registered under the module. Throws std::runtime_error when it does not start.
void ensureToolkit();

/// Ends what ensureToolkit started, if anything, and retires every window of the process that still has its
/// procedure in the module; for the module's unloading.
void endToolkit();

} // namespace rollcast
