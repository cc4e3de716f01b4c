/*
 * Holds three times given at construction and returns them unchanged; the fields are const, so
 * reading them needs no lock.
 */
#pragma once
#include "core/object/CObject.h"
#include "data/filesystem/IFileTimes.h"

namespace tavo {

/// A fixed record of a file's three times, in milliseconds since 1900-01-01 00:00 UTC.
class CFileTimes : public CObject, public virtual IFileTimes {
public:
    // Nothing is converted or checked here. All three parameters share one type, so a swapped pair
    // would compile unnoticed.
    CFileTimes(std::int64_t creationTime, std::int64_t lastAccessTime, std::int64_t lastWriteTime)
        : creationTime_(creationTime), lastAccessTime_(lastAccessTime), lastWriteTime_(lastWriteTime) {}

    std::int64_t getCreationTime() const override { return creationTime_; }
    std::int64_t getLastAccessTime() const override { return lastAccessTime_; }
    std::int64_t getLastWriteTime() const override { return lastWriteTime_; }

private:
    const std::int64_t creationTime_;
    const std::int64_t lastAccessTime_;
    const std::int64_t lastWriteTime_;
};

} // namespace tavo
