// Renders the feedback sounds from their recipe into 16-bit mono WAV files.
// usage: make_sounds RECIPE OUTPUT_FOLDER
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;

// One line of the recipe after its name: times in seconds, pitch gliding from `fromHz` to `toHz`,
// `level` as a factor on the wave.
struct Tone {
    std::string wave;
    double start, length, fromHz, toHz, level;
};

// One tone into `out`. A bell rings with a quick attack and an exponential fade and a soft
// second partial; a buzz is a band-limited square-like wave with soft edges.
void render(const Tone& t, std::vector<double>& out) {
    const auto first = static_cast<std::size_t>(t.start * kRate);
    const auto count = static_cast<std::size_t>(t.length * kRate);
    // The buffer only grows, with silence, so a sound's tones may come in any order, overlap or
    // leave gaps.
    if (out.size() < first + count) out.resize(first + count, 0.0);
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double at = double(i) / kRate;
        const double progress = double(i) / double(count);
        const double hz = t.fromHz + (t.toHz - t.fromHz) * progress;
        // Phase is summed sample by sample because the pitch moves; taking the sine of pitch times
        // elapsed time would bend a glide away from its end pitch.
        phase += 2 * std::numbers::pi * hz / kRate;
        // A 4 ms rise and a 20 ms fall keep the ends from clicking: 2 ms in, the factor is 0.5.
        const double attack = std::min(1.0, at / 0.004);
        const double release = std::min(1.0, (t.length - at) / 0.02);
        double sample;
        if (t.wave == "bell") {
            // The decay leaves about half the strength after 0.1 s and 3% after 0.5 s.
            sample = (std::sin(phase) + 0.25 * std::sin(2 * phase) + 0.08 * std::sin(3 * phase)) *
                     std::exp(-at * 7.0);
        } else {
            sample = 0;
            // Odd harmonics 1 to 9 at strength 1/k begin a square wave's series; the ninth stays
            // under half the sample rate for pitches below 2450 Hz.
            for (int k = 1; k <= 9; k += 2) sample += std::sin(k * phase) / k;
            sample *= 0.9;
        }
        // Tones add up, so the sum may pass 1; writeWav clamps it.
        out[first + i] += t.level * attack * release * sample;
    }
}

// WAV numbers are little-endian; writing byte by byte keeps that on any host: 0x1234 goes out as
// 34, 12.
void put16(std::ofstream& f, std::uint16_t v) { f.put(char(v & 0xff)).put(char(v >> 8)); }
void put32(std::ofstream& f, std::uint32_t v) { put16(f, v & 0xffff); put16(f, v >> 16); }

bool writeWav(const std::filesystem::path& file, const std::vector<double>& samples) {
    std::ofstream f(file, std::ios::binary);
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    // The size counts what follows this field: 4 for "WAVE", 24 for the format chunk, 8 for the
    // data chunk's head, then the samples.
    put32(f, 36 + bytes);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    // Format 1 is plain PCM, and the next 1 is the channel count.
    put16(f, 1);
    put16(f, 1);
    put32(f, kRate);
    put32(f, kRate * 2);
    put16(f, 2);
    put16(f, 16);
    f.write("data", 4);
    put32(f, bytes);
    // Clamping comes before scaling, so 1.5 becomes 32767 instead of wrapping round to a negative
    // sample.
    for (const double s : samples)
        put16(f, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767))));
    return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s RECIPE OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    std::ifstream recipe(argv[1]);
    if (!recipe) {
        std::fprintf(stderr, "cannot read the sound recipe %s\n", argv[1]);
        return 1;
    }
    // Lines that share a name mix into one file. The whole recipe is read before the first file is
    // written, so a bad line leaves the output folder untouched.
    std::map<std::string, std::vector<double>> sounds;
    int lineNumber = 0;
    for (std::string line; std::getline(recipe, line);) {
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        std::string name;
        Tone t;
        if (!(in >> name >> t.wave >> t.start >> t.length >> t.fromHz >> t.toHz >> t.level) ||
            (t.wave != "bell" && t.wave != "buzz") || t.start < 0 || t.length <= 0) {
            std::fprintf(stderr, "%s:%d: not a tone: %s\n", argv[1], lineNumber, line.c_str());
            return 1;
        }
        render(t, sounds[name]);
    }
    std::filesystem::create_directories(argv[2]);
    for (const auto& [name, samples] : sounds) {
        const auto file = std::filesystem::path(argv[2]) / (name + ".wav");
        if (!writeWav(file, samples)) {
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
