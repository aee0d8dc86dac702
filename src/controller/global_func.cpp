/*
 * Shows brief feedback over the running scene, credits rewards to the player and converts numbers
 * and dates. Rising words all end in riseOne, groups reaching it through showAfter, which staggers
 * them as actions of the scene; boxed notices share one named node that each new notice takes
 * over. Without a running scene nothing is shown. global_get changes the model and inventory
 * before it refreshes the top bar, whose labels read the model's totals. The date functions use a
 * given or configured zone and fall back to the device's.
 */
#include "controller/global_func.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>

#include "config.h"
#include "controller/item_manager.h"
#include "data/ServerTime.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/NodeRef.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "model/playermodel.h"

namespace {

using engine::Vec2;

constexpr float kRiseFontSize = 32;
constexpr int kRiseOutlineWidth = 2;
constexpr int kRiseZOrder = 10000;
// Words that float over any screen for a moment.
constexpr const char* kRiseWordName = "riseWord";
constexpr float kRiseHeight = 200;  // px risen over the duration

constexpr int kBlockZOrder = 999;
constexpr float kBlockWidth = 400;
// Twelve wider than the box, so the frame centred on it overhangs by 6 on either side.
constexpr float kBlockFrameWidth = 412;
constexpr float kBlockLineHeight = 38;
constexpr float kBlockPadding = 20;
constexpr float kBlockSingleFontSize = 32;
constexpr float kBlockListFontSize = 30;
constexpr double kBlockPopTime = 0.1;  // the frame grows in, then the texts appear
constexpr double kBlockFadeStart = 0.5;
constexpr uint8_t kBlockFadedOpacity = 50;
constexpr double kBlockSquashLead = 0.5;  // the squash starts this long before the end
constexpr double kBlockSquashTime = 0.1;

// Channels are clamped before the cast, since a uint8_t would wrap: 300 becomes 255 here, not 44.
engine::Color4B toColor(const data::Rgb& c, int alpha = 255) {
    auto ch = [](int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(alpha)};
}

Vec2 screenCentre() {
    return {data::SCREEN_WIDTH / 2.0f, data::SCREEN_HEIGHT / 2.0f};
}

engine::Scene* runningScene(const char* caller) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) engine::logf("%s: no running scene, nothing shown", caller);
    return scene;
}

// The draws that scatter the groups' texts: looks only, so they never shift the game stream.
engine::Random& riseRandom() {
    return engine::Random::cosmetic();
}

// The anchor is the point of the text that sits on the given position: with x 0 the text starts
// there, with x 1 it ends there. Unknown alignments fall to the centre, as they do in
// spriteXBeside, so word and sprite stay together.
Vec2 anchorFor(int alignment) {
    switch (alignment) {
        case RISE_ALIGN_LEFT:
            return {0.0f, 0.5f};
        case RISE_ALIGN_RIGHT:
            return {1.0f, 0.5f};
        default:
            return {0.5f, 0.5f};
    }
}

// x of a sprite shown just left of a label's text.
float spriteXBeside(const engine::Node& label, const engine::Node& sprite, int alignment) {
    // The label's x is its anchor, so the text's left edge is x, x - width or x - width / 2 by
    // alignment; half the scaled sprite width then gives the sprite's centre. With x 320, text 100
    // wide and a sprite 40 wide, that is 300 for left, 200 for right and 250 for centre.
    const float labelWidth = label.getContentSize().width;
    const float halfSprite = sprite.getContentSize().width * sprite.getScaleX() / 2;
    switch (alignment) {
        case RISE_ALIGN_LEFT:
            return label.getPositionX() - halfSprite;
        case RISE_ALIGN_RIGHT:
            return label.getPositionX() - labelWidth - halfSprite;
        default:
            return label.getPositionX() - labelWidth / 2 - halfSprite;
    }
}

// Both actions run at once and the move is relative, so it works from any start position. Each
// call builds a new action, because the node that runs it takes ownership.
std::unique_ptr<engine::Spawn> riseAndFade(double duration) {
    return engine::Spawn::create(engine::FadeOut::create(duration),
                                 engine::MoveBy::create(duration, Vec2(0, kRiseHeight)));
}

// The options of one word with every default already resolved; riseOne reads nothing else about
// its look or timing.
struct Rise {
    data::Rgb color;
    float dy = 0;
    // Seconds the word stands still before it rises. It is already in the scene and visible during
    // them, unlike the wait of showAfter, which puts off its creation.
    double delay = 0;
    Vec2 position;
    double duration = 3;
    int alignment = RISE_ALIGN_CENTER;
};

void riseOne(RiseItem item, const Rise& r) {
    engine::Scene* scene = runningScene("global_riseWord");
    if (!scene) return;
    // The range test takes RISE_ALIGN_CENTER as the lowest and RISE_ALIGN_RIGHT as the highest
    // value; a new alignment has to fit between them or this test must change.
    if (r.alignment < RISE_ALIGN_CENTER || r.alignment > RISE_ALIGN_RIGHT) {
        engine::logf("global_riseWord: alignment %d unknown, centring \"%s\"", r.alignment,
                     item.text.c_str());
    }
    auto made = engine::Label::createWithTTF(item.text, FEEDBACK_FONT, kRiseFontSize);
    made->setTextColor(toColor(r.color));
    made->enableOutline(
        toColor({data::RISE_WORDS_OUTLINE.r, data::RISE_WORDS_OUTLINE.g, data::RISE_WORDS_OUTLINE.b},
                data::RISE_WORDS_OUTLINE.a),
        kRiseOutlineWidth);
    made->setAnchorPoint(anchorFor(r.alignment));
    // Must come before the sprite is placed, because spriteXBeside and the sprite's y are read
    // from the label's position.
    made->setPosition(r.position.x, r.position.y + r.dy);
    engine::Label* label = scene->addChild(std::move(made), kRiseZOrder, kRiseWordName);

    // Stays empty for a word without a sprite. It has to be filled before the label's sequence is
    // built, since the callback captures a copy.
    engine::NodeRef<engine::Node> spriteRef;
    if (item.sp) {
        item.sp->setPosition(spriteXBeside(*label, *item.sp, r.alignment), label->getPositionY());
        engine::Node* sprite = scene->addChild(std::move(item.sp), kRiseZOrder, kRiseWordName);
        // Runs the same delay and rise as the label, so the two move as a pair. The sprite does
        // not remove itself; the label's sequence does that at its end.
        sprite->runAction(
            engine::Sequence::create(engine::DelayTime::create(r.delay), riseAndFade(r.duration)));
        spriteRef = sprite;
    }
    label->runAction(engine::Sequence::create(engine::DelayTime::create(r.delay), riseAndFade(r.duration),
                                              engine::CallFunc::create([spriteRef] {
                                                  // The sprite may have left the scene before the
                                                  // label finishes, so the reference is checked again
                                                  // here.
                                                  if (engine::Node* sprite = spriteRef.get())
                                                      sprite->removeFromParent();
                                              }),
                                              engine::RemoveSelf::create()));
}

// Runs `show` after `wait` seconds as an action of the running scene, or now when there is no wait.
void showAfter(engine::Scene* scene, double wait, std::function<void()> show) {
    // Without a wait the word is made before this function returns. Otherwise it hangs on the
    // scene's actions, so stopping those also cancels the words still to come.
    if (wait <= 0) {
        show();
        return;
    }
    scene->runAction(
        engine::Sequence::create(engine::DelayTime::create(wait), engine::CallFunc::create(std::move(show))));
}

// The staggered kinds 2 and 3: item k after 0.2 + k x interval, dy = b - 5k + s.
void riseScattered(const char* caller, RiseItems items, const std::vector<data::Rgb>* colors,
                   const RiseWordsOptions& o) {
    engine::Scene* scene = runningScene(caller);
    if (!scene) return;
    // Drawn once per group, so b lies between -109 and -100 and all items share it; only the 1 to
    // 3 added later differs from item to item.
    const int b = -110 + static_cast<int>(riseRandom().nextInt(1, 10));
    const data::Rgb groupColor = o.color.value_or(data::RISE_WORDS_SUCCESS);
    const Vec2 position = o.position.value_or(screenCentre());
    for (size_t k = 0; k < items.items.size(); ++k) {
        data::Rgb color = groupColor;
        // A null list means one colour for the whole group. With a list, items past its end are
        // logged and keep the group colour.
        if (colors) {
            if (k < colors->size()) {
                color = (*colors)[k];
            } else {
                engine::logf("%s: no colour for item %zu of %zu, using the success colour", caller, k + 1,
                             items.items.size());
            }
        }
        // std::function needs a copyable closure, and the shared pointer provides that while the
        // item itself is only moved. The closure runs once, so moving the item out of it is fine.
        auto item = std::make_shared<RiseItem>(std::move(items.items[k]));
        Rise r{color, 0, 0, position, o.duration, o.alignment};
        // With b = -105, item 2 gets the shift -115 and ends with a dy from -114 to -112.
        const int shift = b - 5 * static_cast<int>(k);
        showAfter(scene, 0.2 + k * o.interval, [item, r, shift]() mutable {
            // Drawn when the word appears, not when the group is queued. riseOne also looks up the
            // running scene anew at that moment.
            r.dy = static_cast<float>(shift + riseRandom().nextInt(1, 3));
            riseOne(std::move(*item), r);
        });
    }
}

// An empty list gives every line the single colour; otherwise colours match lines by index, and a
// line past the end of the list is logged and takes the single colour.
data::Rgb lineColor(const BlockWordsOptions& o, size_t line) {
    const data::Rgb one = o.color.value_or(data::RISE_WORDS_WARNING);
    if (o.colors.empty()) return one;
    if (line < o.colors.size()) return o.colors[line];
    engine::logf("global_ShowBlockWords: no colour for line %zu of %zu colours", line + 1, o.colors.size());
    return one;
}

void addBlockTexts(engine::Node& box, const std::vector<std::string>& lines, bool single,
                   const BlockWordsOptions& o) {
    // The box must already have its final size, because the lines are placed downward from its top
    // edge.
    const float h = box.getContentSize().height;
    if (single) {
        // Needs at least one line; the single-text overload passes exactly one.
        auto label = engine::Label::createWithTTF(lines.front(), FEEDBACK_FONT, kBlockSingleFontSize);
        label->setTextColor(toColor(lineColor(o, 0)));
        label->setPosition(kBlockWidth / 2, 30);
        box.addChild(std::move(label));
        return;
    }
    for (size_t k = 0; k < lines.size(); ++k) {
        auto label = engine::Label::createWithTTF(lines[k], FEEDBACK_FONT, kBlockListFontSize);
        label->setTextColor(toColor(lineColor(o, k)));
        // For three lines h is 134, which puts them at y 105, 67 and 29, one line height apart.
        label->setPosition(kBlockWidth / 2, h - 29 - kBlockLineHeight * k);
        box.addChild(std::move(label));
    }
}

// The one boxed notice of the running scene: reused when it stands, else made.
void global_ShowWord(const std::vector<std::string>& lines, bool single, const BlockWordsOptions& o) {
    engine::Scene* scene = runningScene("global_ShowBlockWords");
    if (!scene) return;
    const size_t n = single ? 1 : lines.size();
    // One line gives 58 and three give 134. An empty list leaves just the padding, a frame 20 high
    // without text.
    const float h = kBlockLineHeight * n + kBlockPadding;
    const double duration = o.duration;

    engine::Node* box = scene->getChildByName(BLOCKWORD_NAME);
    if (box) {
        // The previous notice may have been caught while fading or squashed flat, so scale and
        // opacity start afresh.
        box->setScale(1);
        box->setOpacity(255);
        box->removeAllChildren();
        // Without this the old removal would still fire and take the new notice away at the old
        // notice's time.
        box->stopAllActions();  // the previous notice's texts and timings
    } else {
        box = scene->addChild(engine::Layout::create(), kBlockZOrder, BLOCKWORD_NAME);
    }
    box->setContentSize({kBlockWidth, h});
    box->setAnchorPoint({0.5f, 0.5f});
    box->setPosition(o.position.value_or(screenCentre()));

    auto frame = engine::Scale9Sprite::createWithSpriteFrameName(BLOCKWORD_FRAME);
    frame->setPreferredSize({kBlockFrameWidth, h});
    frame->setPosition(kBlockWidth / 2, h / 2);
    // Starts at a tenth of its size and reaches full size in kBlockPopTime, just when the texts
    // are added.
    frame->setScale(0.1f);
    box->addChild(std::move(frame))->runAction(engine::ScaleTo::create(kBlockPopTime, 1.0f));

    // The callback runs after this function has returned, so it holds copies of the lines and
    // options, and a reference it can test in case the box has gone.
    engine::NodeRef<engine::Node> boxRef(box);
    box->runAction(engine::Sequence::create(engine::DelayTime::create(kBlockPopTime),
                                            engine::CallFunc::create([boxRef, lines, single, o] {
                                                if (engine::Node* b = boxRef.get())
                                                    addBlockTexts(*b, lines, single, o);
                                            })));
    // Fade, squash and removal run side by side, each timed from now. With a duration of 2 the
    // fade lasts from 0.5 to 2, the squash from 1.5 to 1.6, and the box goes at 2. The lower bound
    // of 0 keeps durations under half a second from giving negative times.
    const double squashAt = std::max(0.0, duration - kBlockSquashLead);
    box->runAction(engine::Sequence::create(
        engine::DelayTime::create(kBlockFadeStart),
        engine::FadeTo::create(std::max(0.0, duration - kBlockFadeStart), kBlockFadedOpacity)));
    box->runAction(engine::Sequence::create(engine::DelayTime::create(squashAt),
                                            engine::ScaleTo::create(kBlockSquashTime, 1.0f, 0.0f)));
    box->runAction(
        engine::Sequence::create(engine::DelayTime::create(duration), engine::RemoveSelf::create()));
}

// `fmt` must take a double and then a string, in that order; the result is cut at 63 bytes.
std::string format(const char* fmt, double v, const char* unit) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, v, unit);
    return buf;
}

// A number as its plain decimal text: a whole number without a point, else up to 14 significant digits.
std::string plainNumber(double v) {
    // Also catches negative zero, which "%.0f" would print as "-0".
    if (v == 0) return "0";
    char buf[64];
    // Whole doubles below 1e15 are exact, so all their digits can be printed. Fourteen significant
    // digits hide binary noise in the others: 0.1 + 0.2 prints as 0.3.
    if (v == std::floor(v) && std::fabs(v) < 1e15) {
        std::snprintf(buf, sizeof buf, "%.0f", v);
    } else {
        std::snprintf(buf, sizeof buf, "%.14g", v);
    }
    return buf;
}

// q in units of `unit`: two decimals below 100, one below 1000, else the whole part.
std::string unitForm(double q, const char* unit) {
    // The first two forms round and the last cuts off: 123400 gives 12.34万, 1234567 gives 123.5万
    // and 12345678 gives 1234万.
    if (q < 100) return format("%2.2f%s", q, unit);
    if (q < 1000) return format("%3.1f%s", q, unit);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%lld%s", static_cast<long long>(q), unit);
    return buf;
}

}  // namespace

RiseItems::RiseItems(const std::vector<std::string>& texts) {
    items.reserve(texts.size());
    for (const std::string& t : texts) items.emplace_back(t);
}

void global_riseWord(RiseItem item, const RiseWordOptions& o) {
    // The warning colour is the default here, and this is the single-word call that honours
    // o.alignment.
    riseOne(std::move(item), Rise{o.color.value_or(data::RISE_WORDS_WARNING), o.dy, o.delay,
                                  o.position.value_or(screenCentre()), o.duration, o.alignment});
}

void global_riseSuccess(RiseItem item, const RiseWordOptions& o) {
    // The alignment is fixed to the centre; o.alignment has no effect.
    riseOne(std::move(item), Rise{o.color.value_or(data::RISE_WORDS_SUCCESS), o.dy, o.delay,
                                  o.position.value_or(screenCentre()), o.duration, RISE_ALIGN_CENTER});
}

void global_riseWords(RiseItems items, const RiseWordsOptions& o) {
    engine::Scene* scene = runningScene("global_riseWords");
    if (!scene) return;
    const data::Rgb color = o.color.value_or(data::RISE_WORDS_SUCCESS);
    const Vec2 position = o.position.value_or(screenCentre());
    for (size_t k = 0; k < items.items.size(); ++k) {
        auto item = std::make_shared<RiseItem>(std::move(items.items[k]));
        // Item k starts 110 + 5k below the position and appears after k x interval, the first at
        // once. Nothing is random here, unlike in riseScattered: item 3 has a dy of -125.
        Rise r{color, -110.0f - 5.0f * k, 0, position, o.duration, RISE_ALIGN_CENTER};
        showAfter(scene, k * o.interval, [item, r] { riseOne(std::move(*item), r); });
    }
}

void global_riseWords2(RiseItems items, const RiseWordsOptions& o) {
    riseScattered("global_riseWords2", std::move(items), nullptr, o);
}

void global_riseWords3(RiseItems items, const std::vector<data::Rgb>& colors, const RiseWordsOptions& o) {
    // The list is read only while the group is queued and each word keeps its own colour, so it
    // need not outlive this call.
    riseScattered("global_riseWords3", std::move(items), &colors, o);
}

void global_ShowBlockWords(const std::string& text, const BlockWordsOptions& o) {
    global_ShowWord({text}, true, o);
}

void global_ShowBlockWords(const std::vector<std::string>& lines, const BlockWordsOptions& o) {
    // A list of one line still uses the list's smaller font and its line position.
    global_ShowWord(lines, false, o);
}

std::string global_trans_number(double v) {
    // Negative values all end here, so -50000 stays in plain digits.
    if (v < 1e4) return plainNumber(v);
    if (v < 1e8) return unitForm(v / 1e4, "万");
    if (v < 1e12) return unitForm(v / 1e8, "亿");
    // From 1e12 on the number is written as a mantissa with three decimals and a power of ten:
    // 1.5e12 gives 1.500E12.
    const int e = static_cast<int>(std::floor(std::log10(v)));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3fE%d", v / std::pow(10.0, e), e);
    return buf;
}

std::string global_trans_number(const std::string& value) {
    const char* begin = value.c_str();
    char* end = nullptr;
    // strtod skips leading blanks and reports where the number ended. Blanks after it are passed
    // over, but other trailing text makes the function log and return the input unchanged: "12300
    // " gives 1.23万, "12x" stays "12x".
    const double v = std::strtod(begin, &end);
    while (end && *end != '\0' && std::isspace(static_cast<unsigned char>(*end))) ++end;
    if (end == begin || (end && *end != '\0')) {
        engine::logf("global_trans_number: \"%s\" holds no number", value.c_str());
        return value;
    }
    return global_trans_number(v);
}

// ============================================================ power

void global_CalculateCoreAddition() {
    global_CalculateCoreAddition(playermodel::getInstance());
}

void global_CalculateCoreAddition(playermodel& model) {
    model.calculateCoreAddition();
}

// Tells whether `a` restrains `b`, so the order matters: wind beats water, water beats fire and
// fire beats wind, while light and dark beat each other. Equal or unknown names give false.
bool elementRestrains(std::string_view a, std::string_view b) {
    return (a == "wind" && b == "water") || (a == "water" && b == "fire") || (a == "fire" && b == "wind") ||
           (a == "light" && b == "dark") || (a == "dark" && b == "light");
}

// ============================================================ rewards and the top bar

namespace {

// A bundle's amount: a number, or a text that holds one; 0 for anything else.
double amountOf(const engine::Value& v) {
    if (v.isInteger() || v.isDouble()) return v.asDouble();
    if (v.isText()) {
        const std::string& text = v.asText();
        const char* begin = text.c_str();
        char* end = nullptr;
        const double n = std::strtod(begin, &end);
        // Stricter than global_trans_number: a trailing blank already rejects the text. The finite
        // test is needed because strtod also accepts "inf" and "nan", which have no whole amount.
        if (end != begin && *end == '\0' && std::isfinite(n)) return n;
        engine::logf("global_get: \"%s\" holds no number; nothing credited", text.c_str());
    }
    return 0;
}

int64_t wholeOf(double v) {
    // Rounds to the nearest whole number, halves away from zero: 2.5 becomes 3 and 0.4 becomes 0,
    // which global_get treats as nothing to credit.
    return static_cast<int64_t>(std::llround(v));
}

void pulse(engine::Node& label) {
    // A pulse that starts during another would otherwise run beside it and begin from a half-grown
    // scale.
    label.stopAllActions();
    label.setScale(1);
    label.runAction(engine::Sequence::create(engine::ScaleTo::create(LABEL_PULSE_SECONDS, LABEL_PULSE_SCALE),
                                             engine::ScaleTo::create(LABEL_PULSE_SECONDS, 1.0f)));
}

}  // namespace

// Credits the bundle to the current player and returns what was added. Amounts that round to zero
// leave both the model and the result untouched.
gained_reward global_get(const reward_bundle& bundle) {
    playermodel& model = playermodel::getInstance();
    gained_reward got;
    if (const int64_t gold = wholeOf(amountOf(bundle.gold)); gold != 0) {
        model.gold += gold;
        got.gold = gold;
    }
    if (const int64_t diamond = wholeOf(amountOf(bundle.diamond)); diamond != 0) {
        model.diamond += diamond;
        got.diamond = diamond;
    }
    if (const int64_t honor = wholeOf(amountOf(bundle.honor)); honor != 0) {
        model.honor += honor;
        got.honor = honor;
    }
    item_manager& items = item_manager::getInstance();
    for (const proto::server_item& record : bundle.items) {
        // The result records the gain the item manager reports for the record, one entry per
        // record.
        const int gained = items.setItemByServerItem(record);
        got.items.push_back(drop_entry{static_cast<int>(record.itemtype), gained, std::nullopt});
    }
    // Has to follow the credits, because the labels show the model's totals and not these amounts.
    global_update_gold_stone_diamond(amountOf(bundle.gold), amountOf(bundle.stone), amountOf(bundle.diamond));
    return got;
}

std::vector<drop_entry> global_credit_items(item_manager& items, const std::vector<proto::server_item>& records,
                                            bool partsByPiece) {
    std::vector<drop_entry> drops;
    for (const proto::server_item& record : records) {
        const int gained = items.setItemByServerItem(record);
        const int dropid = static_cast<int>(record.itemtype);
        // Looked up after the record is applied, so entry->number already includes the gain.
        const inventory_entry* entry = items.findItem(static_cast<int>(record.itemid));
        if (partsByPiece && entry && entry->itemtype == data::kITEM_COMPONENT) {
            // One entry per piece, each with the total held once that piece is counted. With 3
            // held and 2 gained, number is 5 and the entries carry 4 and 5. A gain of zero adds no
            // entry in this branch.
            for (int k = 1; k <= gained; ++k) drops.push_back({dropid, 1, entry->number - gained + k});
        } else {
            drops.push_back({dropid, gained, std::nullopt});
        }
    }
    return drops;
}

// Credits the given model and inventory but leaves the top bar alone; a caller that shows it must
// refresh it afterwards. An absent amount changes nothing, and components are listed piece by
// piece.
gained_reward global_credit_reward(playermodel& model, item_manager& items, const std::optional<int64_t>& gold,
                                   const std::optional<int64_t>& diamond,
                                   const std::vector<proto::server_item>& records) {
    gained_reward reward;
    if (gold) {
        model.gold += *gold;
        reward.gold = *gold;
    }
    if (diamond) {
        model.diamond += *diamond;
        reward.diamond = *diamond;
    }
    reward.items = global_credit_items(items, records, true);
    return reward;
}

// The amounts only tell which label to refresh; the text comes from the model's totals, so the
// model must be updated first. A label that is not there is skipped.
void global_update_gold_stone_diamond(double gold, double stone, double diamond, bool quiet) {
    playermodel& model = playermodel::getInstance();
    if (gold != 0) {
        if (engine::Text* label = global_gold_label.get()) {
            label->setString(global_trans_number(model.gold));
            if (!quiet) pulse(*label);
        }
    }
    if (diamond != 0) {
        if (engine::Text* label = global_diamond_label.get()) {
            label->setString(global_trans_number(model.diamond));
            pulse(*label);
        }
    }
}

// ============================================================ time

uint64_t seedFromTime(int64_t seconds) {
    // Reversing puts the fastest-changing digit first, so neighbouring seconds give seeds far
    // apart: 1234567890 yields 098765, that is 98765, and 1234567891 yields 198765.
    std::string digits = std::to_string(seconds);
    std::reverse(digits.begin(), digits.end());
    digits.resize(std::min<size_t>(digits.size(), 6));
    // A negative time ends in '-' once reversed; only the digits before it count.
    size_t used = 0;
    while (used < digits.size() && digits[used] >= '0' && digits[used] <= '9') ++used;
    // std::stoull throws on an empty string, hence the test for zero digits.
    return used == 0 ? 0 : std::stoull(digits.substr(0, used));
}

int64_t global_get_time_by_date(std::string_view text) {
    return global_get_time_by_date(text, configSettings().getOr(SERVER_TIME_ZONE_SETTING, ""));
}

int64_t global_get_time_by_date(std::string_view text, std::string_view zone) {
    // Both stand for "no date" and give 0 without a log entry.
    if (text.empty() || text == "0") return 0;
    const std::string date(text);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, used = 0;
    // %n stores how many characters were read and does not count among the six results. Comparing
    // it with the length rejects text after the seconds.
    if (std::sscanf(date.c_str(), "%d-%d-%d %d:%d:%d%n", &year, &month, &day, &hour, &minute, &second,
                    &used) != 6 ||
        static_cast<size_t>(used) != date.size()) {
        engine::logf("global_get_time_by_date: \"%s\" is not a date YYYY-MM-DD hh:mm:ss", date.c_str());
        return 0;
    }
    if (!zone.empty()) {
        if (std::optional<int> offset = data::zoneOffsetSeconds(zone)) {
            // The clock time is taken as if it were UTC and the zone's offset then subtracted: at
            // +8 hours, 1970-01-01 08:00:00 gives 28800 - 28800 = 0.
            return data::daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second - *offset;
        }
        engine::logf("global_get_time_by_date: time zone \"%.*s\" not understood; the device's zone is used",
                     static_cast<int>(zone.size()), zone.data());
    }
    std::tm local{};
    // std::tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;  // the system decides on daylight saving
    // mktime reads the fields in the device's zone and returns -1 for a time it cannot represent,
    // which is passed on.
    return static_cast<int64_t>(std::mktime(&local));
}

int global_local_hour(int64_t unixSeconds) {
    return global_local_hour(unixSeconds, configSettings().getOr(SERVER_TIME_ZONE_SETTING, ""));
}

int global_local_hour(int64_t unixSeconds, std::string_view zone) {
    if (!zone.empty()) {
        // The offset is applied directly, so the device's zone plays no part: second 0 at +8 hours
        // gives hour 8.
        if (std::optional<int> offset = data::zoneOffsetSeconds(zone))
            return data::dateTimeAt(unixSeconds, *offset).hour;
        engine::logf("global_local_hour: time zone \"%.*s\" not understood; the device's zone is used",
                     static_cast<int>(zone.size()), zone.data());
    }
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // Writes into the caller's own struct, whereas std::localtime returns a shared buffer that
    // another call could overwrite.
    localtime_r(&t, &local);
    return local.tm_hour;
}
