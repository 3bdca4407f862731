#include "lesson/content/lesson_summary.h"

#include "lesson/common/lesson_text.h"
#include "lesson/content/egypt_map.h"
#include "lesson/shell/faces.h"
#include "lesson/shell/section_layout.h"
#include "runtime/shape.h"
#include "text/block_builder.h"
#include "text/own_fonts.h"
#include "text/text_registry.h"

namespace lesson {

namespace {

// Sets the clip's length and the number of dots. The frame actions, the locator loop and the
// button and rule ranges are written out as numbers, so a new page means changing those too.
constexpr int kPages = 6;

// The roles of the summary's texts, each with its size and colour.
enum class Role { Heading, SubHeading, Sentence, EffectArea };

struct RoleFormat {
    double size;
    std::uint32_t colour;
};

// The switch covers all four roles. The empty format after it, size 0 and colour 0, serves only a
// value outside the enum.
RoleFormat formatOf(Role role) {
    switch (role) {
        case Role::Heading: return {30, 0x006600};
        case Role::SubHeading: return {30, 0x006699};
        case Role::Sentence: return {28, 0x990000};
        case Role::EffectArea: return {28, 0x660066};
    }
    return {};
}

// Each page reads down its right-hand side, where Arabic lines begin: headings and
// labels at the right edge, the sentences and lists under them set in a little.
constexpr double kRight = 936;
constexpr double kLabelInset = 20;
constexpr double kTextInset = 44;

// No left coordinate is stored, because `leftFor` derives it from the role and the box's width.
// The layout is Point unless a row ends with another, as `summary_location_4` does with Paragraph.
struct PageText {
    const char* name;
    Role role;
    const char* content;
    text::BoxSize box;
    double top;
    rt::FrameRange frames;
    text::LayoutType layout = text::LayoutType::Point;
};

// Boxes of one role share a right edge whatever their width: 936 for headings, 916 for labels, 892
// for sentences. The first heading, 280.05 wide, starts at 936 - 280.05 = 655.95, and a sentence
// 443.05 wide starts at 892 - 443.05 = 448.95.
double leftFor(const PageText& t) {
    switch (t.role) {
        case Role::Heading: return kRight - t.box.width;
        case Role::SubHeading:
        case Role::EffectArea: return kRight - kLabelInset - t.box.width;
        case Role::Sentence: return kRight - kTextInset - t.box.width;
    }
    return 0;
}

// Both ends of a range are included, so one page has the same first and last frame.
constexpr rt::FrameRange page(int n) { return {n, n}; }

constexpr rt::Point kLocatorAt{14, 40};
// The small map spans x from 14 to 264. The widest location line, 627.5, starts at 892 - 627.5 =
// 264.5, so a wider map or a longer line would make the two meet.
constexpr double kLocatorWidth = 250;
constexpr rt::FrameRange kRegionPages{1, 4};
// A heading box 49.95 high ends at 55.95, just above the rule placed at 56. Page 6 has neither
// heading nor rule, so its texts start at 0.
constexpr double kHeadingTop = 6;
constexpr double kLocationLabelTop = 72;
constexpr double kLocationTop = 130;
constexpr double kClimateLabelTop = 190;
constexpr double kClimateTop = 246;

// The 27 texts in page order. The two sub-headings are one block each for pages 1 to 4.
// Every colon that ends a heading or a label and every full stop that ends a sentence is
// stored first, and every list's brackets are stored the other way round from how they
// read: in the left-to-right paragraph the first character shows at the left end, where
// the Arabic ends, and the last at the right end, where it begins.
const PageText kTexts[] = {
    {"summary_heading_1", Role::Heading, ":أولاً : إقليم شبة البحر المتوسط ", {280.05, 49.95}, kHeadingTop, page(1)},
    {"summary_location_label", Role::SubHeading, ": الموقع", {75, 49.95}, kLocationLabelTop, kRegionPages},
    {"summary_location_1", Role::Sentence, ".شريط ضيق على الساحل من السلوم إلى رفح", {443.05, 46.9}, kLocationTop,
     page(1)},
    {"summary_climate_label", Role::SubHeading, ": الخصائص المناخية", {175, 49.95}, kClimateLabelTop, kRegionPages},
    {"summary_climate_1", Role::Sentence, ".أغزر الأقاليم مطراً وأقلها مدى حرارياً", {381.85, 46.9}, kClimateTop,
     page(1)},

    {"summary_heading_2", Role::Heading, ":ثانياً : الإقليم شبة الصحراوي ", {260.05, 49.95}, kHeadingTop, page(2)},
    {"summary_location_2", Role::Sentence, ".يلي الإقليم الأول جنوباً ويشمل وسط الدلتا وجنوبها والقاهرة والفيوم",
     {627.05, 46.9}, kLocationTop, page(2)},
    {"summary_climate_2", Role::Sentence, ".شتاؤه معتدل نحو ١٤°م، وصيفه حار نحو ٢٨°م، ومطره قليل", {632.45, 46.9},
     kClimateTop, page(2)},

    {"summary_heading_3", Role::Heading, ":ثالثاً : الإقليم الصحراوي ", {224.05, 49.95}, kHeadingTop, page(3)},
    {"summary_location_3", Role::Sentence, ".أكبر الأقاليم مساحة، يضم الصحراء الغربية ومعظم الشرقية والصعيد",
     {627.5, 46.9}, kLocationTop, page(3)},
    {"summary_climate_3", Role::Sentence,
     ".نهاره حار جداً صيفاً يتجاوز ٤٠°م في أسوان، وليله أقل حرارة\n"
     ".ونهاره دافئ وليله بارد شتاءً، فمداه الحراري اليومي والسنوي كبير",
     {593.85, 85.35}, kClimateTop, page(3)},

    {"summary_heading_4", Role::Heading, ":رابعاً : إقليم المرتفعات ", {211.05, 49.95}, kHeadingTop, page(4)},
    {"summary_location_4", Role::Sentence, ".جبال البحر الأحمر وجنوب سيناء", {331, 46.9}, kLocationTop, page(4),
     text::LayoutType::Paragraph},
    {"summary_climate_4", Role::Sentence, ".تنخفض الحرارة ١°م كلما ارتفعنا ١٥٠ متراً", {442, 46.9}, kClimateTop,
     page(4)},

    {"summary_heading_5", Role::Heading, ": التغيرات المناخية وأثرها على مصر ", {320.05, 49.95}, kHeadingTop, page(5)},
    {"summary_effects_lead", Role::Sentence, ":من الآثار المتوقعة للتغيرات المناخية", {370.05, 46.9}, 70, page(5)},
    {"summary_water_label", Role::EffectArea, ": على المياه المالحة والعذبة ", {234.05, 46.9}, 130, page(5)},
    {"summary_water_list", Role::Sentence, "(غرق أجزاء من الدلتا - تملح المياه الجوفية - نقص مياه النيل)",
     {586, 46.9}, 174, page(5)},
    {"summary_energy_label", Role::EffectArea, ": على مصادر الطاقة", {159, 46.9}, 234, page(5)},
    {"summary_energy_list", Role::Sentence, "(زيادة التبريد - قلة طاقة السد - تهديد محطات التوليد)", {497, 46.9}, 278,
     page(5)},

    {"summary_health_label", Role::EffectArea, ": على صحة الإنسان ", {175, 46.9}, 0, page(6)},
    {"summary_health_list", Role::Sentence, "(ضربات الشمس - الأمراض التي تنقلها الحشرات - أمراض التنفس)",
     {669, 46.9}, 44, page(6)},
    {"summary_tourism_label", Role::EffectArea, ": على السياحة", {116, 46.9}, 104, page(6)},
    {"summary_tourism_list", Role::Sentence, "ابيضاض الشعاب المرجانية في البحر الأحمر - تآكل الشواطئ - تلف)",
     {636.05, 46.9}, 148, page(6)},
    {"summary_tourism_list_end", Role::Sentence, ".(الآثار", {115, 46.9}, 192, page(6)},
    {"summary_agriculture_label", Role::EffectArea, ": على الزراعة ", {124, 46.9}, 252, page(6)},
    {"summary_agriculture_list", Role::Sentence, ".(نقص إنتاج المحاصيل - زيادة حاجتها إلى المياه - انتشار الآفات)",
     {669, 46.9}, 296, page(6)},
};

std::shared_ptr<rt::Shape> artwork(const std::string& file, rt::Rect box) {
    return std::make_shared<rt::Shape>("art/" + file, box);
}

}  // namespace

// The texts must be declared before `finishDeclarations`, which closes the set.
LessonSummary::LessonSummary() : rt::Clip("LessonSummary", kPages) {
    addFrameAction(1, [this] { frame1(); });
    addFrameAction(2, [this] { frame2(); });
    addFrameAction(3, [this] { frame3(); });
    addFrameAction(4, [this] { frame4(); });
    addFrameAction(5, [this] { frame5(); });
    addFrameAction(6, [this] { frame6(); });
    text::registerOwnFontsWhenAvailable(*this, {kTraditionalBold});
    placeInstances();
    declareTexts();
    text::finishDeclarations(*this, text::BlockKind::Static);
}

void LessonSummary::placeInstances() {
    // Each region page shows where its region lies, on a small map at the page's left.
    const char* const locators[] = {"map_locator_semi_mediterranean.drawing", "map_locator_semi_desert.drawing",
                                    "map_locator_desert.drawing", "map_locator_highlands.drawing"};
    const rt::Rect box{0, 0, kLocatorWidth, kLocatorWidth * egypt::mapHeight() / egypt::mapWidth()};
    for (int n = 1; n <= 4; ++n) {
        const std::string file = locators[n - 1];
        place(page(n), [file, box] { return artwork(file, box); }).at({kLocatorAt.x, kLocatorAt.y});
    }

    // A rule under the heading of pages 1 to 5, and a row of dots that marks the page.
    place({1, 5}, [] { return artwork("summary_rule.drawing", {0, 0, 640, 10}); }).at({kRight - 640, 56});
    // The dots run right to left, page 1 first, midway between the two buttons.
    constexpr double kDotPitch = 22;
    constexpr double kDotSize = 12;
    constexpr double kButtonWidth = 128;
    constexpr double kMiddle = (layout::kNextButtonAt.x + kButtonWidth + layout::kPreviousButtonAt.x) / 2;
    constexpr double kFirstDot = kMiddle + (kPages - 1) * kDotPitch / 2 - kDotSize / 2;
    for (int dot = 1; dot <= kPages; ++dot) {
        const rt::Transform at{kFirstDot - (dot - 1) * kDotPitch, layout::kNextButtonAt.y + 20};
        const auto make = [](const char* file) { return [file] { return artwork(file, {0, 0, kDotSize, kDotSize}); }; };
        place(page(dot), make("summary_dot_current.drawing")).at(at);
        if (dot > 1) place({1, dot - 1}, make("summary_dot.drawing")).at(at);
        if (dot < kPages) place({dot + 1, kPages}, make("summary_dot.drawing")).at(at);
    }
    place(button_22, "button_22", {1, 5}, [] { return makeButton(Face::flatgreyplay_17); })
        .at({layout::kNextButtonAt.x, layout::kNextButtonAt.y});
    place(button_23, "button_23", {2, 6}, [] { return makeButton(Face::flatgreyback_16); })
        .at({layout::kPreviousButtonAt.x, layout::kPreviousButtonAt.y});
}

void LessonSummary::declareTexts() {
    for (const PageText& t : kTexts) {
        const RoleFormat format = formatOf(t.role);
        text::BlockBuilder(t.name, {leftFor(t), t.top, t.box.width, t.box.height})
            .layoutType(t.layout)
            .text({.align = text::Align::End}, textStyle(kTraditionalBold, format.size, format.colour), t.content)
            .declareIn(*this, t.frames, true);
    }
}

void LessonSummary::frame1() {
    stop();
    button_22->onClick(this, &LessonSummary::nextPage);
}

// Going back to page 1 leaves the range of `button_23`, so this binding also serves the instance
// shown when page 2 comes round again.
void LessonSummary::frame2() {
    stop();
    button_23->onClick(this, &LessonSummary::previousPage);
}

// Binds nothing, so the clip must come here from a neighbouring page with both buttons already
// bound.
void LessonSummary::frame3() { stop(); }
void LessonSummary::frame4() { stop(); }

void LessonSummary::frame5() {
    stop();
    button_22->onClick(this, &LessonSummary::nextPage);
}

void LessonSummary::frame6() { stop(); }

// Neither handler checks for the first or last page; the frame ranges of the buttons keep next off
// page 6 and previous off page 1.
void LessonSummary::nextPage() { nextFrame(); }
void LessonSummary::previousPage() { prevFrame(); }

}  // namespace lesson
