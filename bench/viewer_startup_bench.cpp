// What each viewer's start-up costs in the lesson, where the text engine's library is
// already loaded: the loaded file read back and its SHA-256 digest checked.
#include <benchmark/benchmark.h>

#include "preload/library_provider.h"
#include "text/font_registry.h"
#include "viewer/startup/startup_wrapper.h"

namespace {

void LoadedLayoutLibraryCheck(benchmark::State& state) {
    // Keeps the text engine's library a dependency of this program, as it is of the lesson.
    benchmark::DoNotOptimize(text::fontRegistryRevision());
    const auto entry = viewer::shippedSettings(DIST_DIR).library;
    for (auto _ : state) {
        const preload::Provision provision = preload::provideLibrary(entry);
        if (!provision.available) state.SkipWithError(provision.account.c_str());
    }
}
BENCHMARK(LoadedLayoutLibraryCheck)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
