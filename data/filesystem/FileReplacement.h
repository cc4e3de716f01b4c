#pragma once
#include <cstdint>
#include <functional>

namespace tavo {

class IURI;
class IOutStream;

/// Gives the file a whole new content in one step. write puts the content into a new file beside
/// it, opened through the stream manager; that file is flushed to the disk and then takes the
/// file's place, with the file's attributes (a missing file is made). So a kill at any moment leaves
/// the old content or the new one, and a failure, of write or of the disk, leaves the old content
/// and removes the new file. A read-only file or a folder raises CFileAccessDeniedError before
/// anything is written. The platform layer defines it.
void replaceFileContent(const IURI& uri, const std::function<void(IOutStream&)>& write);

} // namespace tavo
