#pragma once

/// The language set-up made while the module loads: both language managers, the toolkit's one listening
/// to the other.
class IniWXLanguageManager {
public:
    /// True when it made the set-up, false when that was done before.
    static bool _init();
};
