// The build's converter: what librsvg draws for the kinds of document the lesson's artwork
// and pages are made of is kept exactly, and a document that needs anything else is refused
// by name instead of turning into a drawing that looks different.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status;
    std::string output;  // standard output and error together
};

Outcome run(const std::string& arguments) {
    Outcome r{-1, {}};
    FILE* pipe = popen((std::string(MAKE_DRAWINGS) + " " + arguments + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer;
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) r.output.append(buffer.data(), n);
    r.status = pclose(pipe);
    return r;
}

class MakeDrawings : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(folder_); }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path write(const std::string& name, const std::string& body, const std::string& root = "") {
        const fs::path file = folder_ / (name + ".svg");
        std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                            << (root.empty() ? "width=\"40\" height=\"30\" viewBox=\"0 0 40 30\"" : root) << ">" << body
                            << "</svg>\n";
        return file;
    }
    fs::path drawingOf(const fs::path& svg) const { return fs::path(svg).replace_extension(".drawing"); }

    fs::path folder_ = fs::temp_directory_path() / ("make_drawings_" + std::to_string(::getpid()));
};

// Gradients in either unit and under their own transformations, clips, dashes, strokes
// under a squashing transformation, rounded rectangles, arcs, a view box of another size
// than the document and one stretched to its box: painted from the drawing at sizes that
// are no multiple of the document's, every pixel is librsvg's, but for a level at most
// where the box has not quite the document's shape (the two compute the fit a little
// differently).
TEST_F(MakeDrawings, KeepsWhatLibrsvgDrawsAtAnyScale) {
    const std::string body = R"svg(
<defs>
  <linearGradient id="a" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#fa3"/><stop offset="1" stop-color="#039" stop-opacity="0.4"/></linearGradient>
  <radialGradient id="b" gradientUnits="userSpaceOnUse" cx="20" cy="15" r="9" gradientTransform="rotate(20 20 15) scale(1.3 0.7)" spreadMethod="reflect"><stop offset="0.2" stop-color="#fff"/><stop offset="0.9" stop-color="#6a2"/></radialGradient>
  <clipPath id="c"><circle cx="20" cy="15" r="11"/><rect x="0" y="0" width="6" height="6"/></clipPath>
</defs>
<rect x="1" y="1" width="38" height="28" rx="5" fill="url(#a)" stroke="#224" stroke-width="1.3" stroke-dasharray="3 1.5 0.5 1.5" stroke-dashoffset="2"/>
<g clip-path="url(#c)" transform="translate(1 2) skewX(10)"><rect width="40" height="30" fill="url(#b)" fill-opacity="0.8"/></g>
<path d="M5 25 A8 5 30 0 1 35 24" fill="none" stroke="#a00" stroke-width="2" stroke-linecap="round" stroke-linejoin="bevel" transform="scale(1 0.6) translate(0 12)"/>
<polygon points="30,3 38,12 26,10" fill="#074" fill-rule="evenodd" stroke="#000" stroke-width="0.4" stroke-linejoin="miter" stroke-miterlimit="2"/>)svg";
    for (const auto& [name, root] : {std::pair{"own", std::string()},
                                     {"larger", "width=\"80\" height=\"60\" viewBox=\"0 0 40 30\""},
                                     {"stretched", "width=\"40\" height=\"30\" viewBox=\"-2 -2 44 34\" preserveAspectRatio=\"none\""}}) {
        const fs::path svg = write(name, body, root);
        const Outcome made = run(svg.string() + " " + drawingOf(svg).string());
        ASSERT_EQ(made.status, 0) << made.output;
        // 1 and 2.8 keep the document's shape, the others round it.
        const Outcome compared = run("--compare " + svg.string() + " " + drawingOf(svg).string() + " 0.37 1 1.41 2.8 5.3");
        ASSERT_EQ(compared.status, 0) << compared.output;
        std::istringstream lines(compared.output);
        int count = 0;
        for (std::string line; std::getline(lines, line); ++count) {
            const auto at = line.find("largest difference ");
            ASSERT_NE(at, std::string::npos) << line;
            const int most = std::stoi(line.substr(at + 19));
            const bool ownShape = line.find(" at 1 (") != std::string::npos || line.find(" at 2.8 (") != std::string::npos;
            EXPECT_LE(most, ownShape ? 0 : 1) << line;
        }
        EXPECT_EQ(count, 5) << compared.output;
    }
}

TEST_F(MakeDrawings, RefusesWhatADrawingCannotHoldByName) {
    struct Case { const char* name; std::string body; const char* root; const char* said; };
    const Case cases[] = {
        {"text", "<text x=\"2\" y=\"20\">x</text>", "", "text"},
        {"image", "<image width=\"4\" height=\"4\" xlink:href=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==\"/>", "",
         "a source other than a colour or a gradient"},
        {"opacity", "<g opacity=\"0.5\"><rect width=\"4\" height=\"4\"/><rect x=\"2\" width=\"4\" height=\"4\"/></g>", "",
         "which a drawing cannot hold"},
        {"mask", "<mask id=\"m\"><rect width=\"4\" height=\"4\" fill=\"#fff\"/></mask><rect width=\"9\" height=\"9\" mask=\"url(#m)\"/>", "",
         "which a drawing cannot hold"},
        {"filter", "<filter id=\"f\"><feGaussianBlur stdDeviation=\"1\"/></filter><rect width=\"9\" height=\"9\" filter=\"url(#f)\"/>", "",
         "which a drawing cannot hold"},
        {"aspect", "<rect width=\"9\" height=\"9\"/>", "width=\"40\" height=\"30\" viewBox=\"0 0 9 9\" preserveAspectRatio=\"xMinYMin\"",
         "preserveAspectRatio=\"xMinYMin\""},
        {"viewless", "<rect width=\"9\" height=\"9\"/>", "width=\"40\" height=\"30\"", "no view box"},
    };
    for (const Case& c : cases) {
        const fs::path svg = write(c.name, c.body, c.root);
        const Outcome r = run(svg.string() + " " + drawingOf(svg).string());
        EXPECT_NE(r.status, 0) << c.name;
        EXPECT_NE(r.output.find(c.said), std::string::npos) << c.name << ": " << r.output;
        EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << "one line: " << r.output;
        EXPECT_FALSE(fs::exists(drawingOf(svg))) << c.name;
    }
}

// Entities that refer to each other make libxml2 expand them without end and lose what it
// allocated; such a document never reaches librsvg.
TEST_F(MakeDrawings, RefusesADocumentTypeBeforeItIsParsed) {
    const fs::path svg = folder_ / "entities.svg";
    std::ofstream(svg) << "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [<!ENTITY a \"&b;\"><!ENTITY b \"&a;\">]>\n"
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 9 9\"><desc>&a;</desc></svg>\n";
    const Outcome r = run(svg.string() + " " + drawingOf(svg).string());
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("declares a document type"), std::string::npos) << r.output;
}

}  // namespace
