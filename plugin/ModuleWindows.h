#pragma once

namespace rollcast {

/// For the module's unloading: no window of the process may keep its procedure in this module's code, whichever
/// thread made it (the toolkit makes hidden top-level windows on the thread of its first use, and only that
/// thread can destroy them). Each such window gets the system's default procedure, then is destroyed when the
/// calling thread owns it, or asked to close on its own thread otherwise. The system facade's windows are left to
/// their own teardown, which already does the same.
void retireModuleWindows();

} // namespace rollcast
