// The floors of the source tree, read from the includes themselves (the
// include roots of the build refuse most wrong includes; this also catches
// relative paths that slip past them): what each folder may include.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Floor {
    const char* folder;               // under the source tree
    std::vector<std::string> mayUse;  // first path piece of a quoted include
};

std::vector<std::string> violations(const Floor& floor) {
    std::vector<std::string> out;
    const fs::path root = fs::path(RK_SOURCE_DIR) / floor.folder;
    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string path = m[1];
            const std::string first = path.substr(0, path.find('/'));
            bool ok = path.find('/') != std::string::npos;
            ok = ok && std::find(floor.mayUse.begin(), floor.mayUse.end(), first) != floor.mayUse.end();
            if (!ok) {
                out.push_back(fs::relative(entry.path(), RK_SOURCE_DIR).string() + ":" +
                              std::to_string(number) + ": " + path);
            }
        }
    }
    return out;
}

}  // namespace

TEST(SourceFloors, EachFolderIncludesOnlyTheFloorsBelowIt) {
    const Floor floors[] = {
        {"engine", {"engine"}},
        {"src/proto", {"proto", "engine"}},
        {"src/data", {"data", "engine"}},
        // The local server shares the codec, the catalogue and the tables, never the client's own code.
        {"devserver", {"devserver", "engine", "proto", "data"}},
    };
    for (const Floor& floor : floors) {
        SCOPED_TRACE(floor.folder);
        std::vector<std::string> wrong = violations(floor);
        std::string text;
        for (const std::string& w : wrong) text += w + "\n";
        EXPECT_TRUE(wrong.empty()) << text;
    }
}
