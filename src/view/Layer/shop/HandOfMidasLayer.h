#pragma once
// The gold exchange ("HandOfMidasLayer"): diamonds turned into gold a limited
// number of times a day, each use at the price of its place in the day, the
// gold set by the player's grade. The server decides whether a use is left,
// the price, the gold and the doubling; the screen shows the next use's price
// and expected gold, the uses left, and the outcome. The initparam's
// returnlayer names the screen a tap on the backdrop leads to ("MainLayer"
// without one). The use number lives in shop_manager::midasUse.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "view/Layer/ScreenLayer.h"

namespace engine {
class Text;
class Widget;
}  // namespace engine
class playermodel;

// Expected gold of use n at a grade: the grade's drop in the use's gold row; nullopt
// without a row n, 0 when no column covers the grade.
std::optional<int64_t> midasExpectedGold(int use, int grade);
// Uses a day for a player without a VIP level: the rows needing none.
int midasUsesADay();

class HandOfMidasLayer final : public Screen<HandOfMidasLayer> {
public:
    static constexpr const char* kLayout = "StageRes/midas.UiJson";
    static constexpr const char* kShortLayout = "StageRes/Cost_confirm.UiJson";

    static std::unique_ptr<HandOfMidasLayer> create(std::any initparam = {});
    explicit HandOfMidasLayer(std::optional<std::string> returnlayer);

    struct Validity {
        bool valid = false;
        bool shortOfDiamonds = false;
    };
    // Whether use n may be tried with these diamonds (and no VIP level: nullopt). Not
    // silent: the refusals show their texts, and a shortage opens the diamonds pop-up.
    static Validity Validate(std::optional<int> use, int64_t diamonds, std::optional<int> vip, bool silent);

    void Cast(playermodel& model);
    void CastView(int64_t gold, int64_t diamondsSpent, bool doubled);
    void RefreshView();
    void SetToValidView();
    void SetToInvalidView();
    void SetupRefreshGoldCallback(engine::Text* gold, engine::Text* diamond);
    // A diamonds-short box nothing opens (kept for the layout's sake).
    void DisplayMsg_InsufficientDiamond();

private:
    void showCurrencies();

    std::string returnLayer_;
    engine::Widget* requestWindow_ = nullptr;
    engine::Widget* sure_ = nullptr;  // a use is sent from it, dimmed until its answer
    engine::Text* goldText_ = nullptr;
    engine::Text* diamondText_ = nullptr;
};
