/*
 * Shows the player's profile and runs its sound switches, code redemption and renaming. The
 * constructor fills the widgets from the playermodel and audio_manager singletons and then
 * attaches the listeners that lead to the other methods. Redeeming and renaming each send a
 * request and finish in a callback. The redeem panel is part of the screen's layout and is merely
 * hidden and shown, while the rename view is loaded afresh for each opening and removed by
 * closeRename().
 */
#include "view/Layer/UserInfoLayer.h"

#include <utility>

#include "config.h"
#include "controller/SwitchManageLayerEvents.h"
#include "controller/audio_manager.h"
#include "controller/global_func.h"
#include "controller/services_manager.h"
#include "controller/texture_manager.h"
#include "data/Element.h"
#include "data/ItemTable.h"
#include "data/UnitTables.h"
#include "data/audio_constants.h"
#include "data/constants.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "model/playermodel.h"
#include "proto/Results.h"
#include "settings.h"
#include "view/Layer/NameGen/namegen.h"
#include "view/Layer/TopcostLayer.h"

namespace {

constexpr const char* kBackground = "mainScenebg/selfinfobg2.png";
constexpr const char* kLeadFigure = "role/guide.png";
constexpr const char* kFieldBackground = "login/editBoxBG.png";
constexpr engine::Color3B kHintRed{255, 0, 0};
constexpr engine::Color3B kPlaceholderGrey{100, 100, 100};
constexpr float kMusicVolume = 0.8f;

// The model of the look a girl wears: her costume's for that look when she wears one, else her own.
const data::ModelRow* wornModel(int girl) {
    const playermodel& model = playermodel::getInstance();
    auto wear = model.soulWear.find(girl);
    // A girl without an entry in soulWear counts as element 0, which also picks the look in the
    // fallback below.
    const int element = wear == model.soulWear.end() ? 0 : data::elementIndex(wear->second);
    int modelId = 0;
    // A costume is stored per girl and per look, so it can apply only when both maps know the
    // girl.
    if (auto config = model.soulConfig.find(girl);
        config != model.soulConfig.end() && wear != model.soulWear.end()) {
        auto costume = config->second.find(wear->second);
        if (costume != config->second.end() && costume->second > 0) {
            if (const data::ItemRow* item = data::item_data().find(costume->second))
                modelId = item->modelFor(element).value_or(0);
        }
    }
    // Zero stands for "no costume model": nothing worn for this look, an unknown item, or an item
    // without a model for the element. Each of these falls back to the girl's own row.
    if (modelId == 0) {
        if (const data::MajorFactorRow* row = data::major_factor_data().find(girl))
            modelId = row->modelFor(element);
    }
    // Callers must be ready for nullptr, which comes back when neither source gives an id.
    return modelId ? data::model_data().find(modelId) : nullptr;
}

// The model of the look a girl wears without her costume (the head shows her own face).
const data::ModelRow* ownModel(int girl) {
    const playermodel& model = playermodel::getInstance();
    // The look is chosen as in wornModel(), but soulConfig is never consulted, so a costume
    // changes the large figure and not the head.
    auto wear = model.soulWear.find(girl);
    const int element = wear == model.soulWear.end() ? 0 : data::elementIndex(wear->second);
    const data::MajorFactorRow* row = data::major_factor_data().find(girl);
    const int modelId = row ? row->modelFor(element) : 0;
    return modelId ? data::model_data().find(modelId) : nullptr;
}

}  // namespace

std::string UserInfoLayer::nicknameHint(data::NicknameCheck check) {
    // With no default case, a compiler can warn when a new check result lacks its text. Ok gives
    // an empty string; confirmRename() asks for a hint only after ruling Ok out.
    switch (check) {
        case data::NicknameCheck::BadCharacters:
            return "昵称不得包含特殊字符!!!";
        case data::NicknameCheck::TooShort:
            return "昵称长度必须大于四个字符或两个汉字";
        case data::NicknameCheck::TooLong:
            return "昵称长度必须小于二十一个字符或七个汉字";
        case data::NicknameCheck::Ok:
            break;
    }
    return {};
}

UserInfoLayer::RedeemOutcome UserInfoLayer::redeemOutcome(int64_t result) {
    namespace r = proto::result::use_certificate_code;
    // The flag beside each text tells redeem() whether to hide the panel. It is true for kDone
    // alone; an unlisted result gets the general failure text and leaves the panel open.
    switch (result) {
        case proto::result::kDone:
            return {"兑换码使用成功，礼包已发送至邮箱", true};
        case r::kUsed:
            return {"兑换码已被使用", false};
        case r::kKindReceived:
            return {"已领取过该类礼包", false};
        case r::kInvalid:
            return {"兑换码无效", false};
        default:
            return {"兑换码使用失败", false};
    }
}

std::string UserInfoLayer::trimCode(const std::string& typed) {
    // Blanks inside the code survive: for a space, a tab, "AB 12" and a newline, first is 2 and
    // last is 6, so substr(2, 5) gives "AB 12".
    const size_t first = typed.find_first_not_of(" \t\r\n");
    // For all-blank input the substr below would start at npos and throw std::out_of_range.
    if (first == std::string::npos) return {};
    const size_t last = typed.find_last_not_of(" \t\r\n");
    return typed.substr(first, last - first + 1);
}

std::unique_ptr<UserInfoLayer> UserInfoLayer::create() {
    return std::make_unique<UserInfoLayer>();
}

UserInfoLayer::UserInfoLayer() : Screen("UserInfoLayer", kLayout) {
    if (TextureManager)
        TextureManager->loadImageViewTexture(className(), require<engine::ImageView>("bg2"), kBackground);
    // openRename() and closeRename() use this pointer to hide and restore the profile box, so it
    // has to be set before their listeners can run.
    box_ = require<engine::Widget>("box");
    showInfo();
    showFigure();
    const audio_manager& audio = audio_manager::getInstance();
    require<engine::Widget>("frame_main/button_music")->setBright(audio.open_music);
    require<engine::Widget>("frame_main/button_set")->setBright(audio.open_effect);
    require<engine::Widget>("frame_main/button_code")->setVisible(true);
    require<engine::Widget>("panel_conversion_code")->setVisible(false);

    // The switches act on every touch whatever their look; the look says whether they are on.
    for (const char* name : {"frame_main/button_music", "frame_main/button_set"}) {
        auto* button = require<engine::Widget>(name);
        // Which switch this is gets settled here, once, and is kept as a bool in the listener.
        button->addTouchEventListener([this, music = std::string(name) == "frame_main/button_music"](
                                          engine::Widget*, engine::TouchEventType type) {
            // One tap reports several touch events; acting on the last alone flips the switch once
            // per tap.
            if (type != engine::TouchEventType::Ended) return;
            music ? toggleMusic() : toggleEffect();
        });
    }
    onClick(require<engine::Widget>("frame_main/button_code"), [this](engine::Widget*) { openRedeem(); });
    onClick(require<engine::Widget>("panel_conversion_code/code_box/button_sure"),
            [this](engine::Widget*) { redeem(); });
    engine::Widget* redeemPanel = require<engine::Widget>("panel_conversion_code");
    redeemPanel->setTouchEnabled(true);
    // A tap on the panel itself dismisses it without sending anything. The typed code stays in the
    // field until openRedeem() clears it.
    redeemPanel->addClickEventListener([redeemPanel](engine::Widget*) { redeemPanel->setVisible(false); });
    onClick(require<engine::Widget>("box/revise_name"), [this](engine::Widget*) { openRename(); });

    engine::Widget* back = require<engine::Widget>("Panel_9");
    back->setTouchEnabled(true);
    back->addClickEventListener([](engine::Widget*) {
        dispatchSwitchShowLayer({"MainLayer", std::nullopt, std::nullopt});
    });
}

void UserInfoLayer::showInfo() {
    const playermodel& model = playermodel::getInstance();
    require<engine::Text>("box/name")->setString(model.nickname);
    require<engine::Text>("box/lv_number")->setString(std::to_string(model.grade));
    // The cast drops any fraction: a power of 1234.7 would show as 1234, where to_string on a
    // floating value would print 1234.700000.
    require<engine::Text>("box/power")
        ->setString(std::to_string(static_cast<int64_t>(model.basicmodel.science_point)));
    require<engine::Text>("box/id_number")->setString(std::to_string(model.playerid));
    require<engine::Text>("box/Label_141")
        ->setString("QQ群:" + configSettings().getOr(Settings::kCommunityGroup, ""));
    auto* head = require<engine::ImageView>("box/headimage");
    // A showgirl of 0 means no girl is chosen, and the stock head is used. If a chosen girl has no
    // model or no head image, no picture is loaded here and the widget keeps what it has.
    if (model.showgirl == 0) {
        head->loadTexture(data::HEAD_SCULPTURE_0);
    } else if (const data::ModelRow* m = ownModel(model.showgirl); m && m->head_image) {
        head->loadTexture("StageRes/role/wuji/" + *m->head_image + ".png");
    }
}

void UserInfoLayer::showFigure() {
    auto* role = require<engine::ImageView>("role");
    role->loadTexture("");
    const playermodel& model = playermodel::getInstance();
    std::string picture = kLeadFigure;
    if (model.showgirl != 0) {
        const data::ModelRow* m = wornModel(model.showgirl);
        // Leaves before any picture is requested, so a girl without a model is not replaced by the
        // lead figure.
        if (!m) return;
        picture = "role/" + m->role_image + ".png";
    }
    if (TextureManager) TextureManager->loadImageViewTexture(className(), role, picture);
}

void UserInfoLayer::toggleMusic() {
    audio_manager& audio = audio_manager::getInstance();
    if (audio.open_music) {
        audio.setMusicSwitch(false);
    } else {
        audio.setMusicSwitch(true);
        // Switching on also asks for the main track; switching off needs just the switch call.
        audio.playbackgroundMusic(data::MAIN_BGM, true, kMusicVolume);
    }
    // The look is read back from the manager after the change, so the button shows the state
    // actually held there.
    require<engine::Widget>("frame_main/button_music")->setBright(audio.open_music);
}

void UserInfoLayer::toggleEffect() {
    audio_manager& audio = audio_manager::getInstance();
    audio.setEffectSwitch(!audio.open_effect);
    require<engine::Widget>("frame_main/button_set")->setBright(audio.open_effect);
}

void UserInfoLayer::openRedeem() {
    engine::Widget* panel = require<engine::Widget>("panel_conversion_code");
    panel->setVisible(true);
    // The field is built on the first opening and kept; later openings just empty it, which avoids
    // stacking a second field on the first.
    if (codeInput_) {
        codeInput_->setText("");
        return;
    }
    engine::Widget* holder = require<engine::Widget>("panel_conversion_code/code_box/input_name");
    auto input = engine::EditBox::create({306, 26}, kFieldBackground, engine::ImageSource::Frame);
    input->setName("inputfield");
    input->setFont("fonts/W5.ttf", 20);
    input->setFontColor({40, 61, 107});
    input->setPlaceHolder("请输入兑换码");
    input->setPlaceholderFontColor(kPlaceholderGrey);
    input->setMaxLength(30);
    input->setReturnType(engine::EditBox::ReturnType::Done);
    input->setInputMode(engine::EditBox::InputMode::SingleLine);
    input->setInputFlag(engine::EditBox::InputFlag::InitialCapsAllCharacters);
    // A child's position is measured inside its parent, so half the holder's size centres the
    // field.
    const engine::Size size = holder->getContentSize();
    input->setPosition(size.width / 2, size.height / 2);
    codeInput_ = holder->addChild(std::move(input));
}

void UserInfoLayer::redeem() {
    // The field does not exist until openRedeem() has run once.
    if (!codeInput_) return;
    // The code goes without the blanks around it; an empty one sends nothing.
    const std::string code = trimCode(codeInput_->getText());
    if (code.empty()) return;
    rpc<proto::use_certificate_code>({code}, [this](const proto::use_certificate_code::Answer& a) {
        const RedeemOutcome outcome = redeemOutcome(a.result);
        global_riseWord(outcome.text);
        // Success hides the panel. A failure keeps it open and empties the field for another try.
        if (outcome.closes) {
            require<engine::Widget>("panel_conversion_code")->setVisible(false);
        } else if (codeInput_) {
            codeInput_->setText("");
        }
    });
}

void UserInfoLayer::openRename() {
    // Keeps a second tap from stacking another rename view; closeRename() resets the pointer so
    // that the view can open again.
    if (renameView_) return;
    std::unique_ptr<engine::Widget> layout = engine::LayoutLoader::load(kRenameLayout);
    if (!layout) {
        engine::logf("UserInfoLayer: %s did not load; no rename", kRenameLayout);
        return;
    }
    layout->setName(kRenameView);
    if (engine::Widget* photo = layout->seekWidgetByName("Panel_revise_photo")) photo->setVisible(false);
    engine::Widget* panel = layout->seekWidgetByName("Panel_revise_name");
    engine::Widget* box = panel ? panel->seekWidgetByName("box") : nullptr;
    // Up to here the layout belongs to the local unique_ptr and the screen is untouched, so
    // returning frees it and leaves the profile as it was.
    if (!panel || !box) {
        engine::logf("UserInfoLayer: %s has no \"Panel_revise_name/box\"; no rename", kRenameLayout);
        return;
    }
    panel->setVisible(true);
    panel->setTouchEnabled(true);
    // A tap beside the box cancels the rename.
    panel->addClickEventListener([this](engine::Widget*) { closeRename(); });
    if (engine::Widget* field = panel->seekWidgetByName("input_field")) field->setVisible(false);
    // The box takes its own touches, so that a tap inside it does not count as a tap on the panel
    // and close the view.
    box->setTouchEnabled(true);

    auto input = engine::EditBox::create({280, 45}, kFieldBackground, engine::ImageSource::Frame);
    input->setName("nicknameinput");
    input->setFont("fonts/new.ttf", 28);
    input->setFontColor({255, 255, 255});
    input->setPlaceHolder("请输入昵称");
    input->setPlaceholderFontColor(kPlaceholderGrey);
    input->setMaxLength(18);
    input->setReturnType(engine::EditBox::ReturnType::Done);
    input->setInputMode(engine::EditBox::InputMode::SingleLine);
    input->setInputFlag(engine::EditBox::InputFlag::InitialCapsWord);
    // Editing starts from the current name rather than an empty field.
    input->setText(playermodel::getInstance().nickname);
    const engine::Size size = box->getContentSize();
    input->setPosition(size.width / 2, size.height * 0.6f);
    nameInput_ = box->addChild(std::move(input));

    if (engine::Widget* random = panel->seekWidgetByName("Button_109")) {
        onClick(random, [this](engine::Widget*) {
            // This merely fills the field; a generated name still passes through confirmRename()
            // and its check like a typed one.
            if (nameInput_) nameInput_->setText(namegen::GenerateName(true).full);
        });
    }
    if (engine::Widget* confirm = panel->seekWidgetByName("button_confirm"))
        onClick(confirm, [this](engine::Widget*) { confirmRename(); });

    engine::Node* parent = box_->getParent();
    if (!parent) return;
    // The view becomes a sibling of the profile box, not its child, since hiding the box on the
    // next line would hide its children too.
    renameView_ = parent->addChild(std::move(layout), 10);
    box_->setVisible(false);
}

void UserInfoLayer::confirmRename() {
    if (!nameInput_ || !renameView_) return;
    const std::string name = nameInput_->getText();
    const data::NicknameCheck check = data::checkNickname(name);
    if (check != data::NicknameCheck::Ok) {
        // The cast gives null both when the widget is absent and when it is not a Text; the hint
        // is then skipped, but the name is still refused.
        if (auto* hint = dynamic_cast<engine::Text*>(renameView_->seekWidgetByName("nicheng"))) {
            hint->setString(nicknameHint(check));
            hint->setTextColor({kHintRed, 255});
        }
        // A name with bad characters is wiped, while one of the wrong length stays so the player
        // can adjust it.
        if (check == data::NicknameCheck::BadCharacters) nameInput_->setText("");
        return;
    }
    engine::Widget* confirm = renameView_->seekWidgetByName("button_confirm");
    // Locked while the request is under way, so that another tap does not send the name again. It
    // is not unlocked, because the answer closes the view and the next opening loads a new button.
    if (confirm) {
        confirm->setBright(false);
        confirm->setEnabled(false);
    }
    services_manager::getInstance().setNickname(name, this, [this](int result) {
        if (result == proto::result::set_nickname::kBadCharacters) global_riseWord("昵称包含非法字符！！！");
        // Runs whatever the result. closeRename() shows the nickname held by the model, not the
        // typed text, so a refused name does not appear on the profile.
        closeRename();
    });
}

void UserInfoLayer::closeRename() {
    // Reached from a tap on the panel and from the rename answer. If the player cancels while the
    // answer is pending, this runs twice, and the second pass finds no view to remove.
    box_->setVisible(true);
    const std::string& nickname = playermodel::getInstance().nickname;
    require<engine::Text>("box/name")->setString(nickname);
    // This label is shared beyond this screen and may not exist at the moment, hence the check.
    if (engine::Text* label = global_name_label.get()) label->setString(nickname);
    // The input lives inside the view, so its pointer is dropped before the view goes.
    nameInput_ = nullptr;
    // Removal waits for the end of the frame because this can run inside the click listener of the
    // view's own panel, which must outlive that call.
    if (engine::Widget* view = renameView_.get()) view->removeFromParentAtFrameEnd();
    renameView_.reset();
}
