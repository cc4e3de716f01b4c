#pragma once

namespace qel_lang {

/// Whether the language code writes trace lines to the debugger; nothing turns it on.
extern bool qelTraceEnabled;

/// Writes "qel_trace: FILE (LINE)" and, when the context is not empty, " c=CONTEXT" to the debugger.
void qel_trace(int line, const wchar_t* file, const wchar_t* context);

/// The source path that trace lines of the language set-up name.
inline constexpr const wchar_t* localizeSourcePath = L"wxutil/src/wxutil/localize";

} // namespace qel_lang
