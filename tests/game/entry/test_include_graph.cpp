// The game's source files include one another without a circle: a file pair
// (Name.h with Name.cpp) is one unit, and no unit reaches itself again
// through the quoted includes of src/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Graph = std::map<std::string, std::set<std::string>>;

// Unit -> the units it includes, for every .h and .cpp below `root`; an include
// names a unit when it resolves to a file below `root`.
Graph unitsBelow(const fs::path& root) {
    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    Graph graph;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        const std::string unit = fs::relative(entry.path(), root).replace_extension().string();
        graph[unit];
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const fs::path target = root / std::string(m[1]);
            if (!fs::exists(target)) continue;  // the engine's headers and the like
            const std::string to = fs::path(std::string(m[1])).replace_extension().string();
            if (to != unit) graph[unit].insert(to);
        }
    }
    return graph;
}

// One circle as "a -> b -> a", or "" when there is none.
std::string findCircle(const Graph& graph) {
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::vector<std::string> path;
    std::string found;
    std::function<bool(const std::string&)> visit = [&](const std::string& unit) {
        state[unit] = 1;
        path.push_back(unit);
        auto it = graph.find(unit);
        if (it != graph.end()) {
            for (const std::string& next : it->second) {
                if (state[next] == 1) {
                    for (auto p = std::find(path.begin(), path.end(), next); p != path.end(); ++p)
                        found += *p + " -> ";
                    found += next;
                    return true;
                }
                if (state[next] == 0 && visit(next)) return true;
            }
        }
        path.pop_back();
        state[unit] = 2;
        return false;
    };
    for (const auto& [unit, _] : graph)
        if (state[unit] == 0 && visit(unit)) break;
    return found;
}

TEST(IncludeGraph, FindsACircleInAFixture) {
    const Graph circle = {{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}, {"d", {"a"}}};
    EXPECT_EQ(findCircle(circle), "a -> b -> c -> a");
    const Graph tree = {{"a", {"b", "c"}}, {"b", {"c"}}, {"c", {}}};
    EXPECT_EQ(findCircle(tree), "");
}

TEST(IncludeGraph, TheGamesSourcesHaveNoCircle) {
    const Graph graph = unitsBelow(fs::path(RK_SOURCE_DIR) / "src");
    ASSERT_TRUE(graph.count("network/network"));
    ASSERT_TRUE(graph.at("controller/global_logout").count("network/network"));
    EXPECT_EQ(findCircle(graph), "");
}

}  // namespace
