#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include <windows.h>

namespace tests {

/// Bytes placed right against an inaccessible page, after them or before them, so that a read or a
/// write past that end faults instead of passing unseen.
class GuardedBytes {
public:
    enum class Guard { after, before };

    GuardedBytes(const std::vector<std::uint8_t>& bytes, Guard guard) : size_(bytes.size()) {
        SYSTEM_INFO info;
        ::GetSystemInfo(&info);
        const std::size_t page = info.dwPageSize;
        const std::size_t pages = (size_ + page - 1) / page;
        base_ = static_cast<std::uint8_t*>(
            ::VirtualAlloc(nullptr, (pages + 2) * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD old;
        ::VirtualProtect(base_, page, PAGE_NOACCESS, &old);
        ::VirtualProtect(base_ + (pages + 1) * page, page, PAGE_NOACCESS, &old);
        data_ = guard == Guard::after ? base_ + (pages + 1) * page - size_ : base_ + page;
        std::copy(bytes.begin(), bytes.end(), data_);
    }
    ~GuardedBytes() { ::VirtualFree(base_, 0, MEM_RELEASE); }
    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;

    const std::uint8_t* data() const { return data_; }
    std::uint8_t* data() { return data_; }
    int size() const { return static_cast<int>(size_); }

private:
    std::size_t size_;
    std::uint8_t* base_ = nullptr;
    std::uint8_t* data_ = nullptr;
};

} // namespace tests
