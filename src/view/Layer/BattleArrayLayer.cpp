#include "view/Layer/BattleArrayLayer.h"

#include "controller/SwitchManageLayerEvents.h"
#include "controller/global_func.h"
#include "controller/texture_manager.h"
#include "data/Element.h"
#include "data/HelpGirlTables.h"
#include "data/SkillTables.h"
#include "data/UnitTables.h"
#include "data/constants.h"
#include "engine/ui/Text.h"
#include "proto/Results.h"
#include "view/Layer/Widgets.h"

namespace {

namespace r = proto::result::set_battlearray;

constexpr const char* kClassName = "BattleArrayLayer";
constexpr const char* kCuteRolePath = "role1/";  // CUTE_ROLE_IMAGE_PATH


// The small picture of a model, or nothing when the model has no row.
std::optional<std::string> cutePicture(int modelid) {
    const data::ModelRow* model = data::model_data().find(modelid);
    if (!model) return std::nullopt;
    return std::string(kCuteRolePath) + model->cute_role + ".png";
}

void showPicture(engine::Button* button, const std::optional<std::string>& path) {
    if (!button || !path) return;
    if (TextureManager) {
        TextureManager->loadButtonTextures(kClassName, button, *path, *path, "");
    } else {
        button->loadTextures(*path, *path, "");
    }
}

void notice(const std::string& text, const data::Rgb& colour = data::RISE_WORDS_WARNING) {
    global_ShowBlockWords(text, BlockWordsOptions().withColor(colour));
}

}  // namespace

std::unique_ptr<BattleArrayLayer> BattleArrayLayer::create() {
    return std::make_unique<BattleArrayLayer>();
}

BattleArrayLayer::BattleArrayLayer() : Screen(kClassName, kLayout) {
    if (engine::Widget* root = layoutRoot()) {
        root->setTouchEnabled(true);
        root->addClickEventListener([this](engine::Widget*) { exit(); });
    }
    sure_ = require<engine::Button>("button_sure");
    onClick(sure_, [this](engine::Widget*) { confirm(); });
    initBattleInfos();

    engine::Widget* first = require<engine::Widget>("panel_add");
    first->setName("panel_add1");
    arrays_[1] = first;
    const float step = first->getContentSize().height + kPanelGap;
    for (int pos = 2; pos <= kPositions; ++pos) {
        std::unique_ptr<engine::Widget> copy = first->clone();
        copy->setName("panel_add" + std::to_string(pos));
        copy->setPositionY(first->getPositionY() - step * static_cast<float>(pos - 1));
        engine::Node* parent = first->getParent() ? first->getParent() : this;
        arrays_[pos] = parent->addChild(std::move(copy), first->getLocalZOrder());
    }
    for (int pos = 1; pos <= kPositions; ++pos) {
        initArray(pos);
        updateArray(pos);
    }
    playermodel::getInstance().setFormationScreen(this, this);
}

void BattleArrayLayer::initBattleInfos() {
    battleInfos_ = std::make_shared<battle_infos>();
    for (const auto& [pos, entry] : playermodel::getInstance().curSoul)
        (*battleInfos_)[pos] =
            formation_entry{pos, entry.fight_girl, entry.first_assist, entry.second_assist};
}

engine::Widget* BattleArrayLayer::arrayPanel(int pos) const {
    auto it = arrays_.find(pos);
    return it == arrays_.end() ? nullptr : it->second;
}

void BattleArrayLayer::exit() {
    removeFromParentAtFrameEnd();
}

void BattleArrayLayer::refreshArray(int pos, const formation_entry& entry) {
    (*battleInfos_)[pos] = entry;
}

// ============================================================ drawing

void BattleArrayLayer::initArray(int pos) {
    engine::Widget* panel = arrayPanel(pos);
    for (const char* name : {"button_role", "button_add"})
        onClick(widgets::child<engine::Widget>(panel, name), [this, pos](engine::Widget*) { chooseFighter(pos); });
    for (int slot = 1; slot <= 2; ++slot) {
        auto* place = widgets::child<engine::Widget>(panel, slot == 1 ? "hunyin_role_1" : "hunyin_role_2");
        for (const char* name : {"button_role", "button_add"})
            onClick(widgets::child<engine::Widget>(place, name),
                    [this, pos, slot](engine::Widget*) { chooseAssist(pos, slot); });
    }
}

void BattleArrayLayer::updateArray(int pos) {
    engine::Widget* panel = arrayPanel(pos);
    if (!panel) return;
    auto* first = widgets::child<engine::Widget>(panel, "hunyin_role_1");
    auto* second = widgets::child<engine::Widget>(panel, "hunyin_role_2");
    auto it = battleInfos_->find(pos);
    if (it == battleInfos_->end()) {
        widgets::showChild(panel, "button_role", false);
        widgets::showChild(panel, "button_add", true);
        drawAssist(first, std::nullopt);
        drawAssist(second, std::nullopt);
        return;
    }
    const formation_entry& entry = it->second;
    const playermodel& model = playermodel::getInstance();
    widgets::showChild(panel, "button_add", false);
    widgets::showChild(panel, "button_role", true);
    auto wear = model.soulWear.find(entry.fight_girl);
    const std::string element = wear == model.soulWear.end() ? std::string() : wear->second;
    int costume = -1;
    if (auto config = model.soulConfig.find(entry.fight_girl); config != model.soulConfig.end()) {
        if (auto c = config->second.find(element); c != config->second.end()) costume = c->second;
    }
    if (std::optional<int> modelid =
            data::lookModelId(entry.fight_girl, data::elementIndex(element), costume))
        showPicture(widgets::child<engine::Button>(panel, "button_role"), cutePicture(*modelid));
    drawAssist(first, entry.first_assist);
    drawAssist(second, entry.second_assist);
}

void BattleArrayLayer::drawAssist(engine::Widget* place, std::optional<int> family) {
    if (!place) return;
    const playermodel& model = playermodel::getInstance();
    std::optional<int> rowId;
    if (family) {
        if (auto owned = model.helpgirl.find(*family); owned != model.helpgirl.end()) {
            rowId = owned->second.id;
        } else if (auto other = model.unhaveGirl.find(*family); other != model.unhaveGirl.end()) {
            rowId = other->second.id;
        }
    }
    const data::HelpGirlRow* row = rowId ? data::HelpGirl_data().find(*rowId) : nullptr;
    if (!row) {
        widgets::showChild(place, "button_role", false);
        widgets::showChild(place, "button_add", true);
        widgets::showChild(place, "skill_name", false);
        return;
    }
    widgets::showChild(place, "button_add", false);
    widgets::showChild(place, "button_role", true);
    showPicture(widgets::child<engine::Button>(place, "button_role"), cutePicture(row->model));
    auto* name = widgets::child<engine::Text>(place, "skill_name");
    if (!name) return;
    const data::TotalSkillRow* skill = data::total_skill_data().find(row->skill);
    name->setString(skill ? skill->name : "");
    name->setVisible(true);
}

// ============================================================ choosing

void BattleArrayLayer::chooseFighter(int pos) {
    auto param = std::make_shared<EquipLayerParam>();
    param->showtype = SHOW_TYPE_FIGHT;
    if (auto it = battleInfos_->find(pos); it != battleInfos_->end()) param->soulid = it->second.fight_girl;
    param->pos = pos;
    param->battleinfos = battleInfos_;
    engine::NodeRef<BattleArrayLayer> self(this);
    param->callback = [self, pos] {
        if (BattleArrayLayer* overlay = self.get()) overlay->updateArray(pos);
    };
    SwitchInitParam init;
    init.equip = std::move(param);
    dispatchSwitchShowLayer({"EquipLayer", std::nullopt, std::move(init)});
}

void BattleArrayLayer::chooseAssist(int pos, int slot) {
    std::optional<std::string> element;
    if (auto it = battleInfos_->find(pos); it != battleInfos_->end()) {
        const playermodel& model = playermodel::getInstance();
        if (auto wear = model.soulWear.find(it->second.fight_girl); wear != model.soulWear.end())
            element = wear->second;
    }
    if (!neighbours.chooseAssist) return;
    std::unique_ptr<engine::Node> chooser =
        neighbours.chooseAssist("chooseFight", pos, battleInfos_, slot, std::move(element));
    if (!chooser) return;
    engine::Node* parent = layoutRoot() ? static_cast<engine::Node*>(layoutRoot()) : this;
    engine::Node* shown = parent->addChild(std::move(chooser), kChooserZOrder);
    if (auto* back = shown->findChildByName("button_return")) {
        engine::NodeRef<engine::Node> ref(shown);
        if (auto* button = dynamic_cast<engine::Widget*>(back))
            button->addClickEventListener([ref](engine::Widget*) {
                if (engine::Node* list = ref.get()) list->removeFromParentAtFrameEnd();
            });
    }
}

// ============================================================ confirming

void BattleArrayLayer::confirm() {
    if (!neighbours.isNormalFight || !neighbours.isNormalFight()) {
        notice("当前不能切换阵容~~~");
        exit();
        return;
    }
    sure_->setBright(false);
    engine::NodeRef<BattleArrayLayer> self(this);
    playermodel::getInstance().updateBattleArray(*battleInfos_, [self](int result, int errpos, int errmsg) {
        if (BattleArrayLayer* overlay = self.get()) overlay->answered(result, errpos, errmsg);
    });
}

void BattleArrayLayer::answered(int result, int errpos, int errmsg) {
    auto dropAssists = [this, errpos] {
        if (auto it = battleInfos_->find(errpos); it != battleInfos_->end()) {
            it->second.first_assist.reset();
            it->second.second_assist.reset();
        }
        updateArray(errpos);
    };
    if (result == proto::result::kDone) {
        notice("即将切换阵容~~~", data::RISE_WORDS_SUCCESS);
        exit();
    } else if (result == r::kEmpty) {
        notice("出战灵械娘不能为空");
        sure_->setBright(true);
    } else if (result == r::kUnchanged) {
        exit();
    } else if (result == r::kGirlRefused && errmsg == r::kGirlNotOwned) {
        notice("未拥有此灵械娘");
        const auto& squad = playermodel::getInstance().curSoul;
        if (auto it = squad.find(errpos); it != squad.end()) {
            (*battleInfos_)[errpos] = it->second;
        } else {
            battleInfos_->erase(errpos);
        }
        updateArray(errpos);
        sure_->setBright(true);
    } else if (result == r::kGirlRefused && errmsg == r::kGirlTwice) {
        notice("灵械娘选择重复");
        battleInfos_->erase(errpos);
        updateArray(errpos);
        sure_->setBright(true);
    } else if (result == r::kAssistRefused && errmsg >= r::kAssistNotOwned && errmsg <= r::kAssistTwice) {
        notice(errmsg == r::kAssistNotOwned       ? "未拥有此助战械娘"
               : errmsg == r::kAssistOtherElement ? "助战械娘与灵械娘属性不符"
                                                  : "助战械娘选择重复");
        dropAssists();
        sure_->setBright(true);
    } else {
        // A refusal of a reason this client does not know has nothing to repair either.
        notice("阵容更新失败!!!", data::RISE_WORDS_FAIL);
        sure_->setBright(true);
    }
}
