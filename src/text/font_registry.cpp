#include "text/font_registry.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "runtime/module.h"
#include "runtime/trace.h"
#include "text/font_map.h"

namespace text {

namespace {

struct Registry {
    std::filesystem::path programFolder;
    std::filesystem::path folder;  // of the fonts
    std::vector<FontMapEntry> entries;
    std::map<std::string, std::unique_ptr<FontFace>> faces;  // opened files, by file name
    std::map<FontName, FontSet> registered;
    std::set<std::string> reported;  // problems traced once
    std::set<std::string> unusable;  // files traced once, whichever fonts they serve
    std::vector<std::unique_ptr<FontFace>> retired;
    unsigned long revision = 0;

    void reportOnce(const std::string& line) {
        if (reported.insert(line).second) rt::trace(line);
    }
};

// The program folder is fixed for a run; if it moves (tests do that), the map is read
// again from the new folder and earlier registrations end. Faces already opened stay
// alive, since laid-out text may still point at them until it is laid out again.
Registry& registry() {
    static Registry* const shared = new Registry;  // lives to the end of the program
    Registry& r = *shared;
    if (r.revision > 0 && r.programFolder == rt::programFolder()) return r;
    for (auto& [name, face] : r.faces) r.retired.push_back(std::move(face));
    r.faces.clear();
    r.registered.clear();
    r.reported.clear();
    r.unusable.clear();
    r.programFolder = rt::programFolder();
    r.folder = r.programFolder / "assets" / "fonts";
    std::vector<std::string> problems;
    r.entries = readFontMap(r.folder / "font_map.txt", problems);
    for (const auto& problem : problems) r.reportOnce(problem);
    ++r.revision;
    return r;
}

const FontMapEntry* entryFor(Registry& r, const FontName& font) {
    for (const auto& entry : r.entries)
        if (entry.font == font) return &entry;
    r.reportOnce("Font " + font.describe() + " is not in the font map");
    return nullptr;
}

// The face of a file, opened on first use; a file that does not open is tried again on
// the next call, since it may turn up later. It is named on the trace once, although it
// may serve several fonts (as the main font of one and the fallback of another).
const FontFace* faceOf(Registry& r, const FontName& font, const std::string& file) {
    if (auto it = r.faces.find(file); it != r.faces.end()) return it->second.get();
    std::string error;
    auto face = FontFace::open(r.folder / file, error);
    if (!face) {
        if (r.unusable.insert(file).second) r.reportOnce("Font " + font.describe() + ": " + file + " is " + error);
        return nullptr;
    }
    return r.faces.emplace(file, std::move(face)).first->second.get();
}

}  // namespace

bool fontAvailable(const FontName& font) {
    Registry& r = registry();
    if (r.registered.contains(font)) return true;
    const FontMapEntry* entry = entryFor(r, font);
    return entry && faceOf(r, font, entry->file);
}

void registerFont(const FontName& font) {
    Registry& r = registry();
    if (r.registered.contains(font)) return;
    const FontMapEntry* entry = entryFor(r, font);
    if (!entry) return;
    const FontFace* primary = faceOf(r, font, entry->file);
    if (!primary) return;
    const FontFace* fallback = entry->fallbackFile.empty() ? nullptr : faceOf(r, font, entry->fallbackFile);
    r.registered.emplace(font, FontSet{primary, fallback});
    ++r.revision;
    rt::markDisplayChanged();
}

bool fontRegistered(const FontName& font) { return registry().registered.contains(font); }

unsigned long fontRegistrations() { return registry().revision; }

const FontSet* registeredFont(const FontName& font) {
    Registry& r = registry();
    const auto it = r.registered.find(font);
    return it == r.registered.end() ? nullptr : &it->second;
}

unsigned long fontRegistryRevision() { return registry().revision; }

}  // namespace text
