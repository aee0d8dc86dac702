#pragma once
// EquipLayer: the roster and equipment screen, the full screen "EquipLayer".
// It lists the twelve girls, previews any of them and, for an owned girl,
// opens a detail view with her element looks and costumes, her four part
// slots and attributes, her skills and an attribute explanation. Opened with
// a parameter record (EquipLayerParam.h) it chooses a girl for one position
// of a formation being edited (the formation overlay, the arena defence
// editor) or the hub's show girl, writing the choice into the caller's list.
//
// Two views: the list view (first) and the detail view (owned girls only).
// Browsing a look changes only the screen's role info; the player model
// changes only through the look, costume and part requests. Their answers
// belong to the services (they change the model in any case); this screen
// shows them only while it is in the scene. Portraits and head pictures are
// file textures counted for "EquipLayer" and released when it leaves; the
// remembered girl outlives it (the Game keeps it).
//
// The element panel and costumes live in EquipLayerLooks.cpp, the part slots
// and attribute rows in EquipLayerParts.cpp.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controller/component_key.h"
#include "fight/model_manager.h"
#include "view/Layer/EquipLayerParam.h"
#include "view/Layer/ScreenLayer.h"

namespace engine {
class Button;
class ImageView;
class ScrollView;
class Text;
}  // namespace engine
class ItemsPanel;
class PopLayer;
class RkSkeleton;
struct component_strengthen_info;

class EquipLayer final : public Screen<EquipLayer> {
public:
    static constexpr const char* kLayout = "StageRes/zhenrong.UiJson";
    static constexpr const char* kScreenName = "EquipLayer";
    static constexpr int kListView = 1;
    static constexpr int kDetailView = 2;
    static constexpr float kButtonStep = 198;  // list buttons apart
    static constexpr float kListIn = 479;      // the list's x in the list view
    static constexpr float kListOut = 679;     // and out of it
    static constexpr float kPartScale = 0.625f;
    static constexpr double kNoticeSeconds = 4;  // the change notice after an equip or detach
    static constexpr int kPickerZ = 10;
    static constexpr int kFlashZ = 10;
    static constexpr int kSkillZ = 99;
    static constexpr int kPopZ = 999;
    static constexpr const char* kPartIconName = "c_sp";
    static constexpr const char* kFlashName = "role_flash";
    static constexpr const char* kFlashFolder = "skel/ui/role_switch/";
    static constexpr const char* kPickerName = "equip_picker";
    static constexpr const char* kUpgradeName = "equip_upgrade";
    static constexpr const char* kSkillName = "equip_skills";
    static constexpr const char* kRoleInfoName = "equip_roleinfo";

    // The role info of an owned girl: her unit model for the look shown (parts applied),
    // the look and costume shown, the position she holds in the edited list, her sets.
    struct RoleInfo {
        model_manager model;
        std::string curClothes;
        int curDress = -1;
        std::optional<int> fighting;
        std::vector<int> effects;  // active set list
    };

    // Use create().
    EquipLayer();
    ~EquipLayer() override;

    // `initparam` holds a SwitchInitParam whose `equip` is the parameter record, or nothing.
    static std::unique_ptr<EquipLayer> create(const std::any& initparam = {});
    // The girl remembered for the whole run (the Game's).
    static EquipLayerMemory& remembered();

    // ---- What it shows (tests and callers).
    int showtype() const { return showtype_; }
    const std::optional<std::string>& returnLayer() const { return returnlayer_; }
    int shownSoul() const { return curSoul_; }
    // The parameter record it was opened with, or none.
    const std::shared_ptr<EquipLayerParam>& param() const { return param_; }
    int showlayer() const { return showlayer_; }
    const std::vector<int>& listed() const { return listed_; }  // soul ids in list order
    const RoleInfo* roleInfo(int soul) const;
    engine::Button* roleButton(int soul) const;
    bool isUndressed() const { return undressed_; }
    int skillCooldown() const;  // the shown girl's XP cool-down in whole seconds
    // The list button's picture and tag picture of a girl.
    std::string roleTexture(int soul) const;
    std::string roleTag(int soul) const;

    // ---- Steps of the roster (EquipLayer.cpp).
    void initRoleList();
    void initRoleInfo(int soul);
    void initPreviewRoleInfo(int soul);
    void updatePreviewRole(int soul);
    void updateRoleImage();
    void switchRoleList(int view);
    void initShowRoleInfo();
    void updateRoleInfo();
    void updateBasicInfo();
    void updateChooseButton();
    void updateSkillList();
    void showRoleExplanation();

    // ---- The element panel and costumes (EquipLayerLooks.cpp).
    void updateClothesPanel();
    void changeElement(int index);
    void changeWear();
    void chooseDress();

    // ---- Part slots and attributes (EquipLayerParts.cpp).
    void updateComponentInfo();
    void updateEffectInfo();
    void updateAttrInfo();
    void showAttrInfo();
    void openPartPicker(int slot);

protected:
    void onScreenEnter() override;
    void onScreenExit() override;

private:
    void init(const EquipLayerParam* param);
    void wireButtons();
    void wirePortrait();
    RoleInfo* shownInfo();
    // The role info's model for `element` and `dress`, the girl's parts applied.
    void rebuildModel(int soul, const std::string& element, int dress);
    void setListTexture(int soul, bool selected);
    void loadHead(int soul);
    void playFlash(const std::string& element);
    void showName(int modelid);
    void switchBack();
    void choose(bool put);
    std::optional<int> fightingPos(int soul) const;  // the edited list's position that names `soul`
    int shownModelId() const;                        // the model of the look shown (or the default one)

    // Looks.
    void wireLooks();
    void setElementPictures(int index, int kind);  // 0 normal, 1 selected, 2 locked

    // Parts.
    void wireParts();
    void refreshAfterParts();  // part list and sets taken again, notice, rows, set lines
    void placePartIcon(int slot, bool grow);
    void removePartIcon(int slot);
    void strengthenPart(int itemid, const PartOrder& order, std::function<void(bool)> done);

    engine::Widget* widgetAt(const std::string& path);
    engine::Text* textAt(const std::string& path);

    // Parameters.
    std::shared_ptr<EquipLayerParam> param_;
    int showtype_ = SHOW_TYPE_NORMAL;
    std::optional<std::string> returnlayer_;
    std::optional<int> workpos_;
    std::shared_ptr<formation_list> battleList_;  // the caller's list; the squad itself in show type 0
    std::function<void()> exitCallback_;

    // State.
    int curSoul_ = 0;
    int showlayer_ = kListView;
    bool opened_ = false;  // the first list view has been shown
    bool undressed_ = false;
    std::optional<float> scrollPercent_;  // scrolls the list when it enters
    std::vector<int> listed_;
    std::map<int, engine::Button*> roles_;  // children of the list
    std::map<int, RoleInfo> roleInfos_;
    std::map<int, double> attrValues_;  // row -> the value its label shows
    std::unique_ptr<engine::Widget> template_;

    // Widgets (children of the layout).
    engine::ScrollView* list_ = nullptr;
    engine::ImageView* portrait_ = nullptr;
    engine::Widget* detail_ = nullptr;
    engine::Widget* info_ = nullptr;
    engine::Widget* elements_ = nullptr;
    engine::Button* chooseOn_ = nullptr;
    engine::Button* chooseOut_ = nullptr;
    engine::Button* alreadyOn_ = nullptr;
    engine::Button* return_ = nullptr;
    engine::Button* wearButton_ = nullptr;   // "button_change": wear the look shown
    engine::Button* dressButton_ = nullptr;  // "button_change_cloth": the look's costume
    RkSkeleton* flash_ = nullptr;
    engine::Vec2 portraitHome_;
};
