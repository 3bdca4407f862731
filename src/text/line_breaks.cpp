#include "text/line_breaks.h"

#include <map>
#include <memory>
#include <mutex>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/udata.h>
#include <unicode/unistr.h>

#include "runtime/file_read.h"
#include "runtime/module.h"
#include "runtime/trace.h"

namespace text {

namespace {

#if defined(LESSON_ICU_DATA_FILE)
// A build whose ICU carries no data library (Windows) hands ICU the small data file of the
// tree, beside this library, before ICU first reads any data: ICU would open a data file
// by its narrow name, which cannot hold every folder's name there. The bytes stay for the
// life of the program, as ICU asks.
void provideIcuData() {
    static std::once_flag provided;
    std::call_once(provided, [] {
        const auto file = rt::codeFolder(reinterpret_cast<const void*>(&provideIcuData)) / LESSON_ICU_DATA_FILE;
        std::string error;
        static const std::optional<std::string> bytes = rt::readFile(file, error);
        if (!bytes) return rt::trace("ICU's data " + file.string() + " is " + error);
        UErrorCode status = U_ZERO_ERROR;
        udata_setCommonData(bytes->data(), &status);
        if (U_FAILURE(status)) rt::trace("ICU's data " + file.string() + " is damaged (" + u_errorName(status) + ")");
    });
}
#else
void provideIcuData() {}
#endif

// One line iterator per locale and thread, made on first use: making one reads ICU's rule
// data, which takes far longer than breaking a paragraph.
icu::BreakIterator* lineIterator(const std::string& locale) {
    thread_local std::map<std::string, std::unique_ptr<icu::BreakIterator>> iterators;
    auto [it, added] = iterators.try_emplace(locale);
    if (added) {
        provideIcuData();
        UErrorCode status = U_ZERO_ERROR;
        it->second.reset(icu::BreakIterator::createLineInstance(icu::Locale(locale.c_str()), status));
        if (U_FAILURE(status)) {
            it->second.reset();
            rt::trace(std::string("Line breaking is not available: ") + u_errorName(status) +
                      "; lines end only where the text ends them");
        }
    }
    return it->second.get();
}

bool isCodePoint(char32_t c) { return c <= 0x10ffff && (c < 0xd800 || c > 0xdfff); }

}  // namespace

bool endsLine(char32_t c) {
    return c == U'\n' || c == U'\r' || c == 0x0b || c == 0x0c || c == 0x85 || c == 0x2028 || c == 0x2029;
}

std::vector<BreakAfter> lineBreakOpportunities(const std::u32string& paragraph, const std::string& locale) {
    std::vector<BreakAfter> out(paragraph.size(), BreakAfter::None);
    if (paragraph.empty()) return out;
    icu::BreakIterator* iterator = lineIterator(locale);
    if (!iterator) {
        // Of a carriage return and line feed pair only the line feed ends the line; otherwise the
        // pair would make two lines.
        for (std::size_t i = 0; i < paragraph.size(); ++i)
            if (endsLine(paragraph[i]) && !(paragraph[i] == U'\r' && i + 1 < paragraph.size() && paragraph[i + 1] == U'\n'))
                out[i] = BreakAfter::Must;
        return out;
    }

    // ICU works in UTF-16; `characterAt` takes each UTF-16 offset to the character there.
    icu::UnicodeString utf16;
    // For 'a', U+1F600, 'b' this holds 0, 1, 1, 2, 3: boundary 3 maps to character 2, so the break
    // is recorded after character 1. The extra last entry serves the boundary at the end of the
    // text.
    std::vector<int> characterAt;
    characterAt.reserve(paragraph.size() + 1);
    for (std::size_t i = 0; i < paragraph.size(); ++i) {
        const char32_t c = isCodePoint(paragraph[i]) ? paragraph[i] : U'\uFFFD';
        utf16.append(static_cast<UChar32>(c));
        characterAt.insert(characterAt.end(), c > 0xffff ? 2 : 1, static_cast<int>(i));
    }
    characterAt.push_back(static_cast<int>(paragraph.size()));

    // ICU refers to this string without copying it, so `utf16` must stay unchanged until the loop
    // ends.
    iterator->setText(utf16);
    // Starting past offset 0 keeps the index below from becoming -1.
    for (int32_t boundary = iterator->following(0); boundary != icu::BreakIterator::DONE; boundary = iterator->next()) {
        const int status = iterator->getRuleStatus();
        const bool hard = status >= UBRK_LINE_HARD && status < UBRK_LINE_HARD_LIMIT;
        out[static_cast<std::size_t>(characterAt[static_cast<std::size_t>(boundary)] - 1)] =
            hard ? BreakAfter::Must : BreakAfter::Allow;
    }
    return out;
}

}  // namespace text
