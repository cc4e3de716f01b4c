#pragma once

namespace rollcast {

/// Starts the toolkit, with the standard image handlers, when the process has not: on the first call that needs
/// it, never while the module loads. A process that runs the toolkit itself is left untouched. Throws
/// std::runtime_error when the toolkit does not start.
void ensureToolkit();

/// Ends what ensureToolkit started, if anything; for the module's unloading.
void endToolkit();

} // namespace rollcast
