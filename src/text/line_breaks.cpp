#include "text/line_breaks.h"

#include <mutex>

#include <linebreak.h>

namespace text {

std::vector<BreakAfter> lineBreakOpportunities(const std::u32string& paragraph, const std::string& locale) {
    static std::once_flag initialised;
    std::call_once(initialised, init_linebreak);
    std::vector<char> raw(paragraph.size());
    const std::string language = locale.substr(0, locale.find('_'));
    set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(paragraph.data()), paragraph.size(), language.c_str(),
                         raw.data());
    std::vector<BreakAfter> out(paragraph.size(), BreakAfter::None);
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == LINEBREAK_MUSTBREAK) out[i] = BreakAfter::Must;
        else if (raw[i] == LINEBREAK_ALLOWBREAK) out[i] = BreakAfter::Allow;
    }
    return out;
}

}  // namespace text
