#include "lesson/quiz/choice_members.h"

#include "text/utf8.h"

namespace lesson::quiz {

// A stem's full stop, like the statements', is stored first, where a left-to-right line
// shows it: at the Arabic sentence's end. The figures are Arabic-Indic digits; a ratio is
// stored in the order it is read, one degree first, so that it shows as an Arabic book
// prints it, with the one at the right, under "درجة".
const std::array<ChoiceMember, 10> kChoiceMembers{{
    // The temperature falls by about one degree for every 150 m of height.
    {.symbol = "qc1_40",
     .stemBox = {592.9, 48.4},
     .stemSize = 29,
     .stem = {".تنخفض الحرارة بالارتفاع بنسبة                  (درجة : متر)"},
     .options = {"١ : ١٥٠", "١ : ١٥", "١ : ١٥٠٠"},
     .form = OptionForm::Ratio,
     .optionSize = 33,
     .optionWidths = {114, 102, 127},
     .optionHeight = 37,
     .answerWidth = 90,
     .stops = 22,
     .dotBox = {200, 31},
     .answerColour = 0x970000,
     .rows = {1, 0, 2}},
    // Mount Catherine, 2,629 m; Gebel Uweinat about 1,934 m, Gebel Elba about 1,435 m.
    {.symbol = "qc2_44",
     .stemBox = {466.15, 48.4},
     .stemSize = 29,
     .stem = {"\tأعلى قمم مصر قمة جبل"},
     .options = {"سانت كاترين", "علبة", "العوينات"},
     .form = OptionForm::Words,
     .optionSize = 28,
     .optionWidths = {115, 73, 81},
     .optionHeight = 46.9,
     .answerWidth = 115,
     .stops = 24,
     .dotBox = {200, 31},
     .feedbackColour = 0x990033,
     .rows = {2, 0, 1}},
    // All of the region's rain falls in winter.
    {.symbol = "qc3_45",
     .stemBox = {528, 48.4},
     .stemSize = 29,
     .stem = {"تسقط أمطار إقليم شبه البحر المتوسط في فصل"},
     .options = {"الشتاء", "الصيف", "الربيع"},
     .form = OptionForm::Words,
     .optionSize = 28,
     .optionWidths = {93, 79, 73},
     .optionHeight = 46.9,
     .answerWidth = 93,
     .stops = 16,
     .dotBox = {200, 31},
     .rows = {0, 2, 1}},
    // About 1 mm a year at Aswan, about 190 mm at Alexandria, more still toward Rafah.
    {.symbol = "qc4_46",
     .stemBox = {290.95, 48.4},
     .stemSize = 29,
     .stem = {"أقل المدن التالية مطراً مدينة"},
     .options = {"أسوان", "رفح", "الإسكندرية"},
     .form = OptionForm::Words,
     .optionSize = 28,
     .optionWidths = {93, 71, 129},
     .optionHeight = 46.9,
     .answerWidth = 93,
     .stops = 24,
     .dotBox = {200, 31},
     .rows = {1, 2, 0}},
    // A warmer climate needs more electricity for cooling.
    {.symbol = "qc5_48",
     .stemBox = {570.05, 46.9},
     .stemSize = 28,
     .stem = {"يزيد تغير المناخ استهلاك الكهرباء بسبب زيادة الحاجة إلى"},
     .options = {"التبريد", "التدفئة", "الإضاءة"},
     .form = OptionForm::Words,
     .optionSize = 28,
     .optionWidths = {71, 77, 77},
     .optionHeight = 46.9,
     .answerWidth = 71,
     .stops = 14,
     .dotBox = {115.9, 27.4},
     .rows = {2, 1, 0}},
    // Gebel Uweinat stands in the far south-west; Gebel Elba is the one in the south-east.
    {.symbol = "qc5_50",
     .stemBox = {580, 46.9},
     .stemSize = 28,
     .stem = {".يقع جبل العوينات في أقصى                       من مصر"},
     .options = {"الجنوب الغربي", "الشمال الشرقي", "الجنوب الشرقي"},
     .form = OptionForm::Words,
     .optionSize = 28,
     .optionWidths = {154, 139, 118},
     .optionHeight = 46.9,
     .answerWidth = 154,
     .stops = 24,
     .dotBox = {195.85, 27.4},
     .rows = {0, 1, 2}},
    // Dust and polluted air bring more respiratory illness.
    {.symbol = "qc5_51",
     .stemBox = {609, 85.35},
     .stemSize = 28,
     .stem = {"يتوقع مع تغير المناخ أن تزيد أمراض                   وأن تكثر", ".ضربات الشمس في أثناء موجات الحر الشديد"},
     .options = {"جهاز التنفس", "الأسنان", "العظام"},
     .form = OptionForm::Words,
     .optionSize = 28,
     .optionWidths = {120, 81.95, 59},
     .optionHeight = 46.9,
     .answerWidth = 120,
     .stops = 24,
     .dotBox = {195.85, 27.4},
     .rows = {2, 1, 0}},
    // Snow falls at times in winter on the peaks of southern Sinai.
    {.symbol = "qc5_52",
     .stemBox = {303, 46.9},
     .stemSize = 28,
     .stem = {"قد تسقط الثلوج على قمم جبال"},
     .options = {"سيناء", "البحر الأحمر", "الصحراء الغربية"},
     .form = OptionForm::Words,
     .optionSize = 28,
     .optionWidths = {70, 153, 164},
     .optionHeight = 46.9,
     .answerWidth = 56,
     .stops = 19,
     .dotBox = {155.9, 27.4},
     .rows = {1, 2, 0}},
    // About 28 degrees in July; 14 is January's mean.
    {.symbol = "qc6_47",
     .stemBox = {617.95, 88.25},
     .stemSize = 29,
     .stem = {"يبلغ متوسط درجة الحرارة في مدينة القاهرة خلال شهر يوليو", ".نحو           درجة مئوية"},
     .options = {"٢٨", "١٤", "٤٠"},
     .form = OptionForm::Number,
     .optionSize = 35,
     .optionWidths = {48.9, 50.9, 50.9},
     .optionHeight = 39,
     .answerWidth = 48.9,
     .stops = 11,
     .dotBox = {91.95, 27.4},
     .rows = {0, 1, 2}},
    // The semi-desert region holds Cairo and the middle and south of the Delta.
    {.symbol = "qc7_49",
     .stemBox = {652.45, 46},
     .stemSize = 28,
     .stem = {".يضم الإقليم                       مدينة القاهرة ووسط الدلتا وجنوبها"},
     .stemCentredInBox = true,
     .options = {"شبه الصحراوي", "الصحراوي", "الجبلي"},
     .form = OptionForm::Words,
     .optionSize = 28,
     .optionWidths = {168, 151, 117},
     .optionHeight = 46.9,
     .answerWidth = 154,
     .stops = 24,
     .dotBox = {195.85, 27.4},
     .rows = {2, 0, 1}},
}};

BlankRun blankRunOf(const ChoiceMember& member) {
    constexpr int kShortestBlank = 11;
    BlankRun best;
    int offset = 0;
    for (const std::string& line : member.stem) {
        const std::u32string chars = text::decodeUtf8(line);
        for (int i = 0; i < static_cast<int>(chars.size());) {
            int end = i;
            while (end < static_cast<int>(chars.size()) && chars[end] == U' ') ++end;
            if (end - i > best.length) best = {offset + i, end - i};
            i = end == i ? i + 1 : end;
        }
        offset += static_cast<int>(chars.size()) + 1;
    }
    return best.length >= kShortestBlank ? best : BlankRun{};
}

}  // namespace lesson::quiz
