// Reading the records of a file format from its bytes without trusting its offsets: the
// module checks of each system use these.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>

namespace rt {

// Whether `count` bytes from `offset` lie inside `size` bytes, without overflowing.
inline bool inside(std::uint64_t offset, std::uint64_t count, std::uint64_t size) {
    return offset <= size && count <= size - offset;
}

// A copy of the record at `offset`, which the caller has found to lie inside the bytes;
// copied since nothing aligns it.
template <class Record>
Record recordAt(std::span<const unsigned char> bytes, std::uint64_t offset) {
    Record record;
    std::memcpy(&record, bytes.data() + offset, sizeof record);
    return record;
}

}  // namespace rt
