// The textbook section with the real viewer module: the half-size viewer in `mbk`, the book
// prompt's full-size viewers, how the pointer reaches them through their scales, what
// becomes of them when the section is left, and modules that cannot start.
#include <gtest/gtest.h>

#include <cairo.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "lesson/shell/book_prompt.h"
#include "lesson/shell/main_screen.h"
#include "lesson/shell/navigation_strip.h"
#include "lesson/shell/section_layout.h"
#include "render/renderer.h"
#include "runtime/background.h"
#include "runtime/loader.h"
#include "runtime/module.h"
#include "runtime/picture.h"
#include "runtime/stage.h"
#include "runtime/trace.h"
#include "text/font_registry.h"
#include "text/text_block.h"

namespace {

namespace fs = std::filesystem;
using rt::DisplayObject;

// Searches depth first, `node` itself before its children, and accepts either an instance name or
// a class name. With several matches the first in child order wins, so a search from the screen
// may stop in an earlier viewer. Start from the viewer that is meant.
DisplayObject* findNode(DisplayObject& node, const std::string& name) {
    if (node.name() == name || node.className() == name) return &node;
    for (const auto& child : node.children())
        if (DisplayObject* hit = findNode(*child, name)) return hit;
    return nullptr;
}

// Unlike findNode, this goes on below a match and gathers every node of the class. The pointers
// are weak so that the list keeps nothing alive, which lets a test ask later whether the nodes are
// gone.
void collect(DisplayObject& node, const std::string& className, std::vector<std::weak_ptr<DisplayObject>>& found) {
    if (node.className() == className) found.push_back(node.weak_from_this());
    for (const auto& child : node.children()) collect(*child, className, found);
}

// The decoded pages and thumbnails that the tree below `node` shows.
void collectPictures(const DisplayObject& node, std::vector<std::weak_ptr<const rt::PictureData>>& found) {
    // Weak again: the list must not be what keeps a decoded page in memory.
    if (node.type() == rt::NodeType::Picture) found.push_back(static_cast<const rt::Picture&>(node).data());
    for (const auto& child : node.children()) collectPictures(*child, found);
}

// Looks at direct children only, so loaders inside a viewer are not counted. The order is child
// order, with the newest book viewer last. The pointers are plain and hold only while the tree
// keeps the loaders.
std::vector<rt::Loader*> loadersIn(const DisplayObject& node) {
    std::vector<rt::Loader*> loaders;
    for (const auto& child : node.children())
        if (child->type() == rt::NodeType::Loader) loaders.push_back(static_cast<rt::Loader*>(child.get()));
    return loaders;
}

// Climbs from `part` to the root, counting `whole` itself as inside. A null `part`, as when the
// pointer reaches nothing, gives false.
bool within(const DisplayObject* part, const DisplayObject& whole) {
    for (; part; part = part->parent())
        if (part == &whole) return true;
    return false;
}

// What a viewer shows, read from its tree as the student sees it.
struct ViewerView {
    std::string title;
    // The holder's own scale, without that of the viewer around it: an untouched half-size viewer
    // reads 2.8 just as a full-size one does.
    double scale;
    rt::Point at;
};

// If either part is missing the view is empty, with no title and scale 0, so the caller's
// comparisons fail and no null is followed.
ViewerView viewOf(DisplayObject& viewer) {
    DisplayObject* holder = findNode(viewer, "imageHolder");
    DisplayObject* title = findNode(viewer, "title_txt");
    if (!holder || !title) return {};
    return {static_cast<text::TextBlock*>(title)->text(), holder->scaleX(), {holder->x(), holder->y()}};
}

struct TextbookHostTest : ::testing::Test {
    render::Renderer renderer{fs::path(DIST_DIR) / "assets"};  // decodes the pages
    rt::Stage stage{1024, 768};
    std::shared_ptr<lesson::MainScreen> screen;

    // The folder is set before the screen is built, and the viewer module is looked for there when
    // a loader asks for it.
    void SetUp() override {
        rt::setProgramFolder(DIST_DIR);
        screen = std::make_shared<lesson::MainScreen>();
        stage.setRoot(screen);
    }
    // Loads still under way finish before the tree is dropped, and a second settling follows once
    // it is gone. The folder is put back because it is shared by the whole process and one test
    // points it at folders that it then deletes.
    void TearDown() override {
        settle();
        stage.setRoot(nullptr);
        screen.reset();
        settle();
        rt::setProgramFolder(DIST_DIR);
    }

    // Lets every load finish and arrive, as the driver's `loads` does.
    static void settle() { rt::settleBackgroundWork(); }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) stage.tick();
    }
    // Draws the frame, as the window would, until every picture shows at its raster.
    void draw() {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, 768);
        // The rasters are settled after each pass, so the second pass draws with what the first
        // one asked for.
        for (int pass = 0; pass < 2; ++pass) {
            cairo_t* cr = cairo_create(surface);
            renderer.draw(cr, stage);
            cairo_destroy(cr);
            renderer.settleRasters();
        }
        cairo_surface_destroy(surface);
    }

    // A press and release at the centre of `object`, which must be what the pointer reaches.
    void click(DisplayObject& object) {
        const rt::Point at = object.stageBounds().centre();
        // A failed assertion here leaves only this helper: no press is sent, and the calling test
        // carries on, already marked as failed.
        ASSERT_TRUE(within(stage.targetAt(at), object)) << object.name() << " is covered at its centre";
        stage.pointerDown(at);
        stage.pointerUp(at);
    }

    // Into the textbook section by its menu button; stops once its strip has played in and
    // the viewer in `mbk` shows.
    void enterTextbook() {
        // The section's objects exist as soon as the click returns. The ticks are for the strip's
        // animation, and the settling brings in the viewer.
        click(*screen->button_4);
        ticks(20);
        settle();
    }

    // Looked up afresh on each call, so that no reference is carried over from a section that has
    // been left.
    lesson::Symbol7_62& prompt() {
        auto* found = findNode(*screen, "Symbol7_62");
        EXPECT_TRUE(found);
        return static_cast<lesson::Symbol7_62&>(*found);
    }
    // A missing viewer is reported as a failure and the loader stands in for it, which leaves the
    // caller with a valid reference.
    DisplayObject& viewerIn(DisplayObject& loader) {
        DisplayObject* viewer = findNode(loader, "ViewerScreen");
        EXPECT_TRUE(viewer) << "no viewer in " << loader.name();
        return viewer ? *viewer : loader;
    }
    // The viewer must have a part of this name, since the result is used unchecked.
    DisplayObject& part(DisplayObject& viewer, const std::string& name) { return *findNode(viewer, name); }

    // Each call adds one more loader to the prompt and leaves the earlier ones in place.
    void openBook() {
        click(*prompt().bok);
        settle();
    }
    // Takes a fresh viewer to the second page and one zoom step up, from 2.8 to 3.3. The ticks
    // give the page turn time to play before the next click.
    void turnAndZoom(DisplayObject& viewer) {
        click(part(viewer, "next_btn"));
        ticks(8);
        click(part(viewer, "zoomin"));
        settle();
    }
};

TEST_F(TextbookHostTest, TwoClicksOnTheBookGiveTwoViewersTheSecondOnTopTheFirstKeepingItsPageAndZoom) {
    enterTextbook();
    EXPECT_FALSE(prompt().veil->visible());
    openBook();
    ASSERT_EQ(loadersIn(prompt()).size(), 1u);
    DisplayObject& first = viewerIn(*loadersIn(prompt())[0]);
    EXPECT_TRUE(prompt().veil->visible()) << "the card under the viewer is quieted";
    turnAndZoom(first);
    // Read after the first viewer has arrived, so whatever it registered is already counted and
    // the second must add nothing.
    const auto registrations = text::fontRegistryRevision();

    openBook();  // the book is still in reach beside the first viewer
    const auto loaders = loadersIn(prompt());
    ASSERT_EQ(loaders.size(), 2u);
    // Compares addresses: the very same object must still be there, not an equal one built again.
    EXPECT_EQ(&viewerIn(*loaders[0]), &first) << "the first viewer stays, under the second";
    DisplayObject& second = viewerIn(*loaders[1]);
    for (const rt::Loader* loader : loaders) {
        EXPECT_EQ(loader->source(), "book_u3_l2");
        EXPECT_DOUBLE_EQ(loader->x(), -130);
        EXPECT_DOUBLE_EQ(loader->y(), -125);
        EXPECT_DOUBLE_EQ(loader->scaleX(), 1);
        EXPECT_DOUBLE_EQ(loader->scaleY(), 1);
    }
    const ViewerView top = viewOf(second), under = viewOf(first);
    EXPECT_EQ(top.title, "ص 85");
    EXPECT_DOUBLE_EQ(top.scale, 2.8);
    EXPECT_EQ(under.title, "ص86");
    EXPECT_DOUBLE_EQ(under.scale, 3.3);
    // The second viewer is the one the pointer reaches where both draw.
    const rt::Point page = part(second, "imageHolder").stageBounds().centre();
    EXPECT_TRUE(within(stage.targetAt(page), second));

    // What is program-wide came once: no font was registered again, and the layout library
    // is in the process once.
    EXPECT_EQ(text::fontRegistryRevision(), registrations);
    std::ifstream maps("/proc/self/maps");
    std::set<std::string> copies;
    // A library has several lines in the map, one for each mapped range. Cutting each at its first
    // slash leaves the path alone, and the set folds equal paths into one entry.
    for (std::string line; std::getline(maps, line);)
        if (line.find("libtext.so") != std::string::npos) copies.insert(line.substr(line.find('/')));
    EXPECT_EQ(copies.size(), 1u);
}

TEST_F(TextbookHostTest, AFullSizeViewerLiesOnTheStageAndTheBookBesideIt) {
    enterTextbook();
    openBook();
    DisplayObject& viewer = viewerIn(*loadersIn(prompt())[0]);
    // The viewer's nominal area of 800 by 600 is mapped to the stage by its own matrix, so the
    // check covers its position and scale together.
    const rt::Rect box = viewer.stageMatrix().mapRect({0, 0, 800, 600});
    EXPECT_GE(box.x, 0);
    EXPECT_GE(box.y, 0);
    EXPECT_LE(box.x + box.w, 1024);
    EXPECT_LE(box.y + box.h, 768);
    const rt::Rect book = prompt().bok->stageBounds();
    // An overlap of up to 8 stage units is allowed: with the viewer's left edge at 200, the book
    // may reach 208.
    EXPECT_LE(book.x + book.w, box.x + 8) << "the book stands beside the viewer, not under it";
    const rt::Rect area = lesson::layout::kBookPromptArea;
    for (const auto& child : prompt().children()) {
        // The loaders, which hold the viewers, and the veil are exempt. The rest of the prompt
        // must stay inside its area.
        if (child->type() == rt::NodeType::Loader || child == prompt().veil) continue;
        const rt::Rect r = child->stageBounds();
        EXPECT_TRUE(r.x >= area.x && r.y >= area.y && r.x + r.w <= area.x + area.w && r.y + r.h <= area.y + area.h)
            << child->name() << " lies outside the prompt's area: " << r.x << ", " << r.y << ", " << r.w << ", " << r.h;
    }
}

TEST_F(TextbookHostTest, EachArrivalMakesAFreshViewerAndLeavingFreesEveryViewerOfTheSection) {
    enterTextbook();
    DisplayObject& half = viewerIn(*screen->myLoader);
    turnAndZoom(half);
    // With the half-size viewer this makes four, each in a wrapper of its own, which is what the
    // counts below expect.
    for (int i = 0; i < 3; ++i) openBook();
    turnAndZoom(viewerIn(*loadersIn(prompt())[2]));
    // Drawing first makes the renderer use the pages, so the later check also shows that it does
    // not hold on to them.
    draw();
    std::vector<std::weak_ptr<DisplayObject>> viewers, wrappers;
    collect(*screen, "ViewerScreen", viewers);
    collect(*screen, "StartupWrapper", wrappers);
    ASSERT_EQ(viewers.size(), 4u);
    ASSERT_EQ(wrappers.size(), 4u);
    std::vector<std::weak_ptr<const rt::PictureData>> pages;
    collectPictures(*screen, pages);
    ASSERT_FALSE(pages.empty());

    click(*screen->ret);
    EXPECT_EQ(screen->currentFrame(), 1);
    EXPECT_FALSE(screen->myLoader) << "nothing holds the loader of a section that is gone";
    settle();
    // Expiry is checked only after background work has finished and another frame has been drawn
    // without the section.
    draw();
    for (const auto& viewer : viewers) EXPECT_TRUE(viewer.expired()) << "a viewer outlived its section";
    for (const auto& wrapper : wrappers) EXPECT_TRUE(wrapper.expired());
    for (const auto& page : pages) EXPECT_TRUE(page.expired()) << "a page outlived the viewers that showed it";

    enterTextbook();
    // A single child means that the loader of the first visit was not left beside the new one.
    ASSERT_EQ(screen->mbk->children().size(), 1u);
    const ViewerView fresh = viewOf(viewerIn(*screen->myLoader));
    EXPECT_EQ(fresh.title, "ص 85");
    EXPECT_DOUBLE_EQ(fresh.scale, 2.8);
    EXPECT_DOUBLE_EQ(fresh.at.x, 400);
    EXPECT_DOUBLE_EQ(fresh.at.y, 250);
    EXPECT_TRUE(loadersIn(prompt()).empty());
    EXPECT_FALSE(prompt().veil->visible());
}

TEST_F(TextbookHostTest, LeavingBeforeTheViewersArriveDropsTheirLoads) {
    click(*screen->button_4);
    // Nothing is settled after the two clicks, so both loads are still under way when the section
    // is left.
    click(*prompt().bok);
    // The loader that the click has just added is the prompt's last child. Both are held weakly so
    // that this array does not keep them alive.
    std::weak_ptr<DisplayObject> loaders[] = {screen->myLoader, prompt().children().back()};
    const std::size_t traced = rt::traceLog().size();
    click(*screen->ret);
    // Checked before any settling: a load under way must not own the loader that started it.
    for (const auto& loader : loaders) EXPECT_TRUE(loader.expired());
    // Late results now get their chance to arrive. They must add no trace line and no wrapper to
    // the screen.
    settle();
    ticks(2);
    EXPECT_EQ(rt::traceLog().size(), traced);
    std::vector<std::weak_ptr<DisplayObject>> wrappers;
    collect(*screen, "StartupWrapper", wrappers);
    EXPECT_TRUE(wrappers.empty()) << "a load of a section that is gone arrived";
}

// Presses on the page of `viewer`, shown at `scale`, and drags it: the page follows the
// pointer exactly, and once released it is held inside ranges of the viewer's own stage.
void dragPage(rt::Stage& stage, DisplayObject& viewer, double scale) {
    DisplayObject& holder = *findNode(viewer, "imageHolder");
    const rt::Point from = holder.stageBounds().centre();
    ASSERT_TRUE(within(stage.targetAt(from), holder)) << "at scale " << scale;
    // The spot of the page under the pointer, in the holder's own coordinates. Mapping the moved
    // pointer back through the new matrix must give the same spot, which is what following the
    // pointer means here.
    const rt::Point pageSpot = holder.stageMatrix().inverted().map(from);
    const rt::Point held{holder.x(), holder.y()};
    stage.pointerDown(from);
    const rt::Point to{from.x + 30, from.y + 20};
    stage.pointerMove(to);
    const rt::Point under = holder.stageMatrix().inverted().map(to);
    EXPECT_NEAR(under.x, pageSpot.x, 1e-9) << "at scale " << scale;
    EXPECT_NEAR(under.y, pageSpot.y, 1e-9) << "at scale " << scale;
    // The holder's position is in the viewer's units, so a stage distance is divided by the scale:
    // 30 becomes 60 in the half-size viewer and stays 30 in the full-size one.
    EXPECT_DOUBLE_EQ(holder.x() - held.x, 30 / scale);
    EXPECT_DOUBLE_EQ(holder.y() - held.y, 20 / scale);
    // Far enough to pass both limits at either scale. From 400, 250 a move of 500 asks for 900,
    // 750 at full size and 1400, 1250 at half size, and the release brings each back to 700, 600.
    const rt::Point far{from.x + 500, from.y + 500};
    stage.pointerMove(far);
    stage.pointerUp(far);
    EXPECT_DOUBLE_EQ(holder.x(), 700) << "at scale " << scale;
    EXPECT_DOUBLE_EQ(holder.y(), 600) << "at scale " << scale;
}

TEST_F(TextbookHostTest, ClicksAndPageDragsFollowThePointerThroughTheViewersScale) {
    enterTextbook();
    DisplayObject& half = viewerIn(*screen->myLoader);
    // A point at x, y of the half-size viewer lies at x / 2, 30 + y / 2 of `mbk`.
    const rt::Matrix viewerToMbk = screen->mbk->stageMatrix().inverted() * half.stageMatrix();
    // Two opposite corners and the page's starting position. The last point, 800, 600, must come
    // out at 400, 330.
    for (const rt::Point p : {rt::Point{0, 0}, rt::Point{400, 250}, rt::Point{800, 600}}) {
        const rt::Point q = viewerToMbk.map(p);
        EXPECT_DOUBLE_EQ(q.x, p.x / 2);
        EXPECT_DOUBLE_EQ(q.y, 30 + p.y / 2);
    }
    // A click lands where the pointer is, through the half scale.
    const rt::Point next = part(half, "next_btn").stageBounds().centre();
    stage.pointerDown(next);
    stage.pointerUp(next);
    // The title changes with the click itself. The ticks after it let the turn play before the
    // drag begins.
    EXPECT_EQ(viewOf(half).title, "ص86");
    ticks(8);

    dragPage(stage, half, 0.5);
    openBook();
    // The full-size viewer lies over the section, and the same checks run there with stage and
    // viewer units equal.
    dragPage(stage, viewerIn(*loadersIn(prompt())[0]), 1);
}

TEST_F(TextbookHostTest, RetAndTheBackButtonStayInReachOverThreeViewers) {
    enterTextbook();
    for (int i = 0; i < 3; ++i) openBook();
    ASSERT_EQ(loadersIn(prompt()).size(), 3u);
    auto* strip = static_cast<lesson::NavigationStrip*>(findNode(*screen, "Symbol39_65"));
    ASSERT_TRUE(strip && strip->back);
    // Their middles, and their top edges, next to which the viewers end.
    for (DisplayObject* button : std::initializer_list<DisplayObject*>{screen->ret.get(), strip->back.get()}) {
        const rt::Rect box = button->stageBounds();
        // The second point is 6 units below the top edge, where a viewer reaching too far down
        // would cover the button before it touched the middle.
        for (const rt::Point p : {box.centre(), rt::Point{box.centre().x, box.y + 6}})
            EXPECT_TRUE(within(stage.targetAt(p), *button)) << button->name() << " at " << p.x << ", " << p.y;
    }
    click(*screen->ret);
    EXPECT_EQ(screen->currentFrame(), 1);
    enterTextbook();
    openBook();
    // The strip is looked up again because the earlier pointer belonged to the section that was
    // left.
    strip = static_cast<lesson::NavigationStrip*>(findNode(*screen, "Symbol39_65"));
    click(*strip->back);
    ticks(2);
    EXPECT_EQ(screen->currentLabel(), "rr3");
}

// A viewer module that cannot be had, in a program folder of its own: missing, not a module
// at all, a shared object without the entry point, and modules whose start-up fails.
TEST_F(TextbookHostTest, AViewerModuleThatCannotStartGivesNoViewerAndOneTraceLine) {
    // An empty `module` leaves the folder without the file, "-" writes plain text in its place,
    // and any other path is copied in under the viewer module's name. `said` is the part of the
    // trace line that tells the faults apart.
    struct Case { const char* name; fs::path module; const char* said; };
    const Case cases[] = {
        {"missing", {}, "book_u3_l2.so"},
        {"text", "-", "not an ELF file"},
        {"no entry point", fs::path(DIST_DIR) / "book_u3_l2_screen.so", "has no entry point"},
        {"throwing start-up", fs::path(FIXTURE_DIR) / "failing_module_throws.so",
         "failed in its start-up: the fixture refuses to start"},
        {"no movie", fs::path(FIXTURE_DIR) / "failing_module_null.so", "book_u3_l2.so made no movie"},
    };
    for (const Case& c : cases) {
        // The process number keeps runs at the same time apart, and the case name gives each fault
        // a module path of its own.
        const fs::path folder = fs::temp_directory_path() / ("host-" + std::to_string(::getpid()) + "-" + c.name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Linked so that the lesson still finds its pictures and only the module differs from a
        // working folder.
        fs::create_directory_symlink(fs::path(DIST_DIR) / "assets", folder / "assets");
        if (c.module == "-")
            std::ofstream(folder / "book_u3_l2.so") << "not a module\n";
        else if (!c.module.empty())
            fs::copy_file(c.module, folder / "book_u3_l2.so");
        rt::setProgramFolder(folder);
        // The log goes on growing from case to case, so each one counts from where it stood.
        const std::size_t before = rt::traceLog().size();

        enterTextbook();
        // A second load of the same module, from the prompt this time. It meets the same fault and
        // must add no second line.
        openBook();
        const auto& trace = rt::traceLog();
        ASSERT_EQ(trace.size(), before + 1) << c.name << ": one line, however many loads meet the same fault";
        for (std::size_t i = before; i < trace.size(); ++i) {
            EXPECT_EQ(trace[i].rfind("Load failed: ", 0), 0u) << c.name << ": " << trace[i];
            EXPECT_NE(trace[i].find(c.said), std::string::npos) << c.name << ": " << trace[i];
        }
        EXPECT_TRUE(screen->myLoader->children().empty()) << c.name;
        EXPECT_FALSE(screen->myLoader->loaded()) << c.name;
        // The failed loader stays in the prompt, but empty, and the veil stays hidden.
        ASSERT_EQ(loadersIn(prompt()).size(), 1u);
        EXPECT_TRUE(loadersIn(prompt())[0]->children().empty()) << c.name;
        EXPECT_FALSE(prompt().veil->visible()) << c.name << ": the section looks as before";
        // Leaving shows that the lesson still works, and it also brings back the menu, from which
        // the next case enters.
        click(*screen->ret);
        EXPECT_EQ(screen->currentFrame(), 1) << c.name << ": the lesson goes on";
        // Removing the folder deletes the link to the assets, not the files it leads to.
        fs::remove_all(folder);
    }
}

}  // namespace
