#pragma once
#include <string>

namespace rollcast {

/// The longest side a frame may have: the drawing surfaces' coordinates stay well inside what GDI handles.
constexpr int maxFrameSide = 16384;

/// The frame-sized buffers that a frame may need at once, in the mode that needs the most (scrolling over a
/// background): the frame, the background, the drawing bitmap and its coverage surface, and the tiles with their
/// spares.
constexpr int frameSizedBuffers = 10;

/// The most pixels a frame may have, on the order of 4096 x 4096: what the frame-sized buffers of one filter take then
/// (some 640 MB) is what a 32-bit host has to spare for one filter besides its documents, in blocks of 64 MB that it
/// can still find whole.
constexpr double maxFramePixels = 4096.0 * 4096.0;

/// The bytes that frames of this size need at most, whatever the background and the mode.
double frameBytesNeeded(int width, int height);

/// Whether frames of this size render: both sides positive and within maxFrameSide, and what they need within what
/// the frame-sized buffers of maxFramePixels need with a side of maxFrameSide rows.
bool frameSizeRenders(int width, int height);

/// Why frames of this size do not render, for lastError.
std::string frameSizeError(int width, int height);

} // namespace rollcast
