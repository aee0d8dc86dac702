/*
 * Turns an element name into its badge's image path by exact, case-sensitive lookup in a fixed
 * table.
 */
#include "fight/FightConstants.h"

#include <map>

std::string attrBadgeFrame(const std::string& element) {
    // Built once, on the first call; later calls only search it.
    static const std::map<std::string, std::string> frames = {
        {"dark", "public/part_bg/shuxing/an.png"},     {"fire", "public/part_bg/shuxing/huo.png"},
        {"light", "public/part_bg/shuxing/guang.png"}, {"water", "public/part_bg/shuxing/shui.png"},
        {"wind", "public/part_bg/shuxing/feng.png"},
    };
    auto it = frames.find(element);
    return it == frames.end() ? std::string() : it->second;
}
