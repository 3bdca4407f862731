#include "book_pages.h"

namespace pages {

namespace {

void page85(PageComposer& page) {
    page.title("الدرس الثانى", "الأقاليم المناخية فى مصر");
}

void page86(PageComposer& page) { page.heading("أولاً: إقليم شبه البحر المتوسط"); }
void page87(PageComposer& page) { page.heading("ثانياً: الإقليم شبه الصحراوى"); }
void page88(PageComposer& page) { page.heading("ثالثاً: الإقليم الصحراوى"); }
void page89(PageComposer& page) { page.heading("رابعاً: إقليم المرتفعات"); }
void page90(PageComposer& page) { page.heading("التغيرات المناخية وأثرها على مصر"); }
void page91(PageComposer& page) { page.heading("أسئلة الدرس"); }

}  // namespace

const std::vector<BookPage>& bookPages() {
    static const std::vector<BookPage> all{{85, page85}, {86, page86}, {87, page87}, {88, page88},
                                           {89, page89}, {90, page90}, {91, page91}};
    return all;
}

}  // namespace pages
