// The check of a module before it is opened: a well-formed ELF shared object of this
// machine passes; a file cut short, of another machine or of another kind does not.
#include <gtest/gtest.h>

#include <elf.h>
#include <link.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "runtime/file_read.h"
#include "runtime/module.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// A failed read is reported with the reader's own error text and gives back an empty vector: a
// function that returns a value can use the EXPECT macros, but not the ASSERT ones, which return
// nothing.
Bytes moduleBytes() {
    std::string error;
    const auto content = rt::readFile(fs::path(DIST_DIR) / "book_u3_l2.so", error);
    EXPECT_TRUE(content) << error;
    return content ? Bytes(content->begin(), content->end()) : Bytes{};
}

// Callers name Field outright so that the width written is that of the header field. EM_S390 is a
// plain int; deduced, it would write four bytes and run on into the field after e_machine. The
// bytes from offset to offset + sizeof value must lie within the vector.
template <class Field>
void poke(Bytes& bytes, std::size_t offset, Field value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

TEST(ModuleCheck, AcceptsOnlyAWholeSharedObjectOfThisMachine) {
    using Header = ElfW(Ehdr);
    struct Case { const char* name; std::function<void(Bytes&)> change; const char* said; };
    // 32 bytes end inside the 64-byte header of a 64-bit ELF file. The program header offset lies
    // so near the top of its range that adding the table's size wraps round to a small number, so
    // a plain "offset + size fits" test would let it through. The section headers start inside the
    // file, with only 8 bytes left for them.
    const Case cases[] = {
        {"the module as built", [](Bytes&) {}, ""},
        {"cut to 4096 bytes", [](Bytes& b) { b.resize(4096); }, "damaged"},
        {"cut inside its header", [](Bytes& b) { b.resize(32); }, "damaged"},
        {"text", [](Bytes& b) { b.assign({'h', 'e', 'l', 'l', 'o'}); }, "not an ELF file"},
        {"another word size", [](Bytes& b) { b[EI_CLASS] = ELFCLASS32; }, "another machine"},
        {"another byte order", [](Bytes& b) { b[EI_DATA] = ELFDATA2MSB; }, "another machine"},
        {"another machine", [](Bytes& b) { poke<ElfW(Half)>(b, offsetof(Header, e_machine), EM_S390); }, "another machine"},
        {"an executable", [](Bytes& b) { poke<ElfW(Half)>(b, offsetof(Header, e_type), ET_EXEC); }, "not a shared object"},
        {"program headers far out", [](Bytes& b) { poke<ElfW(Off)>(b, offsetof(Header, e_phoff), ~ElfW(Off){0} - 8); }, "damaged"},
        {"section headers far out", [](Bytes& b) { poke<ElfW(Off)>(b, offsetof(Header, e_shoff), b.size() - 8); }, "damaged"},
        {"odd program header size", [](Bytes& b) { poke<ElfW(Half)>(b, offsetof(Header, e_phentsize), 8); }, "damaged"},
    };
    const Bytes original = moduleBytes();
    for (const Case& c : cases) {
        // A fresh copy for each case, so that one change does not carry over into the next.
        Bytes bytes = original;
        c.change(bytes);
        std::string error;
        const bool accepted = rt::checkSharedObject(bytes, error);
        // An empty text, whose first character is 0, marks the case that must be accepted.
        EXPECT_EQ(accepted, *c.said == 0) << c.name << ": " << error;
        if (*c.said) {
            EXPECT_NE(error.find(c.said), std::string::npos) << c.name << ": " << error;
        }
    }
}

TEST(ModuleCheck, AModuleFileThatFailsTheCheckIsNeverOpened) {
    const fs::path file = fs::temp_directory_path() / ("cut_module_" + std::to_string(::getpid()) + ".so");
    Bytes bytes = moduleBytes();
    bytes.resize(4096);
    // The stream is a temporary: it closes at the end of this statement, so the bytes are in the
    // file before openModule reads it.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 4096);
    std::string error;
    EXPECT_EQ(rt::openModule(file, error), nullptr);
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    // A directory exists but is no regular file. The exact comparison also shows that the text
    // left from openModule was replaced, not added to.
    EXPECT_FALSE(rt::checkSharedObjectFile(fs::temp_directory_path(), error));
    EXPECT_EQ(error, "not a regular file");
    fs::remove(file);
}

}  // namespace
