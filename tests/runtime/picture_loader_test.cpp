// Loaders that show picture files, through a decoder that the test installs.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "runtime/background.h"
#include "runtime/loader.h"
#include "runtime/picture.h"
#include "runtime/trace.h"

namespace {

// Picture data with a size and no pixels, which is enough here: the tests look at boxes, heights
// and object identity.
struct Sized : rt::PictureData {
    double w, h;
    Sized(double w, double h) : w(w), h(h) {}
    double width() const override { return w; }
    double height() const override { return h; }
};

// "wide.pic" is 200 x 100, "tall.pic" 100 x 400; "slow.pic" takes a moment; "kept.pic" is
// shown already somewhere, and held; anything else ending in .pic is damaged.
struct PictureLoader : ::testing::Test {
    // One object for all tests. Both the reading and the looking-up function return it, so a test
    // can tell by pointer that the held picture itself is shown, not an equal copy.
    static inline const auto kept = std::make_shared<Sized>(300, 300);
    // Atomic, so that counting stays sound when files are decoded off the main thread. It is not
    // reset between tests; compare it with a value taken beforehand.
    static inline std::atomic<int> decodes{0};

    void SetUp() override {
        rt::setPictureDecoder({[](const std::filesystem::path& f) { return f.extension() == ".pic"; },
                               [](const std::filesystem::path& f, std::string& error) -> std::shared_ptr<const rt::PictureData> {
                                   const auto name = f.filename().string();
                                   ++decodes;
                                   if (name == "kept.pic") return kept;
                                   if (name == "slow.pic") std::this_thread::sleep_for(std::chrono::milliseconds(50));
                                   if (name == "wide.pic" || name == "slow.pic") return std::make_shared<Sized>(200, 100);
                                   if (name == "tall.pic") return std::make_shared<Sized>(100, 400);
                                   error = "damaged";
                                   return nullptr;
                               },
                               [](const std::filesystem::path& f) -> std::shared_ptr<const rt::PictureData> {
                                   if (f.filename() == "kept.pic") return kept;
                                   return nullptr;
                               },
                               {}});
    }
    void TearDown() override { rt::setPictureDecoder({}); }

    static void settle() { rt::settleBackgroundWork(); }
    // Null stands for an empty loader, for more than one child and for a child of another kind.
    // The type check is what makes the static_cast valid.
    static const rt::Picture* shown(const rt::Loader& loader) {
        if (loader.children().size() != 1 || loader.children()[0]->type() != rt::NodeType::Picture) return nullptr;
        return static_cast<const rt::Picture*>(loader.children()[0].get());
    }
};

TEST_F(PictureLoader, FitsThePictureIntoItsBoxCentred) {
    auto loader = std::make_shared<rt::Loader>();
    loader->setBox({-50, -50, 100, 100});
    struct Case { const char* file; rt::Rect box; };
    // The smaller of the two ratios sets the scale. For wide.pic that is min(100/200, 100/100) =
    // 0.5, giving 100 x 50 with y = -50 + (100 - 50) / 2 = -25. For tall.pic it is min(100/100,
    // 100/400) = 0.25, giving 25 x 100 with x = -50 + 75 / 2 = -12.5.
    for (const Case c : {Case{"pages/wide.pic", {-50, -25, 100, 50}}, Case{"pages/tall.pic", {-12.5, -50, 25, 100}}}) {
        loader->load(c.file);
        // On the second round the loader still holds the first picture, so this also shows that a
        // new load takes loaded() back to false.
        EXPECT_FALSE(loader->loaded());
        settle();
        EXPECT_TRUE(loader->loaded());
        EXPECT_EQ(loader->source(), c.file);
        const rt::Picture* picture = shown(*loader);
        ASSERT_TRUE(picture) << c.file;
        EXPECT_DOUBLE_EQ(picture->box().x, c.box.x);
        EXPECT_DOUBLE_EQ(picture->box().y, c.box.y);
        EXPECT_DOUBLE_EQ(picture->box().w, c.box.w);
        EXPECT_DOUBLE_EQ(picture->box().h, c.box.h);
    }
}

TEST_F(PictureLoader, ADamagedFileEmptiesTheLoaderAndSaysSo) {
    auto loader = std::make_shared<rt::Loader>();
    loader->load("wide.pic");
    settle();
    loader->load("broken.pic");
    ASSERT_TRUE(shown(*loader)) << "the page shown stays until the next load delivers";
    // Counted after the load is asked for and before it settles, so the one new line must come
    // from the delivery.
    const auto before = rt::traceLog().size();
    settle();
    EXPECT_FALSE(shown(*loader));
    EXPECT_FALSE(loader->loaded());
    ASSERT_EQ(rt::traceLog().size(), before + 1);
    EXPECT_EQ(rt::traceLog().back(), "Load failed: broken.pic: damaged");
}

TEST_F(PictureLoader, OnlyTheLatestLoadShows) {
    auto loader = std::make_shared<rt::Loader>();
    loader->load("slow.pic");
    loader->load("tall.pic");
    settle();
    EXPECT_EQ(loader->source(), "tall.pic");
    ASSERT_TRUE(shown(*loader));
    EXPECT_EQ(shown(*loader)->data()->height(), 400) << "the slower, earlier load came last and was dropped";
    EXPECT_EQ(loader->children().size(), 1u);
}

TEST_F(PictureLoader, AFileHeldAlreadyShowsWithTheNextDeliveryUnreadAndOnlyIfStillTheLatest) {
    auto loader = std::make_shared<rt::Loader>();
    const int before = decodes;
    loader->load("kept.pic");
    EXPECT_FALSE(loader->loaded());
    // Delivering without waiting is enough, because a held file needs no background read. The
    // check above shows that even so it does not appear within load() itself.
    rt::deliverFinishedWork();
    ASSERT_TRUE(shown(*loader));
    EXPECT_EQ(shown(*loader)->data(), kept);
    EXPECT_EQ(decodes, before) << "not read again";
    struct Case { const char* first; const char* latest; double height; };
    // The first case drops a held picture that awaits delivery, the second a read under way. The
    // heights tell which one won: 400 for tall.pic, 300 for kept.pic, 100 for slow.pic.
    for (const Case c : {Case{"kept.pic", "tall.pic", 400}, Case{"slow.pic", "kept.pic", 300}}) {
        loader->load(c.first);
        loader->load(c.latest);
        settle();
        EXPECT_EQ(loader->source(), c.latest);
        ASSERT_EQ(loader->children().size(), 1u);
        EXPECT_EQ(shown(*loader)->data()->height(), c.height) << c.first << " was dropped";
    }
}

TEST_F(PictureLoader, ThePicturesBesideTheOneShownFollowItOnceRead) {
    auto loader = std::make_shared<rt::Loader>();
    loader->setBox({0, 0, 100, 100});
    // The neighbours are named before the load of the page that they belong to. The damaged one
    // sits in the middle, so the checks below show that leaving it out closes the gap and keeps
    // the order.
    loader->setNeighbours({"tall.pic", "broken.pic", "kept.pic"});
    const auto traced = rt::traceLog().size();
    loader->load("wide.pic");
    settle();
    const rt::Picture* picture = shown(*loader);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->following().size(), 2u) << "the damaged one left out";
    EXPECT_EQ(picture->following()[0]->height(), 400) << "in their order";
    EXPECT_EQ(picture->following()[1], kept);
    EXPECT_EQ(rt::traceLog().size(), traced) << "nothing shows the damaged one yet";

    // A neighbour read after its page was replaced goes nowhere.
    loader->setNeighbours({"slow.pic"});
    loader->load("kept.pic");
    // This shows kept.pic at once, while its neighbour slow.pic may still be being read. The next
    // load then replaces the page, and settle() lets the late read finish with no page left to
    // follow.
    rt::deliverFinishedWork();
    loader->setNeighbours({});
    loader->load("tall.pic");
    settle();
    ASSERT_TRUE(shown(*loader));
    EXPECT_TRUE(shown(*loader)->following().empty());
}

}  // namespace
