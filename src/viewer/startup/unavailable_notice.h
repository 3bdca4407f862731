// The notice that the viewer shows in its place when the layout library cannot be had:
// a plate with three centred lines. The words are drawn by the text engine when it is in
// the process; otherwise their artwork, which the build draws with the same engine from
// the same request, stands in for them.
#pragma once

#include <string_view>

#include "runtime/text_maker.h"

namespace viewer {

inline constexpr rt::Rect kNoticePlate{100, 180, 600, 240};
inline constexpr std::string_view kNoticePlateArt = "art/viewer_notice_plate.drawing";
inline constexpr std::string_view kNoticeTextArt = "art/viewer_unavailable_text.drawing";

inline rt::TextRequest unavailableNotice() {
    return {"Traditional Arabic",
            true,
            {{"تعذّر فتح عارض الكتاب", 32, 0x006600, 150, 0},
             {"ملف مكتبة النصوص مفقود أو غير سليم", 24, 0x990000, 150, 22},
             {"أعد تثبيت الدرس ثم افتح الكتاب مرة أخرى", 24, 0x990000, 150, 0}},
            {120, 226, 560, 148}};
}

}  // namespace viewer
