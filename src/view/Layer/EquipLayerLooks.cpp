// The roster's element panel: the five looks of the shown girl with their
// clothes levels and bonus texts, browsing any look, wearing the one shown and
// choosing its costume.

#include <string>

#include "controller/global_func.h"
#include "data/Element.h"
#include "data/constants.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "model/playermodel.h"
#include "view/Layer/EquipLayer.h"
#include "view/Layer/EquipLayerModel.h"
#include "view/Sprite/ItemsPanel.h"

namespace {

struct ElementLook {
    const char* picture;  // "EquipLayer/" + picture + ("" | "_on" | "_off") + ".png"
    const char* label1;   // "num" is the bonus number
    const char* label2;
};

// By element index 1..5.
constexpr ElementLook kLooks[] = {
    {"feng", "对水元素伤害+num%", "受到伤害-num%"}, {"huo", "对风元素伤害+num%", "受到伤害-num%"},
    {"shui", "对火元素伤害+num%", "受到伤害-num%"}, {"guang", "对暗元素伤害+num%", "受到伤害-num%"},
    {"an", "对光元素伤害+num%", "受到伤害-num%"},
};

// The search resumes after the inserted digits, so text already replaced is not scanned again.
// With 12, "受到伤害-num%" becomes "受到伤害-12%"; a text without "num" comes back unchanged.
std::string replaceNum(std::string text, int number) {
    const std::string n = std::to_string(number);
    for (size_t at = text.find("num"); at != std::string::npos; at = text.find("num", at + n.size()))
        text.replace(at, 3, n);
    return text;
}

// An index without an element gives an empty string, which changeElement takes as a reason to
// stop.
std::string elementAt(int index) {
    auto e = data::elementFromIndex(index);
    return e ? std::string(data::elementName(*e)) : std::string();
}

// -1 locked, else the clothes level.
int clothesLevel(int soul, const std::string& element) {
    const auto& clothes = playermodel::getInstance().soulClothes;
    auto it = clothes.find(soul);
    if (it == clothes.end()) return -1;
    auto level = it->second.find(element);
    return level == it->second.end() ? -1 : level->second;
}

// Returns a copy, empty when the girl or the look has no entry, so callers can count or loop
// without checking first.
std::vector<int> dressesOf(int soul, const std::string& element) {
    const auto& dresses = playermodel::getInstance().soulDress;
    auto it = dresses.find(soul);
    if (it == dresses.end()) return {};
    auto list = it->second.find(element);
    return list == it->second.end() ? std::vector<int>{} : list->second;
}

// Empty when no look is recorded for the girl. That differs from every element name, so the wear
// button then shows for whichever unlocked look is browsed.
std::string wornOf(int soul) {
    const auto& wear = playermodel::getInstance().soulWear;
    auto it = wear.find(soul);
    return it == wear.end() ? std::string() : it->second;
}

}  // namespace

void EquipLayer::wireLooks() {
    for (int index = 1; index <= 5; ++index) {
        auto* button = require<engine::Button>("panel_yuansu/button_" + std::to_string(index));
        button->setTag(index);
        onClick(button, [this, index](engine::Widget*) { changeElement(index); });
    }
    onClick(wearButton_, [this](engine::Widget*) { changeWear(); });
    onClick(dressButton_, [this](engine::Widget*) { chooseDress(); });
}

// An index outside 1..5 is ignored, which lets changeElement pass on whatever index the previous
// look gives. `kind` is not checked and must be 0 to 2. Index 2 with kind 1 loads
// "EquipLayer/huo_on.png", and the same frame serves all three button states.
void EquipLayer::setElementPictures(int index, int kind) {
    if (index < 1 || index > 5) return;
    static constexpr const char* kSuffix[] = {"", "_on", "_off"};
    const std::string frame = std::string("EquipLayer/") + kLooks[index - 1].picture + kSuffix[kind] + ".png";
    auto* button = require<engine::Button>("panel_yuansu/button_" + std::to_string(index));
    button->loadTextures(frame, frame, frame, engine::ImageSource::Frame);
}

// Redraws the whole panel from the player model and the role info, so it can be called again after
// either changes. Does nothing when the shown girl has no role info.
void EquipLayer::updateClothesPanel() {
    RoleInfo* info = shownInfo();
    if (!info) return;
    for (int index = 1; index <= 5; ++index) {
        const std::string element = elementAt(index);
        const int level = clothesLevel(curSoul_, element);
        auto* attr = require<engine::Text>("panel_yuansu/button_" + std::to_string(index) + "/attr");
        if (element == info->curClothes) {
            setElementPictures(index, level >= 0 ? 1 : 2);  // a locked look is browsed in its locked pictures
            // Levels 0 and -1 both give the base number; without the test a locked look would show
            // one less than the base. Level 3 shows the base plus 3, in both labels.
            const int bonus = level > 0 ? data::ELEMENT_ADD_NUM + level : data::ELEMENT_ADD_NUM;
            textAt("describle/label1")->setString(replaceNum(kLooks[index - 1].label1, bonus));
            textAt("describle/label2")->setString(replaceNum(kLooks[index - 1].label2, bonus));
        } else {
            setElementPictures(index, level >= 0 ? 0 : 2);
        }
        // Level 0 is unlocked but has nothing to add, so it hides the label just as a locked look
        // does.
        attr->setVisible(level > 0);
        if (level > 0) attr->setString("+" + std::to_string(level));
    }
    const bool locked = clothesLevel(curSoul_, info->curClothes) < 0;
    // Wearing is offered only for an unlocked look that she is not wearing already.
    wearButton_->setVisible(!locked && info->curClothes != wornOf(curSoul_));
    // With a single costume entry there is nothing to choose between, so the button needs at least
    // two.
    dressButton_->setVisible(dressesOf(curSoul_, info->curClothes).size() > 1);
}

// Browses a look without sending a request: the role info's model is rebuilt and the screen
// redrawn from it, while the worn look in the player model stays as it was. A tap on the look
// already shown ends early.
void EquipLayer::changeElement(int index) {
    auto* button = require<engine::Button>("panel_yuansu/button_" + std::to_string(index));
    RoleInfo* info = shownInfo();
    const std::string element = elementAt(index);
    if (!button->isBright() || !info || element.empty() || element == info->curClothes) return;
    // The old button is reset first, while the role info still names the look being left; a locked
    // look returns to its locked pictures, not the normal ones.
    const int previous = data::elementIndex(info->curClothes);
    setElementPictures(previous, clothesLevel(curSoul_, info->curClothes) >= 0 ? 0 : 2);
    // The costume configured for the new look is used, or -1 when none is recorded.
    rebuildModel(curSoul_, element, soulConfigOf(curSoul_, element));
    const bool unlocked = clothesLevel(curSoul_, element) >= 0;
    setElementPictures(index, unlocked ? 1 : 2);
    wearButton_->setVisible(unlocked && element != wornOf(curSoul_));
    updateRoleInfo();
}

void EquipLayer::changeWear() {
    RoleInfo* info = shownInfo();
    if (!wearButton_->isBright() || !info) return;
    const int soul = curSoul_;
    const std::string element = info->curClothes;
    // The answer may arrive after the screen has gone, so the callback holds a node reference and
    // tests it before touching any member. The girl is copied because another one may be shown by
    // then.
    engine::NodeRef<EquipLayer> self(this);
    sendFrom(wearButton_, [&] { playermodel::getInstance().changeSoulWear(soul, element, [self, soul](int code) {
        if (!self) return;
        EquipLayer* layer = self.get();
        if (code == 1) {
            global_ShowBlockWords("属性切换成功", BlockWordsOptions().withColor(data::RISE_WORDS_SUCCESS));
            layer->loadHead(soul);
            // Set only when the screen serves one position of an edited list. The list is
            // dereferenced unchecked here, so a position must always come with a list.
            if (layer->workpos_) {
                (*layer->battleList_)[*layer->workpos_] =
                    formation_entry{*layer->workpos_, soul, std::nullopt, std::nullopt};
            }
            layer->wearButton_->setVisible(false);
        } else if (code == 2) {
            global_ShowBlockWords("未拥有该角色");
        } else if (code == 3) {
            global_ShowBlockWords("该角色属性未解锁");
        } else {
            engine::logf("更换失败");
        }
    }); });
}

// Opens a picker with the costumes of the look shown; the request goes out only when an entry is
// picked.
void EquipLayer::chooseDress() {
    RoleInfo* info = shownInfo();
    if (!dressButton_->isBright() || !info) return;
    std::vector<ItemsPanelEntry> candidates;
    for (int dress : dressesOf(curSoul_, info->curClothes)) {
        // -1 stands for wearing no costume, so it is not an item to list. The list {-1, 7} offers
        // only 7.
        if (dress != -1) candidates.push_back({dress, std::nullopt});
    }
    if (candidates.empty()) return;
    const int soul = curSoul_;
    const std::string element = info->curClothes;
    engine::NodeRef<EquipLayer> self(this);
    // The callbacks are built before the panel exists, so they share this holder, which is filled
    // when the panel is added at the end.
    auto picker = std::make_shared<engine::NodeRef<ItemsPanel>>();
    const auto send = [self, soul, element, picker](int dress) {
        playermodel::getInstance().changeSoulConfig(
            soul, element, dress, [self, soul, element, picker, dress](int code, int favor) {
                // The panel closes on every answer, failures included, and before the screen test,
                // because it is reached through its own reference.
                if (ItemsPanel* open = picker->get()) open->exit();
                if (!self) return;
                EquipLayer* layer = self.get();
                if (code == 1) {
                    std::vector<std::string> lines = {"服装切换成功"};
                    // The favor line needs a costume put on and a positive gain: a favor of 5 adds
                    // "好感度+5", while taking a costume off shows only the success line.
                    if (dress != -1 && favor > 0) lines.push_back("好感度+" + std::to_string(favor));
                    global_ShowBlockWords(lines, BlockWordsOptions().withColor(data::RISE_WORDS_SUCCESS));
                    // The girl's role info is rebuilt even if another girl is shown by now, but
                    // the screen is redrawn only when she is still the one shown.
                    if (layer->roleInfos_.count(soul)) {
                        layer->rebuildModel(soul, element, soulConfigOf(soul, element));
                        if (layer->curSoul_ == soul) layer->updateRoleInfo();
                    }
                } else if (code == 2) {
                    global_ShowBlockWords("该角色未解锁",
                                          BlockWordsOptions().withColor(data::RISE_WORDS_FAIL));
                } else if (code == 3) {
                    global_ShowBlockWords("该角色属性未解锁",
                                          BlockWordsOptions().withColor(data::RISE_WORDS_FAIL));
                } else if (code == 4) {
                    global_ShowBlockWords("该角色服装未拥有",
                                          BlockWordsOptions().withColor(data::RISE_WORDS_FAIL));
                }
            });
    };
    ItemsPanelCallbacks callbacks;
    // Picking the costume in use takes it off by sending -1; picking another one sends its id.
    callbacks.used = [send](int, const std::optional<PartOrder>&) { send(-1); };
    callbacks.unused = [send](int itemid, const std::optional<PartOrder>&) { send(itemid); };
    ItemsPanelCurrent current;
    current.id = info->curDress;
    *picker = addChild(ItemsPanel::create(data::kITEM_CLOTHES, std::move(candidates), current,
                                          std::move(callbacks), data::ITEMPANEL_TYPE_DRESS),
                       kPickerZ, kPickerName);
}
