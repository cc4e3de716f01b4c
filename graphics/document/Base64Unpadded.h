#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace graphics {

/// Standard alphabet, no "=" padding, no line breaks: (n*8 + 5) / 6 characters. No result when
/// memory runs out.
std::optional<std::string> base64EncodeUnpadded(const unsigned char* bytes, std::size_t count);
/// length*6/8 bytes. Characters outside the alphabet ("=", blanks, line breaks) count as the value
/// 128 and are decoded as data. No result when memory runs out.
std::optional<std::vector<unsigned char>> base64DecodeUnpadded(std::string_view text);

} // namespace graphics
