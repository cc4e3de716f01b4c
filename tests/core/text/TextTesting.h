#pragma once
#include "core/text/CString.h"
#include "core/text/String.h"
#include "core/text/StringConversions.h"
#include <cstdint>
#include <string>
#include <vector>
#include <windows.h>

namespace tavo::testing {

/// The code points of a string, read with nextChar.
inline std::u32string codePoints(const IString& text) {
    std::u32string result;
    StringPosition at{0, 0};
    for (std::int32_t i = 0; i < text.length(); ++i)
        result += static_cast<char32_t>(text.nextChar(at));
    return result;
}

inline String fromCodePoints(const std::u32string& text) {
    std::vector<unsigned int> units(text.begin(), text.end());
    return fromUTF32(units.data(), static_cast<int>(units.size()));
}

inline std::vector<std::uint8_t> bytesOf(const IString& text) {
    const auto* data = static_cast<const std::uint8_t*>(text.data());
    return {data, data + text.byteLength()};
}

inline String stringOver(const void* data, int byteLength, const P<ICharEncoding>& encoding) {
    return String(P<IString>(makeCString(data, byteLength, -1, false, encoding, StringStorageMode::borrow)));
}

/// Bytes placed right against an inaccessible page, after them or before them, so that a read
/// past either end of the text faults instead of passing unseen.
class GuardedBytes {
public:
    enum class Guard { after, before };

    GuardedBytes(const std::vector<std::uint8_t>& bytes, Guard guard) : size_(bytes.size()) {
        SYSTEM_INFO info;
        ::GetSystemInfo(&info);
        const std::size_t page = info.dwPageSize;
        base_ = static_cast<std::uint8_t*>(::VirtualAlloc(nullptr, 3 * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD old;
        ::VirtualProtect(base_, page, PAGE_NOACCESS, &old);
        ::VirtualProtect(base_ + 2 * page, page, PAGE_NOACCESS, &old);
        data_ = guard == Guard::after ? base_ + 2 * page - size_ : base_ + page;
        std::copy(bytes.begin(), bytes.end(), data_);
    }
    ~GuardedBytes() { ::VirtualFree(base_, 0, MEM_RELEASE); }
    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;

    const std::uint8_t* data() const { return data_; }
    int size() const { return static_cast<int>(size_); }

private:
    std::size_t size_;
    std::uint8_t* base_ = nullptr;
    std::uint8_t* data_ = nullptr;
};

} // namespace tavo::testing
