// The textbook's pages as the build sets them, before they become the drawings of the
// runnable tree: seven SVG 1.1 documents of an A4 page, each complete in itself, its words
// drawn as outlines.
#include <filesystem>
#include <regex>
#include <string>

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

const std::filesystem::path kPages = std::filesystem::path(LESSON_SVG_DIR) / "bu3l2";

// What is wrong with one element for a page file, or "" when nothing is.
std::string offence(const pugi::xml_node& node) {
    static const std::regex ownOpacity(R"((^|[;\s])opacity\s*:)");
    static const std::regex outsideUrl(R"(url\(\s*[^#\s])");
    const std::string name = node.name();
    if (name == "text" || name == "tspan") return "a <text> element";
    if (name == "script" || name == "foreignObject" || name == "image") return "an element <" + name + ">";
    for (const pugi::xml_attribute& a : node.attributes()) {
        const std::string attribute = a.name();
        const std::string value = a.value();
        if ((attribute == "href" || attribute == "xlink:href") && value.rfind('#', 0) != 0)
            return "<" + name + "> refers to " + value;
        if (attribute.rfind("on", 0) == 0) return "<" + name + "> has the handler " + attribute;
        if (attribute == "opacity" || (attribute == "style" && std::regex_search(value, ownOpacity)))
            return "<" + name + "> has an opacity of its own";
        if (std::regex_search(value, outsideUrl)) return "<" + name + "> refers to " + value;
    }
    return "";
}

struct Inspector : pugi::xml_tree_walker {
    std::string found;
    bool for_each(pugi::xml_node& node) override {
        if (node.type() == pugi::node_element) found = offence(node);
        return found.empty();
    }
};

TEST(PageFiles, SevenFilesEachAnA4SvgPageCompleteInItself) {
    int files = 0, drawings = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kPages)) files += entry.path().extension() == ".svg";
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(DIST_DIR) / "bu3l2"))
        drawings += entry.path().extension() == ".drawing";
    EXPECT_EQ(files, 7);
    EXPECT_EQ(drawings, 7) << "each page in the runnable tree";
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE("page file " + std::to_string(n));
        pugi::xml_document doc;
        const auto parsed = doc.load_file((kPages / (std::to_string(n) + ".svg")).c_str());
        ASSERT_TRUE(parsed) << parsed.description();
        pugi::xml_node svg = doc.document_element();
        EXPECT_STREQ(svg.name(), "svg");
        EXPECT_STREQ(svg.attribute("version").value(), "1.1");
        EXPECT_STREQ(svg.attribute("width").value(), "595");
        EXPECT_STREQ(svg.attribute("height").value(), "842");
        EXPECT_STREQ(svg.attribute("viewBox").value(), "0 0 595 842");
        Inspector inspector;
        inspector.found = offence(svg);
        if (inspector.found.empty()) svg.traverse(inspector);
        EXPECT_EQ(inspector.found, "");
        // The words are there, as glyph outlines: even a bare page holds dozens of glyphs.
        EXPECT_GT(svg.select_nodes("//*[local-name()='use']").size(), 40u);
    }
}

}  // namespace
