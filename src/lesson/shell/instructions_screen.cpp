#include "lesson/shell/instructions_screen.h"

#include <array>
#include <string>

#include "lesson/common/lesson_text.h"
#include "lesson/shell/intro_band.h"
#include "lesson/shell/section_layout.h"
#include "runtime/shape.h"
#include "text/block_builder.h"
#include "text/own_fonts.h"
#include "text/text_registry.h"

namespace lesson {

namespace {

constexpr std::uint32_t kGreen = 0x006600;
constexpr std::uint32_t kDarkRed = 0x990000;
constexpr std::uint32_t kPurple = 0x663399;
constexpr std::uint32_t kDarkBlue = 0x000099;
constexpr double kIndent = 10;
constexpr rt::FrameRange kLastFrame{kIntroFrames, kIntroFrames};

// The four instructions, one line each. Each begins with its full stop, which a
// left-to-right paragraph shows at the left-hand end, where the Arabic sentence ends.
constexpr std::array<const char*, 4> kInstructions{
    ".أُعِدّ هذا البرنامج ليعمل في أكثر من بيئة تشغيل وعلى أكثر من جهاز",
    ".يمكنك عرض صفحات الكتاب المدرسي وتصفحها، مع التكبير والتصغير",
    ".يضم الدرس ملخصاً وأسئلة من نوعين: الصواب والخطأ، والاختيار من متعدد",
    ".يعمل البرنامج على نظامي التشغيل ويندوز وأندرويد، وعلى الجهاز اللوحي والهاتف والحاسوب المحمول",
};

// Stage coordinates of the layout, turned into the clip's own by `local`.
constexpr double kRightEdge = 956;           // where the heading and the instructions end
constexpr double kHeadingTop = 164;
constexpr double kFirstInstructionTop = 228;
constexpr double kInstructionPitch = 46;
constexpr rt::Rect kContactPlate{252, 420, 520, 196};

rt::Rect local(rt::Rect stage) {
    return {stage.x - layout::kIntroBand.x, stage.y - layout::kIntroBand.y, stage.w, stage.h};
}

std::shared_ptr<rt::Shape> art(const char* file, rt::Rect box) {
    return std::make_shared<rt::Shape>(std::string("art/") + file, box);
}

// A ground that fades in where it stands between `from` and `to` and stays.
void fadeIn(rt::Clip& clip, const char* file, rt::Rect stageBox, int from, int to) {
    const rt::Rect at = local(stageBox);
    clip.place({1, kIntroFrames}, [file, at] { return art(file, {0, 0, at.w, at.h}); })
        .key(1, {at.x, at.y, 1, 1, 0, 0})
        .key(from, {at.x, at.y, 1, 1, 0, 0})
        .key(to, {at.x, at.y});
}

// The screen's texts are set in Simplified Arabic bold, drawn with high-quality
// anti-aliasing; `indent` indents their first line.
text::BlockBuilder screenText(const char* name, const char* content, double size, std::uint32_t colour, text::Align align,
                        rt::Rect stageBox, double indent = kIndent) {
    text::BlockBuilder block(name, local(stageBox));
    block.container({.antiAlias = text::AntiAlias::High})
        .text({.align = align, .firstLineIndent = indent}, textStyle(kSimplifiedBold, size, colour), content);
    return block;
}

}  // namespace

InstructionsScreen::InstructionsScreen() : rt::Clip("help_56", kIntroFrames) {
    addFrameAction(kIntroFrames, [this] { stopOnLastFrame(); });
    placeIntroBand(*this);

    // The grounds of the texts come in after the band's wheels have started, from the
    // heading down to the contact plate.
    fadeIn(*this, "help_heading_rule.drawing", {kRightEdge - 220, kHeadingTop + 50, 220, 10}, 14, 24);
    for (std::size_t i = 0; i < kInstructions.size(); ++i) {
        const double middle = kFirstInstructionTop + i * kInstructionPitch + oneLineHeight(22) / 2;
        fadeIn(*this, "help_bullet.drawing", {kRightEdge + 4, middle - 6, 12, 12}, 18 + 3 * int(i), 24 + 3 * int(i));
    }
    fadeIn(*this, "help_contact_plate.drawing", kContactPlate, 26, 38);

    text::registerOwnFontsWhenAvailable(*this, {kSimplifiedBold, kTraditionalBold});
    declareIntroCaptions(*this, 20);

    screenText("heading", "تعليمــات", 32, kGreen, text::Align::End, {kRightEdge - 300, kHeadingTop, 300, oneLineHeight(32)})
        .declareIn(*this, kLastFrame, true);
    for (std::size_t i = 0; i < kInstructions.size(); ++i) {
        const std::string name = "instruction_" + std::to_string(i + 1);
        screenText(name.c_str(), kInstructions[i], 22, kDarkRed, text::Align::End,
             {56, kFirstInstructionTop + i * kInstructionPitch, kRightEdge - 56, oneLineHeight(22)})
            .declareIn(*this, kLastFrame, true);
    }

    const rt::Rect plate = kContactPlate;
    screenText("contact_heading", ":للتواصل مع الناشر", 26, kGreen, text::Align::Centre,
         {plate.x, plate.y + 18, plate.w, oneLineHeight(26)})
        .declareIn(*this, kLastFrame, true);
    screenText("contact_publisher", "دار المعرفة التعليمية", 22, kPurple, text::Align::Centre,
         {plate.x, plate.y + 68, plate.w, oneLineHeight(22)})
        .declareIn(*this, kLastFrame, true);
    // The two addresses on one line, the lone comma between them, centred on the plate.
    text::BlockBuilder web = screenText("contact_web", "www.example.org", 20, kDarkBlue, text::Align::Start, {});
    text::BlockBuilder mail = screenText("contact_mail", "info@example.org", 20, kDarkBlue, text::Align::Start, {});
    text::BlockBuilder comma = screenText("contact_comma", ",", 40, kPurple, text::Align::Start, {}, 0);
    constexpr double kInsets = 4;
    const double webWidth = web.firstLine().width() + kIndent + kInsets;
    const double mailWidth = mail.firstLine().width() + kIndent + kInsets;
    const double commaWidth = comma.firstLine().width() + kInsets;
    const double addressesTop = local(plate).y + 124;
    const double webLeft = local(plate).x + (plate.w - (webWidth + commaWidth + mailWidth)) / 2;
    web.resize(webWidth, oneLineHeight(20)).moveTo(webLeft, addressesTop);
    // The comma's baseline on the addresses' baseline.
    comma.resize(commaWidth, oneLineHeight(40)).moveTo(webLeft + webWidth, addressesTop - 23);
    mail.resize(mailWidth, oneLineHeight(20)).moveTo(webLeft + webWidth + commaWidth, addressesTop);
    web.declareIn(*this, kLastFrame, true);
    comma.declareIn(*this, kLastFrame, true);
    mail.declareIn(*this, kLastFrame, true);
    text::finishDeclarations(*this, text::BlockKind::Static);
}

void InstructionsScreen::stopOnLastFrame() { stop(); }

}  // namespace lesson
