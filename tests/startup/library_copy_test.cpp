// Finding a copy of the layout library that matches its digest: the remote location first,
// then the local copy, and nothing that fails the digest.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "loopback_server.h"
#include "preload/digest.h"
#include "preload/library_copy.h"
#include "preload/library_provider.h"
#include "preload/memory_library.h"
#include "runtime/background.h"
#include "startup_fixture.h"
#include "viewer/startup/remote_location.h"
#include "viewer/startup/startup_wrapper.h"

namespace {

using namespace startup_test;
using preload::LibraryLocation;

// Hashes the string's bytes where they lie, including any zero bytes, since the length is passed
// with the pointer.
std::string digestOf(const std::string& bytes) {
    return preload::sha256Hex({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()});
}

TEST(LibraryDigest, TheBuildWritesTheLinkedLibrarysDigestIntoTheShippedSettings) {
    const auto settings = viewer::shippedSettings(DIST_DIR);
    EXPECT_EQ(settings.library.fileName, "libtext.so");
    EXPECT_EQ(settings.library.digest, digestOf(rightCopy()));
    // The remote location that the process's setting gives, then the file beside the viewer.
    const auto& remote = viewer::remoteLocation();
    ASSERT_EQ(settings.library.locations.size(), remote ? 2u : 1u);
    if (remote) {
        EXPECT_EQ(settings.library.locations[0].address, remote->address);
    }
    const LibraryLocation& local = settings.library.locations.back();
    EXPECT_EQ(local.kind, LibraryLocation::Kind::Local);
    EXPECT_EQ(local.address, distFile("libtext.so").string());
    EXPECT_EQ(settings.screen.name, "ViewerScreen");
}

TEST(RemoteLocation, TheSettingNamesAnotherServerOrTurnsTheRemoteCopyOff) {
    struct Case {
        const char* setting;
        std::string address;  // empty: no remote location
        std::string policyFile;
    };
    const std::string platform = "https://example.org/lesson-platform/";
    const Case cases[] = {
        {nullptr, platform + "libtext.so", platform + "cross-domain-policy.xml"},
        {"", platform + "libtext.so", platform + "cross-domain-policy.xml"},
        {"off", "", ""},
        {"https://school.example/lesson/libtext.so", "https://school.example/lesson/libtext.so",
         "https://school.example/lesson/cross-domain-policy.xml"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080", "http://127.0.0.1:8080/cross-domain-policy.xml"},
        // Anything but an http or https address fetches nothing, rather than guess.
        {"school.example/libtext.so", "", ""},
        {"file:///usr/lib/libtext.so", "", ""},
        {"OFF", "", ""},
    };
    for (const Case& c : cases) {
        const auto location = viewer::remoteLocationFor(c.setting);
        const std::string setting = c.setting ? c.setting : "(unset)";
        ASSERT_EQ(location.has_value(), !c.address.empty()) << setting;
        if (!location) continue;
        EXPECT_EQ(location->kind, LibraryLocation::Kind::Remote) << setting;
        EXPECT_EQ(location->address, c.address) << setting;
        EXPECT_EQ(location->policyFile, c.policyFile) << setting;
    }
}

TEST(LibraryDigest, ExpectedValuesMatchInEitherCaseAndMalformedOnesMatchNothing) {
    const std::string bytes = "abc";
    const std::string hex = digestOf(bytes);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    std::string upper = hex;
    // toupper is undefined for negative values other than EOF, and a plain char may be negative,
    // hence the inner cast.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // A fixed value pins down both the algorithm and the lower-case output. The other checks only
    // compare the digest code with itself.
    EXPECT_EQ(hex, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_TRUE(preload::matchesDigest({data, 3}, upper));
    EXPECT_FALSE(preload::matchesDigest({data, 3}, hex.substr(1)));
    EXPECT_FALSE(preload::matchesDigest({data, 3}, ""));
    // Still 64 characters long, so its length alone cannot rule it out; only the first one is not
    // a hex digit.
    EXPECT_FALSE(preload::matchesDigest({data, 3}, "g" + hex.substr(1)));
}

// A process that ends while a viewer's start-up is still checking a digest in the
// background, as a test process may: libcrypto's state must outlast the process's exit
// handlers, which run while the digest goes on.
TEST(LibraryDigest, ADigestStillRunningWhenTheProcessEndsDoesNotCrashIt) {
    // The exit happens in a child process, so that a crash there becomes a status the parent can
    // read and does not end the test run.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The first digest runs after the background work has begun, as a start-up's does.
        rt::runInBackground([] {
            digestOf("first");
            return rt::Completion();
        });
        // The first digest has to be over before the long jobs start, so that libcrypto is first
        // used at a known point: after the background work began and before the exit.
        rt::waitForBackgroundWork();
        for (int i = 0; i < 4; ++i)
            rt::runInBackground([] {
                // Each job hashes 1 MiB 200 times, about 800 MiB over the four jobs, which keeps
                // them busy while the process exits.
                const std::string copy(1 << 20, 'x');
                for (int k = 0; k < 200; ++k) digestOf(copy);
                return rt::Completion();
            });
        // std::exit runs the exit handlers and static destructors, which _exit would skip, and
        // those are what the running digests must survive. It also keeps the child from returning
        // into the test runner.
        std::exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal has not exited normally, so WIFEXITED is false for a crash.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

TEST(LibraryCopy, TheFirstLocationWithAMatchingCopyGivesIt) {
    const std::string right = rightCopy();
    // Both "/error" and "/moved" lead to the right bytes, so a finder that ignored the status or
    // followed the redirect would accept the remote copy and fail the expected origin.
    LoopbackServer server({
        {"/right", {200, {}, right}},
        {"/wrong", {200, {}, wrongCopy()}},
        {"/moved", {302, "/right", ""}},
        {"/endless", {200, {}, {}, true}},
        {"/error", {500, {}, right}},
    });
    ScratchFolder folder;
    const auto good = folder.write("good.so", right);
    const auto tampered = folder.write("tampered.so", tamperedCopy());
    const auto fifo = folder.path / "fifo.so";
    // Opening a FIFO for reading normally blocks until a writer comes, and none does here. A
    // finder that did so would hang instead of reporting it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string missing = (folder.path / "missing.so").string();

    struct Case {
        const char* what;
        std::string remote;
        std::string local;
        std::string from;       // empty: no copy
        std::string account;    // a part of the account of the locations tried in vain
    };
    const std::string refused = LoopbackServer::closedPortUrl();
    const Case cases[] = {
        {"a right remote copy", server.url("/right"), tampered, server.url("/right"), ""},
        {"a wrong remote copy", server.url("/wrong"), good, good, "does not match the digest"},
        {"nothing remote", server.url("/none"), good, good, "404"},
        {"no server", refused, good, good, refused + ": "},
        {"an error status with a body", server.url("/error"), good, good, "500"},
        {"a redirect to the same server", server.url("/moved"), good, good, server.url("/moved") + ": "},
        {"a body that never ends", server.url("/endless"), good, good, "longer than any copy"},
        {"a tampered local copy", server.url("/none"), tampered, "", tampered.string() + ": does not match the digest"},
        {"both bad", server.url("/wrong"), tampered, "", server.url("/wrong") + ": does not match the digest; "},
        {"a missing local copy", server.url("/none"), missing, "", missing + ": missing"},
        {"a FIFO as the local copy", server.url("/none"), fifo, "", "not a regular file"},
        {"a folder as the local copy", server.url("/none"), folder.path, "", "not a regular file"},
    };
    // The account is checked even when a copy is found. With a wrong remote copy and a good local
    // one, it names the remote failure while the result comes from the local file.
    for (const Case& c : cases) {
        const preload::LibraryEntry entry{"libtext.so", digestOf(right),
                                          {LibraryLocation::remote(c.remote, c.remote + ".policy"),
                                           LibraryLocation::local(c.local)}};
        std::string account;
        const auto copy = preload::findMatchingCopy(entry, account);
        EXPECT_EQ(copy ? copy->from : "", c.from) << c.what << ": " << account;
        if (copy) {
            // Compared inside EXPECT_TRUE so that a failure does not print the bytes of two whole
            // libraries.
            EXPECT_TRUE(copy->bytes == std::vector<unsigned char>(right.begin(), right.end())) << c.what;
        }
        // An empty expected part is found at position 0 of any account, so the first case puts no
        // demand on it.
        EXPECT_NE(account.find(c.account), std::string::npos) << c.what << ": " << account;
    }
    EXPECT_FALSE(preload::loadedLibraryFile("libtext.so")) << "finding a copy loads nothing";
}

TEST(LibraryCopy, ACopyThatMatchesItsDigestButIsNoSharedObjectIsNotLoaded) {
    ScratchFolder folder;
    const std::string junk = "not a library";
    const auto file = folder.write("libjunk.so", junk);
    // The digest is taken from the junk itself, so the digest check passes and the refusal has to
    // come from the loading step.
    const auto provision = preload::provideLibrary({"libjunk.so", digestOf(junk), {LibraryLocation::local(file)}});
    EXPECT_FALSE(provision.available);
    EXPECT_NE(provision.account.find("not an ELF file"), std::string::npos) << provision.account;
    EXPECT_FALSE(preload::loadedLibraryFile("libjunk.so"));
}

}  // namespace
