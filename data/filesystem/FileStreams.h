#pragma once
#include "data/streams/IStream.h"

namespace tavo {

class IProgress;

/// The process's stream manager's openInStream: CFileNotFoundError when no factory opens the URI.
P<IInStream> openInStream(const IURI* uri, std::int32_t shareMode);
/// The process's stream manager's openOutStream, with the same failure.
P<IOutStream> openOutStream(const IURI* uri, std::int32_t shareMode, std::int32_t disposition, bool deleteOnClose);

/// Copies the input to its end in chunks (65,536 bytes when chunkSize is not above 0), reporting
/// progress after each read; false when the progress object asked to stop, the last chunk unwritten.
bool copyStreamWithProgress(IInStream* input, IOutStream* output, IProgress* progress, std::int32_t chunkSize);

} // namespace tavo
