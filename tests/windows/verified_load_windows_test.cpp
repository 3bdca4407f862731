// The layout library on Windows: the local copy verified and loaded from the open file,
// the remote copy passed over, the system's SHA-256.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "preload/digest.h"
#include "preload/library_provider.h"
#include "preload/memory_library.h"

namespace fs = std::filesystem;

namespace {

std::string digestOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return preload::sha256Hex({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()});
}

TEST(Sha256, GivesTheStandardDigests) {
    const std::string abc = "abc";
    EXPECT_EQ(preload::sha256Hex({reinterpret_cast<const unsigned char*>(abc.data()), abc.size()}),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(preload::sha256Hex({}), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

// The process of this test holds no copy of the text engine until the test loads one.
TEST(VerifiedLoad, LoadsTheMatchingLocalCopyAndRefusesOthers) {
    const fs::path library = fs::path(DIST_DIR) / "libtext.dll";
    const std::string digest = digestOf(library);
    ASSERT_EQ(digest.size(), 64u);
    ASSERT_FALSE(preload::loadedLibraryFile("libtext.dll"));

    const preload::LibraryEntry wrong{"libtext.dll", std::string(64, '0'),
                                      {preload::LibraryLocation::local(library)}};
    auto provision = preload::provideLibrary(wrong);
    EXPECT_FALSE(provision.available);
    EXPECT_EQ(provision.account, library.string() + ": does not match the digest");
    EXPECT_FALSE(preload::loadedLibraryFile("libtext.dll")) << "a refused copy is not loaded";

    const preload::LibraryEntry entry{
        "libtext.dll", digest,
        {preload::LibraryLocation::remote("https://example.org/libtext.dll", "https://example.org/policy.xml"),
         preload::LibraryLocation::local(library)}};
    provision = preload::provideLibrary(entry);
    EXPECT_TRUE(provision.available) << provision.account;
    EXPECT_EQ(provision.account, "loaded from " + library.string());
    const auto loaded = preload::loadedLibraryFile("libtext.dll");
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(fs::equivalent(*loaded, library));

    // Loaded already: checked, not loaded again; a wrong digest now refuses the loaded one.
    EXPECT_TRUE(preload::provideLibrary(entry).available);
    EXPECT_FALSE(preload::provideLibrary(wrong).available);
}

TEST(VerifiedLoad, PassesOverTheRemoteCopyAndSaysWhy) {
    const preload::LibraryEntry remoteOnly{
        "libabsent.dll", std::string(64, 'a'),
        {preload::LibraryLocation::remote("https://example.org/libabsent.dll", "https://example.org/policy.xml")}};
    const auto provision = preload::provideLibrary(remoteOnly);
    EXPECT_FALSE(provision.available);
    EXPECT_EQ(provision.account,
              "https://example.org/libabsent.dll: not used on Windows, which loads a DLL from a file only");
}

}  // namespace
