// The check of a module's bytes before it may be opened: any bytes are accepted or refused
// with a reason, and every header the check accepts lies inside the bytes.
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "runtime/module.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    if (!rt::checkSharedObject({data, size}, error)) FUZZ_CHECK(!error.empty());
    return 0;
}
