#include "lesson/quiz/statements.h"

namespace lesson::quiz {

// Half of the statements are true and half false. A false one is false in one clear point:
// a comparison turned round, an effect reversed.
const std::array<Statement, 10> kStatements{{
    {"q1_24", {594.95, 48.4}, {"\t.يمتد إقليم شبه البحر المتوسط من السلوم غرباً إلى رفح"}, true, true},
    {"q2_28", {425, 48.4}, {"\t.الإقليم الصحراوي أوسع أقاليم مصر"}, true, true},
    // The desert's daily and yearly ranges of temperature are large.
    {"q3_30", {656.95, 48.4}, {"\t.يتميز الإقليم الصحراوي بصغر المدى الحراري اليومي والسنوي"}, false, false},
    // The High Dam's hydropower falls when the Nile's flow falls.
    {"q4_32", {596.95, 48.4}, {"\t.يزداد إنتاج السد العالي من الكهرباء إذا قل تصريف النيل"}, false, false},
    {"q5_33", {594.95, 48.4}, {"\t.يهدد ارتفاع مستوى البحر سواحل شمال الدلتا المنخفضة"}, true, false},
    // Cairo has about 25 mm of rain a year, Alexandria about 190 mm.
    {"q6_34", {590, 48.4}, {"\t.أمطار القاهرة السنوية أغزر من أمطار الإسكندرية"}, false, false},
    // The yields of wheat, maize and rice are expected to fall.
    {"q8_36", {460, 48.4}, {"\t.يؤدي تغير المناخ إلى زيادة إنتاج القمح"}, false, false},
    {"q9_37", {544, 48.4}, {"\t.يتسرب ماء البحر إلى المياه الجوفية في شمال الدلتا"}, true, false},
    {"q10_38",
     {663.95, 88.25},
     {"\tتتعرض الآثار المصرية للتلف بفعل الحرارة والرطوبة والمياه الجوفية", ".المالحة"},
     true,
     false},
    // The Nile's flow may fall while evaporation grows.
    {"q10aa_39", {347, 48.4}, {"\t.تزداد مياه النيل مع تغير المناخ"}, false, false},
}};

}  // namespace lesson::quiz
