// PE, the format of Windows DLLs: the check that a file is a DLL that this machine can
// load, before the loader sees it.
#include <windows.h>

#include <cstdint>
#include <cstring>

#include "runtime/byte_records.h"
#include "runtime/module.h"

namespace rt {

namespace {

#if defined(__x86_64__)
constexpr WORD kMachine = IMAGE_FILE_MACHINE_AMD64;
constexpr WORD kOptionalMagic = IMAGE_NT_OPTIONAL_HDR64_MAGIC;
#elif defined(__aarch64__)
constexpr WORD kMachine = IMAGE_FILE_MACHINE_ARM64;
constexpr WORD kOptionalMagic = IMAGE_NT_OPTIONAL_HDR64_MAGIC;
#else
#error "the PE machine of this processor is not known to the module check"
#endif

}  // namespace

bool checkSharedObject(std::span<const unsigned char> bytes, std::string& error) {
    const std::uint64_t size = bytes.size();
    if (size < sizeof(IMAGE_DOS_HEADER) || bytes[0] != 'M' || bytes[1] != 'Z') {
        error = "not a DLL";
        return false;
    }
    const auto dos = recordAt<IMAGE_DOS_HEADER>(bytes, 0);
    const std::uint64_t pe = static_cast<std::uint32_t>(dos.e_lfanew);
    if (!inside(pe, 4 + sizeof(IMAGE_FILE_HEADER), size) || std::memcmp(bytes.data() + pe, "PE\0\0", 4) != 0) {
        error = "damaged (its PE header lies outside the file)";
        return false;
    }
    const auto header = recordAt<IMAGE_FILE_HEADER>(bytes, pe + 4);
    if (header.Machine != kMachine) {
        error = "built for another machine (PE machine " + std::to_string(header.Machine) + ")";
        return false;
    }
    if (!(header.Characteristics & IMAGE_FILE_DLL) || !(header.Characteristics & IMAGE_FILE_EXECUTABLE_IMAGE)) {
        error = "not a DLL";
        return false;
    }
    const std::uint64_t optional = pe + 4 + sizeof(IMAGE_FILE_HEADER);
    if (header.SizeOfOptionalHeader < sizeof(WORD) || !inside(optional, header.SizeOfOptionalHeader, size) ||
        recordAt<WORD>(bytes, optional) != kOptionalMagic) {
        error = "damaged (its optional header is cut short or of another kind)";
        return false;
    }
    const std::uint64_t sections = optional + header.SizeOfOptionalHeader;
    if (header.NumberOfSections == 0 ||
        !inside(sections, std::uint64_t(header.NumberOfSections) * sizeof(IMAGE_SECTION_HEADER), size)) {
        error = "damaged (its section table lies outside the file)";
        return false;
    }
    for (unsigned i = 0; i < header.NumberOfSections; ++i) {
        const auto section = recordAt<IMAGE_SECTION_HEADER>(bytes, sections + i * sizeof(IMAGE_SECTION_HEADER));
        if (section.SizeOfRawData != 0 && !inside(section.PointerToRawData, section.SizeOfRawData, size)) {
            error = "damaged (a section runs past the end of the file)";
            return false;
        }
    }
    return true;
}

}  // namespace rt
