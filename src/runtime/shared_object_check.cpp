// The check of a module's bytes on systems whose modules are ELF shared objects.
#include <elf.h>
#include <link.h>

#include <bit>
#include <cstdint>
#include <cstring>

#include "runtime/byte_records.h"
#include "runtime/module.h"

namespace rt {

namespace {

// The ELF description of this build's own machine.
constexpr unsigned char kElfClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char kElfData = std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;
#if defined(__x86_64__)
constexpr auto kElfMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr auto kElfMachine = EM_AARCH64;
#elif defined(__i386__)
constexpr auto kElfMachine = EM_386;
#elif defined(__arm__)
constexpr auto kElfMachine = EM_ARM;
#elif defined(__riscv)
constexpr auto kElfMachine = EM_RISCV;
#else
#error "the ELF machine of this processor is not known to the module check"
#endif

}  // namespace

bool checkSharedObject(std::span<const unsigned char> bytes, std::string& error) {
    using Header = ElfW(Ehdr);
    using Segment = ElfW(Phdr);
    using Section = ElfW(Shdr);
    const std::uint64_t size = bytes.size();
    if (size < EI_NIDENT || std::memcmp(bytes.data(), ELFMAG, SELFMAG) != 0) {
        error = "not an ELF file";
        return false;
    }
    if (bytes[EI_CLASS] != kElfClass || bytes[EI_DATA] != kElfData) {
        error = "built for another machine (its word size or byte order differs)";
        return false;
    }
    if (size < sizeof(Header)) {
        error = "damaged (its ELF header is cut short)";
        return false;
    }
    const auto header = recordAt<Header>(bytes, 0);
    if (header.e_ident[EI_VERSION] != EV_CURRENT || header.e_version != EV_CURRENT ||
        header.e_ehsize != sizeof(Header)) {
        error = "damaged (its ELF header is not of a version this machine knows)";
        return false;
    }
    if (header.e_machine != kElfMachine) {
        error = "built for another machine (ELF machine " + std::to_string(header.e_machine) + ")";
        return false;
    }
    if (header.e_type != ET_DYN) {
        error = "not a shared object";
        return false;
    }
    if (header.e_phnum == 0 || header.e_phentsize != sizeof(Segment) ||
        !inside(header.e_phoff, std::uint64_t(header.e_phnum) * sizeof(Segment), size)) {
        error = "damaged (its program headers lie outside the file)";
        return false;
    }
    for (unsigned i = 0; i < header.e_phnum; ++i) {
        const auto segment = recordAt<Segment>(bytes, header.e_phoff + i * sizeof(Segment));
        if (!inside(segment.p_offset, segment.p_filesz, size)) {
            error = "damaged (a segment runs past the end of the file)";
            return false;
        }
    }
    if (header.e_shoff == 0) return true;  // section headers are optional for loading
    // With more sections than the header's field holds, section 0 keeps their number.
    std::uint64_t sections = header.e_shnum;
    if (header.e_shentsize != sizeof(Section) || !inside(header.e_shoff, sizeof(Section), size)) {
        error = "damaged (its section headers lie outside the file)";
        return false;
    }
    if (sections == 0) sections = recordAt<Section>(bytes, header.e_shoff).sh_size;
    if (sections > size / sizeof(Section) || !inside(header.e_shoff, sections * sizeof(Section), size)) {
        error = "damaged (its section headers lie outside the file)";
        return false;
    }
    for (std::uint64_t i = 0; i < sections; ++i) {
        const auto section = recordAt<Section>(bytes, header.e_shoff + i * sizeof(Section));
        if (section.sh_type != SHT_NOBITS && section.sh_type != SHT_NULL &&
            !inside(section.sh_offset, section.sh_size, size)) {
            error = "damaged (a section runs past the end of the file)";
            return false;
        }
    }
    return true;
}

}  // namespace rt
