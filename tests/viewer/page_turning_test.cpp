// The page list, the first page, and turning pages by tile, next and previous, with the
// effect that the setting names.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>

#include "render/picture_files.h"
#include "runtime/trace.h"
#include "viewer/page_transitions.h"
#include "viewer_fixture.h"

namespace viewer::testing {
namespace {

// The spacing differs on purpose of the comparison: the second title has no space and the third
// begins with one. The tests compare whole strings, so evening these out would break them.
const char* const kTitles[] = {"ص 85", "ص86", " ص 87", "ص 88", "ص 89", "ص 90", "ص 91"};

// Counts the lines equal to `line` as a whole, from index `from` to the end of the log. A caller
// notes the log's size before it acts and passes that in, so lines from earlier turns don't count.
// `from` must not exceed the log's present size.
long traceLines(const std::string& line, std::size_t from) {
    const auto& log = rt::traceLog();
    return std::count(log.begin() + long(from), log.end(), line);
}

using PageList = ViewerTest;

TEST_F(PageList, StartsOnTheFirstOfSevenPagesInTheNormalView) {
    ASSERT_EQ(screen->imageDP.size(), 7u);
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(screen->imageDP[k].label, kTitles[k]);
        EXPECT_EQ(screen->imageDP[k].source, "bu3l2/" + std::to_string(k + 1) + ".drawing");
        EXPECT_EQ(screen->imageDP[k].imgID, k);
        EXPECT_EQ(screen->imageTiles->items().at(k).label, kTitles[k]) << "the strip, in list order";
    }
    EXPECT_EQ(screen->title_txt->text(), "ص 85");
    EXPECT_EQ(screen->currentImageID, 0);
    EXPECT_TRUE(screen->transitionOn);
    EXPECT_EQ(screen->transitionType, "Fade");
    EXPECT_EQ(screen->imageHolder->scaleX(), 2.8);
    EXPECT_EQ(screen->imageHolder->scaleY(), 2.8);
    EXPECT_EQ(screen->imageHolder->x(), 400);
    EXPECT_EQ(screen->imageHolder->y(), 250);
    EXPECT_EQ(screen->imageHolder->imageLoader->source(), "bu3l2/1.drawing");
    EXPECT_TRUE(screen->imageHolder->imageLoader->loaded());
    EXPECT_EQ(screen->imageTiles->selectedIndex(), 0u);
    // The page's middle stands on the holder's origin.
    const rt::Rect page = screen->imageHolder->stageBounds();
    EXPECT_NEAR(page.centre().x, 400, 1e-9);
    EXPECT_NEAR(page.centre().y, 250, 1e-9);
}

TEST_F(PageList, NextAndPreviousWrapAroundWithTheEffect) {
    struct Case { int from; bool next; int to; };
    for (const Case c : {Case{0, true, 1}, Case{5, true, 6}, Case{6, true, 0}, Case{0, false, 6}, Case{3, false, 2}}) {
        screen->currentImageID = c.from;
        ticks(6);
        c.next ? screen->showNextPage() : screen->showPreviousPage();
        EXPECT_EQ(screen->currentImageID, c.to);
        EXPECT_EQ(screen->title_txt->text(), kTitles[c.to]) << "the title at once";
        ASSERT_TRUE(screen->imageHolder->transition());
        EXPECT_EQ(screen->imageHolder->transition()->effect, rt::Effect::Fade);
        EXPECT_EQ(screen->imageHolder->transition()->duration, 0.25);
        EXPECT_EQ(screen->imageHolder->transition()->direction, rt::Direction::In);
        EXPECT_EQ(screen->imageTiles->selectedIndex(), std::size_t(c.to));
        EXPECT_EQ(screen->imageHolder->imageLoader->source(), "bu3l2/" + std::to_string(c.to + 1) + ".drawing");
    }
    settle();
    EXPECT_TRUE(screen->imageHolder->imageLoader->loaded()) << "the page when its file is there";
}

TEST_F(PageList, ATileTurnsToItsPageWithoutAnEffect) {
    click(tile(2));
    EXPECT_EQ(screen->currentImageID, 2);
    EXPECT_EQ(screen->title_txt->text(), " ص 87");
    EXPECT_FALSE(screen->imageHolder->transition());
    EXPECT_EQ(screen->imageTiles->selectedIndex(), 2u);
    EXPECT_EQ(screen->imageTiles->items().size(), 7u);
    // The same setting does start an effect from the next button, so its absence above comes from
    // turning by tile and not from the setting.
    click(*screen->next_btn);
    EXPECT_EQ(screen->currentImageID, 3);
    EXPECT_EQ(screen->title_txt->text(), "ص 88");
    EXPECT_TRUE(screen->imageHolder->transition());
    EXPECT_EQ(screen->imageTiles->selectedIndex(), 3u);
}

TEST_F(PageList, EachSettingStartsItsEffectOrSaysItIsNotRecognised) {
    struct Case { std::string type; std::optional<rt::Effect> effect; };
    // Names must match exactly: "fade" differs from "Fade" in case and "Zoom " has a trailing
    // space, so both count as unknown, as does the empty string. An unknown name still turns the
    // page.
    const Case cases[] = {
        {"Blinds", rt::Effect::Blinds},   {"Fade", rt::Effect::Fade},       {"Fly", rt::Effect::Fly},
        {"Iris", rt::Effect::Iris},       {"Photo", rt::Effect::Photo},     {"PixelDissolve", rt::Effect::PixelDissolve},
        {"Rotate", rt::Effect::Rotate},   {"Squeeze", rt::Effect::Squeeze}, {"Wipe", rt::Effect::Wipe},
        {"Zoom", rt::Effect::Zoom},       {"fade", std::nullopt},           {"Zoom ", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        for (const bool next : {true, false}) {
            // Lets the last turn's effect run out. Otherwise it could still be found after a turn
            // whose setting is not recognised, where none is expected.
            ticks(6);
            screen->transitionType = c.type;
            const int before = screen->currentImageID;
            const auto traced = rt::traceLog().size();
            next ? screen->showNextPage() : screen->showPreviousPage();
            // Previous is written as six forward, which keeps the remainder from going negative:
            // from page 0, (0 + 6) % 7 is 6. Each setting turns on and then back, so it ends on
            // the page it began with.
            EXPECT_EQ(screen->currentImageID, (before + (next ? 1 : 6)) % 7) << c.type;
            const auto& running = screen->imageHolder->transition();
            EXPECT_EQ(running.has_value(), c.effect.has_value()) << c.type;
            // The EXPECT above doesn't stop the test on a mismatch, so both optionals are asked
            // before either is read.
            if (running && c.effect) {
                EXPECT_EQ(running->effect, *c.effect) << c.type;
            }
            EXPECT_EQ(traceLines("error - transitionType not recognized", traced), c.effect ? 0 : 1) << c.type;
        }
    }
    // With effects switched off the setting isn't judged at all: "fade", which is reported in the
    // loop above, adds no line here. The whole log's size is compared, so a line of any other
    // wording would fail too.
    screen->transitionOn = false;
    screen->transitionType = "fade";
    ticks(6);
    const auto traced = rt::traceLog().size();
    screen->showNextPage();
    screen->showPreviousPage();
    EXPECT_FALSE(screen->imageHolder->transition());
    EXPECT_EQ(rt::traceLog().size(), traced);
}

TEST(RandomTransition, NumbersComeFromNineTimesTheDrawRoundedHalvesUp) {
    struct Case { double u; int n; };
    // The number is 9u rounded, plus 1. A draw of 0.5 gives 4.5, which rounds up to 5, so number
    // 6. The largest double below 1 gives 10, which shows that no draw reaches 11.
    std::vector<Case> cases = {{0, 1}, {0.5, 6}, {std::nextafter(1.0, 0.0), 10}};
    // At each edge (2j - 3) / 18 the number steps up from j - 1 to j.
    for (int j = 2; j <= 10; ++j) {
        // For j = 2 the edge is 1/18: nine times that is 0.5, which rounds up to 1 and gives
        // number 2, while the next double below still gives 1. The edges lie 1/9 apart, but 1 and
        // 10 have only 1/18 each, so they are drawn half as often as the others.
        const double edge = (2 * j - 3) / 18.0;
        cases.push_back({edge, j});
        cases.push_back({std::nextafter(edge, 0.0), j - 1});
    }
    for (const Case& c : cases) EXPECT_EQ(randomTransitionNumber(c.u), c.n) << c.u;
    // Numbers start at 1, hence the n - 1 below. This order is part of the behaviour: moving an
    // entry changes which effects a given seed brings.
    const rt::Effect order[] = {rt::Effect::Blinds, rt::Effect::Fade,    rt::Effect::Fly,  rt::Effect::Iris,
                                rt::Effect::Photo,  rt::Effect::PixelDissolve, rt::Effect::Rotate,
                                rt::Effect::Squeeze, rt::Effect::Wipe,   rt::Effect::Zoom};
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(effectNumbered(n), order[n - 1]);
}

TEST_F(PageList, RandomDrawsAnewForEachTurnFromTheSeededGenerator) {
    screen->transitionType = "Random";
    // No ticks pass between the turns, so each starts while the effect before it is still running
    // and must replace it. Twelve turns move on by five pages, so the second run starts from
    // another page than the first and still has to give the same effects.
    const auto turns = [&] {
        std::vector<rt::Effect> effects;
        for (int i = 0; i < 12; ++i) {
            screen->showNextPage();
            effects.push_back(screen->imageHolder->transition()->effect);
        }
        return effects;
    };
    // Looks at the seed's first draw, then seeds again so that the first turn meets that same
    // draw. Nothing may draw between the second seeding and the turns, or first[0] would come from
    // a later number.
    rt::seedRandom(2024);
    const double u = rt::randomUnit();
    rt::seedRandom(2024);
    const auto first = turns();
    EXPECT_EQ(first[0], effectNumbered(randomTransitionNumber(u)));
    rt::seedRandom(2024);
    EXPECT_EQ(turns(), first) << "the same seed, the same effects";
    // Guards against a generator that repeats one effect, which the two checks above would let
    // through. The seed is fixed, so the result doesn't vary from run to run.
    EXPECT_GT(std::set<rt::Effect>(first.begin(), first.end()).size(), 3u);
}

TEST_F(PageList, EveryEffectEndsWithTheHolderAsItWas) {
    // Moves the holder away from the normal view, to scale 3.8 at 320, 210. An effect that put
    // back 2.8 at 400, 250 instead of what it found would show. All ten effects run on this one
    // holder, so small leftovers would add up.
    screen->zoomInStep();
    screen->zoomInStep();
    screen->imageHolder->setPosition(320, 210);
    for (const char* type : {"Blinds", "Fade", "Fly", "Iris", "Photo", "PixelDissolve", "Rotate", "Squeeze", "Wipe", "Zoom"}) {
        screen->transitionType = type;
        screen->showNextPage();
        ticks(6);
        EXPECT_FALSE(screen->imageHolder->transition()) << type;
        const rt::Transform& t = screen->imageHolder->transform();
        // The scale is 2.8 plus two steps of 0.5, so it is allowed the last few bits; place,
        // rotation and opacity must come back exactly.
        EXPECT_DOUBLE_EQ(t.scaleX, 3.8) << type;
        EXPECT_DOUBLE_EQ(t.scaleY, 3.8) << type;
        EXPECT_EQ(t.x, 320) << type;
        EXPECT_EQ(t.y, 210) << type;
        EXPECT_EQ(t.rotation, 0) << type;
        EXPECT_EQ(t.alpha, 1) << type;
    }
}

TEST_F(PageList, ADamagedOrMissingPageIsSaidOnceShowsAnEmptyHolderAndTurningGoesOn) {
    // Page 2 cut short in the middle of its body.
    std::filesystem::resize_file(folder / "bu3l2" / "2.drawing", std::filesystem::file_size(folder / "bu3l2" / "2.drawing") / 2);
    std::filesystem::remove(folder / "bu3l2" / "3.drawing");
    // A file is read again once nothing shows it any more: start a new viewer.
    const auto traced = rt::traceLog().size();
    stage.setRoot(nullptr);
    screen = std::make_shared<ViewerScreen>();
    stage.setRoot(screen);
    settle();
    const auto& loader = screen->imageHolder->imageLoader;
    for (int turn = 0; turn < 2; ++turn) {
        screen->showNextPage();
        settle();
        EXPECT_TRUE(loader->children().empty()) << turn;
        EXPECT_FALSE(loader->loaded());
    }
    screen->showPreviousPage();
    settle();
    // Their tiles, the holder and the turns back and forth meet each file; each is said once.
    const std::vector<std::string> said(rt::traceLog().begin() + long(traced), rt::traceLog().end());
    ASSERT_EQ(said.size(), 2u);
    for (const char* file : {"2.drawing", "3.drawing"})
        EXPECT_EQ(std::count_if(said.begin(), said.end(),
                                [&](const std::string& line) { return line.starts_with("Load failed: bu3l2/" + std::string(file)); }),
                  1)
            << file;
    screen->showNextPage();
    screen->showNextPage();
    settle();
    EXPECT_EQ(screen->title_txt->text(), "ص 88");
    EXPECT_TRUE(loader->loaded());
    EXPECT_EQ(loader->children().size(), 1u);
}

TEST_F(PageList, TwoViewersKeepTheirOwnPagesAndShareTheDecodedFiles) {
    // Read after the fixture has settled, when the first viewer's pages are decoded. That viewer
    // stays on the stage, so the files are in use throughout and the second one can share them.
    const auto decoded = render::pictureFileDecodes();
    auto second = std::make_shared<ViewerScreen>();
    screen->addChild(second);  // as a host would show a further viewer
    second->setScale(0.5, 0.5);
    second->start();
    settle();
    EXPECT_EQ(render::pictureFileDecodes(), decoded) << "the first viewer's strip decoded every page already";
    second->showNextPage();
    second->showNextPage();
    EXPECT_EQ(second->currentImageID, 2);
    EXPECT_EQ(screen->currentImageID, 0);
    EXPECT_EQ(second->imageDP.size(), 7u);
    EXPECT_EQ(screen->imageDP.size(), 7u);
    EXPECT_EQ(screen->title_txt->text(), "ص 85");
}

TEST_F(PageList, TheStripScrollsToTheCurrentPageAndWithTheWheel) {
    EXPECT_EQ(screen->imageTiles->scrollPosition(), 0);
    EXPECT_GT(screen->imageTiles->maxScroll(), 0) << "seven tiles do not fit";
    // Previous from page 0 wraps to page 6, which takes the strip from its very start to its very
    // end in one turn.
    screen->showPreviousPage();  // to the last page
    EXPECT_EQ(screen->imageTiles->scrollPosition(), screen->imageTiles->maxScroll());
    const rt::Rect last = tile(6).stageBounds();
    EXPECT_GT(last.h, 100) << "the last tile is in view";
    // A positive wheel turn moves towards the start of the strip. The turn of 100 goes well past
    // it, and the position stops at 0 instead of going negative.
    stage.wheel(centreOf(*screen->imageTiles), 3);
    EXPECT_LT(screen->imageTiles->scrollPosition(), screen->imageTiles->maxScroll());
    stage.wheel(centreOf(*screen->imageTiles), 100);
    EXPECT_EQ(screen->imageTiles->scrollPosition(), 0);
}

}  // namespace
}  // namespace viewer::testing
