/*
 * Fills one scroll view with either story pictures or character files, and on the file tabs keeps
 * pictures only on the rows near the top of the view. A change of tab or mode cancels the running
 * feed, empties the list and the card maps, sizes the inner container and starts a timer that adds
 * the cards in portions. Both kinds of list share feeding_, cards_ and cardFile_, so the old feed
 * has to end before the list is reused. While a file tab scrolls, onScroll() compares the row at
 * the top with m_ and adds or drops pictures by card number.
 */
#include "view/Layer/PhotoLayer.h"

#include <algorithm>
#include <cmath>

#include "controller/texture_manager.h"
#include "data/FavorTables.h"
#include "data/UnitTables.h"
#include "data/constants.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "model/playermodel.h"
#include "view/Layer/TalkLayer.h"

namespace {

constexpr const char* kFont = "fonts/new.ttf";
constexpr int kFirstPicture = 101;

// Rounds up, which turns a card number into its row: with two a row, card 3 gives (3 + 2 - 1) / 2
// = 2. Zero cards give zero rows; b must be above 0.
int ceilDiv(int a, int b) {
    return (a + b - 1) / b;
}

struct TabFrames {
    const char* plain;
    const char* on;
};
constexpr TabFrames kTabFrames[] = {
    {"Photo/album.png", "Photo/album_on.png"},
    {"Photo/files.png", "Photo/files_on.png"},
    {"Photo/files_2.png", "Photo/files_2_on.png"},
};

// Goes from the file's model id, kept as text, to the model row and its cute_role name. An id
// without a model row gives an empty path, which the callers pass on unchecked.
std::string filePicture(const data::PhotoFileRow& file) {
    const data::ModelRow* model = data::model_data().find(std::atoi(file.model_id.c_str()));
    return model ? std::string(data::CUTE_ROLE_IMAGE_PATH) + model->cute_role + ".png" : std::string();
}

// A file's quote with its signature on a line of its own, set in by 15 blanks.
std::string signedQuote(const std::string& declaration) {
    // Cuts at the first dash, and the dash stays at the head of the signature line. A quote
    // without one comes back unchanged.
    const size_t dash = declaration.find("—");
    if (dash == std::string::npos) return declaration;
    return declaration.substr(0, dash) + "\n" + std::string(15, ' ') + declaration.substr(dash);
}

}  // namespace

std::unique_ptr<PhotoLayer> PhotoLayer::create() {
    return std::make_unique<PhotoLayer>();
}

PhotoLayer::PhotoLayer() : Screen("PhotoLayer", "StageRes/Photo.UiJson") {
    list_ = require<engine::ScrollView>("frame_back/scrollview_page");
    list_->addEventListener(
        [this](engine::ScrollView*, engine::ScrollView::EventType, engine::Vec2) { onScroll(); });
    pictureTemplate_ = require<engine::Widget>("frame_back/panel_list1");
    fileTemplate_ = require<engine::Widget>("frame_back/button_1");
    // The templates stay in the layout for the whole life of the screen and are only cloned, so
    // each clone has to be made visible again.
    pictureTemplate_->setVisible(false);
    fileTemplate_->setVisible(false);
    modeButton_ = require<engine::Button>("button_type1");
    onClick(modeButton_, [this](engine::Widget*) { showModeSelect(); });
    // These three arrays run in parallel and must keep the order of kTabFrames, because
    // setTabPictures() uses one index for both tabs_ and the frames.
    const char* names[] = {"photo", "files", "files_2"};
    const char* paths[] = {"button_photo", "button_files", "button_files_2"};
    const Tab tabs[] = {Tab::Photo, Tab::Files, Tab::Files2};
    for (int i = 0; i < 3; ++i) {
        tabs_[i] = require<engine::Button>(paths[i]);
        tabs_[i]->setName(names[i]);
        const Tab tab = tabs[i];
        onClick(tabs_[i], [this, tab](engine::Widget*) { switchView(tab); });
    }
    setTabPictures();
    require<engine::Widget>("button_type1/label_unlock")->setVisible(true);
    require<engine::Widget>("button_type1/label_all")->setVisible(false);
    // Called directly, since switchView() returns at once for Tab::Photo, which is already the
    // current tab here.
    showphotos("all");
}

// Reads tab_, so a caller has to set the new tab first.
void PhotoLayer::setTabPictures() {
    const Tab order[] = {Tab::Photo, Tab::Files, Tab::Files2};
    for (int i = 0; i < 3; ++i) {
        const bool selected = order[i] == tab_;
        tabs_[i]->loadTextures(selected ? kTabFrames[i].on : kTabFrames[i].plain, kTabFrames[i].on, "",
                               engine::ImageSource::Frame);
    }
}

void PhotoLayer::stopFeeding() {
    feeding_.cancel();
}

// The result is one past the last open picture: with 7 open it returns 8, and showphotos() takes
// the 1 off again.
int PhotoLayer::unlocknumber() const {
    return data::openPictureCount(playermodel::getInstance().level, data::STORY_NUMBER) + 1;
}

// ============================================================ the album tab

void PhotoLayer::showphotos(const std::string& mode) {
    // The old feed has to stop before the list is emptied, or its next tick would add cards placed
    // for the previous height.
    stopFeeding();
    list_->removeAllChildren();
    cards_.clear();
    cardFile_.clear();
    mode_ = mode;
    // The "unlock" mode does not filter: it shows cards 1 to count, which relies on the open
    // pictures being the first ones.
    const int count = mode == "all" ? data::STORY_NUMBER : unlocknumber() - 1;
    // 50 pictures need 25 rows, so 25 * 200 = 5000. Cards are placed downwards from this height,
    // so a short list takes at least the view's height to begin at its top edge.
    const float height =
        std::max(list_->getContentSize().height, static_cast<float>(ceilDiv(count, 2)) * kPictureRow);
    list_->setInnerContainerSize({list_->getContentSize().width, height});
    list_->jumpToTop();
    if (count == 0) return;
    // The counter has to outlive this call and keep its value between ticks, so the timer's
    // callback shares ownership of it.
    auto next = std::make_shared<int>(1);
    feeding_ = schedule(
        [this, next, count, height](double) {
            // With 7 cards the first tick adds 1 to 5, the second adds 6 and 7 and then cancels
            // the feed.
            for (int k = 0; k < kBatch && *next <= count; ++k) addPictureCard((*next)++, height);
            if (*next > count) stopFeeding();
        },
        kBatchSeconds);
}

void PhotoLayer::addPictureCard(int i, float height) {
    // Card numbers start at 1 and picture ids at 101, so card 1 reads row 101. A missing row
    // leaves its place in the grid empty.
    const data::PhotoRow* row = data::photo_data().find(kFirstPicture - 1 + i);
    if (!row) return;
    std::unique_ptr<engine::Widget> card = pictureTemplate_->clone();
    card->setVisible(true);
    card->setName("photo_" + std::to_string(i));
    // Odd cards go left and even ones right. Card 3 is in row 2, so its y is height - 90 - 200.
    card->setPosition(i % 2 == 1 ? 160 : 480,
                      height - kPictureTop - kPictureRow * static_cast<float>(ceilDiv(i, 2) - 1));
    const std::string picture = "Photo/" + std::to_string(row->portrait) + ".png";
    if (auto* title = dynamic_cast<engine::Text*>(card->getChildByName("event_name")))
        title->setString(row->name);
    if (auto* image = dynamic_cast<engine::ImageView*>(card->getChildByName("image_event")))
        image->loadTexture(picture, engine::ImageSource::Frame);
    auto* lock = dynamic_cast<engine::ImageView*>(card->getChildByName("image_lock"));
    auto* condition = dynamic_cast<engine::Text*>(card->getChildByName("label_unlock_info"));
    const bool open = playermodel::getInstance().level >= row->unlock_level;
    if (lock) {
        lock->setVisible(!open);
        lock->loadTexture(picture, engine::ImageSource::Frame);
    }
    if (condition) {
        condition->setVisible(!open);
        condition->setString(row->unlock_condition);
    }
    engine::Widget* added = list_->addChild(std::move(card));
    cards_[i] = added;
    // A locked card gets no click handler. If the level rises while the list is up, the card opens
    // only when showphotos() builds it anew.
    if (!open) return;
    const int talk = row->classification;
    onClick(added, [talk](engine::Widget*) {
        if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
            scene->addChild(TalkLayer::create(talk), TalkLayer::kZOrder);
    });
}

void PhotoLayer::showModeSelect() {
    const bool toAll = mode_ == "unlock";
    showphotos(toAll ? "all" : "unlock");
    require<engine::Widget>("button_type1/label_unlock")->setVisible(toAll);
    require<engine::Widget>("button_type1/label_all")->setVisible(!toAll);
}

void PhotoLayer::switchView(Tab tab) {
    if (tab == tab_) return;
    // Set before setTabPictures(), which picks the lit tab from it, and before the list is
    // refilled.
    tab_ = tab;
    stopFeeding();
    list_->jumpToTop();
    setTabPictures();
    switch (tab) {
        case Tab::Photo:
            modeButton_->setVisible(true);
            // Coming back to the album starts in "all" mode again, so the labels are reset along
            // with it, whatever mode was left.
            require<engine::Widget>("button_type1/label_unlock")->setVisible(true);
            require<engine::Widget>("button_type1/label_all")->setVisible(false);
            showphotos("all");
            break;
        case Tab::Files:
            modeButton_->setVisible(false);
            showfiles();
            break;
        case Tab::Files2:
            modeButton_->setVisible(false);
            showfiles_2();
            break;
    }
}

// ============================================================ the file tabs

void PhotoLayer::showfiles() {
    // The smaller of the two bounds keeps the range inside the table when it holds fewer than
    // FILESNUMBER files.
    showFileTab(1, std::min(data::FILESNUMBER, data::photofile_data().count()));
}

void PhotoLayer::showfiles_2() {
    // When the table ends at or before FILESNUMBER, last is below first and showFileTab() leaves
    // the list empty.
    showFileTab(data::FILESNUMBER + 1, data::photofile_data().count());
}

void PhotoLayer::showFileTab(int first, int last) {
    stopFeeding();
    list_->removeAllChildren();
    cards_.clear();
    cardFile_.clear();
    // The list restarts at its top, so the row that onScroll() compares with has to restart as
    // well.
    m_ = 1;
    firstFile_ = first;
    const int n = std::max(0, last - first + 1);
    // 112 files give 112 / 3 + 1 = 38 rows. A multiple of three gets one spare row: 6 files give
    // 3.
    const float height = kFileRow * static_cast<float>(n / 3 + 1);
    list_->setInnerContainerSize({list_->getContentSize().width, height});
    list_->jumpToTop();
    if (n == 0) return;
    auto next = std::make_shared<int>(1);
    feeding_ = schedule(
        [this, next, n, first, height](double) {
            // Card numbers restart at 1 on each tab while file ids go on from first: with first =
            // 113, card 2 shows file 114.
            addFileCard(*next, first + *next - 1, height);
            if (++*next > n) stopFeeding();
        },
        0);
}

void PhotoLayer::addFileCard(int k, int file, float height) {
    const data::PhotoFileRow* row = data::photofile_data().find(file);
    if (!row) return;
    std::unique_ptr<engine::Widget> card = fileTemplate_->clone();
    card->setVisible(true);
    card->setName("file_" + std::to_string(k));
    // (k + 2) % 3 is the column: cards 1, 2 and 3 stand at x 118, 320 and 522, and card 4 starts
    // again at 118 one row lower.
    card->setPosition(118 + 202 * static_cast<float>((k + 2) % 3),
                      height - kFileTop - kFileRow * static_cast<float>(ceilDiv(k, 3) - 1));
    if (auto* name = dynamic_cast<engine::Text*>(card->getChildByName("Label_21")))
        name->setString(row->name);
    // The card's own image_role stays hidden and serves as the model that showRowPictures()
    // clones.
    if (engine::Node* own = card->getChildByName("image_role")) own->setVisible(false);
    engine::Widget* added = list_->addChild(std::move(card));
    cards_[k] = added;
    cardFile_[k] = file;
    onClick(added, [this, file](engine::Widget*) { displayFiledata(file); });
    // Runs for each card of the first four rows. Cards of the row that already have a picture are
    // skipped and those not fed yet are not found, so each call fills just the new one.
    if (k <= 3 * kFirstPictureRows) showRowPictures(ceilDiv(k, 3));
}

void PhotoLayer::showRowPictures(int row) {
    // Row 2 covers cards 4 to 6. The last row may be short, so a card number that is not in the
    // map is passed over.
    for (int k = 3 * row - 2; k <= 3 * row; ++k) {
        auto it = cards_.find(k);
        engine::Widget* card = it == cards_.end() ? nullptr : it->second.get();
        engine::Node* cut = card ? card->getChildByName("panel_cut") : nullptr;
        if (!cut || cut->getChildByName(kCardPicture)) continue;
        auto* model = dynamic_cast<engine::Widget*>(card->getChildByName("image_role"));
        const data::PhotoFileRow* file = data::photofile_data().find(cardFile_[k]);
        if (!model || !file) continue;
        std::unique_ptr<engine::Widget> copy = model->clone();
        copy->setName(kCardPicture);
        copy->setVisible(true);
        // The copy becomes a child of panel_cut while its model is a child of the card, so the
        // position is turned into panel_cut's coordinates.
        copy->setPosition(model->getPosition() - cut->getPosition());
        if (auto* image = dynamic_cast<engine::ImageView*>(copy.get()))
            TextureManager->loadImageViewTexture(className(), image, filePicture(*file));
        cut->addChild(std::move(copy), 1, kCardPicture);
    }
}

void PhotoLayer::dropRowPictures(int row) {
    // Only the picture copies go; the cards stay in the list, and showRowPictures() can fill them
    // again.
    for (int k = 3 * row - 2; k <= 3 * row; ++k) {
        auto it = cards_.find(k);
        engine::Widget* card = it == cards_.end() ? nullptr : it->second.get();
        engine::Node* cut = card ? card->getChildByName("panel_cut") : nullptr;
        if (engine::Node* picture = cut ? cut->getChildByName(kCardPicture) : nullptr)
            picture->removeFromParent();
    }
}

void PhotoLayer::onScroll() {
    if (tab_ == Tab::Photo) return;
    const float viewHeight = list_->getContentSize().height;
    const float innerHeight = list_->getInnerContainerSize().height;
    // At the top the container's y equals viewHeight - innerHeight, so down is 0 there and grows
    // as the list moves on.
    const float down = list_->getInnerContainerPosition().y - (viewHeight - innerHeight);
    // The row at the view's top edge, from 1: down = 300 gives ceil(300 / 284) = 2. Exactly at the
    // top it is 0 and nothing changes.
    const int r = down > 0 ? static_cast<int>(std::ceil(down / kFileRow)) : 0;
    if (r <= 0 || r == m_) return;
    if (r > m_) {
        // Pictures are kept on rows r to r + 3. A step from row 1 to 2 adds row 5 and drops row 1;
        // the step back adds row 1 and drops row 5.
        showRowPictures(r + 3);
        dropRowPictures(r - 1);
    } else {
        showRowPictures(r);
        dropRowPictures(r + 4);
    }
    m_ = r;
}

void PhotoLayer::displayFiledata(int fileId) {
    const data::PhotoFileRow* file = data::photofile_data().find(fileId);
    engine::Widget* root = layoutRoot();
    if (!file || !root) return;
    auto panel = engine::Layout::create();
    panel->setContentSize({data::SCREEN_WIDTH, data::SCREEN_HEIGHT});
    panel->setBackGroundColorType(engine::Layout::BackGroundColorType::Solid);
    panel->setBackGroundColor({15, 15, 15});
    panel->setBackGroundColorOpacity(240);
    panel->setTouchEnabled(true);
    // The panel takes the touches itself, so the cards beneath do not react while a file is open.
    panel->setSwallowTouches(true);

    auto picture = engine::ImageView::create();
    TextureManager->loadImageViewTexture(className(), picture.get(), filePicture(*file));
    picture->setAnchorPoint({0.5f, 1});
    picture->setPosition(data::SCREEN_WIDTH / 2.0f, data::SCREEN_HEIGHT - 120.0f);
    panel->addChild(std::move(picture), 1, "file_picture");
    auto background = engine::Text::create(file->Background, kFont, 25);
    background->setTextAreaSize({340, 0});
    background->setTextHorizontalAlignment(engine::TextHAlignment::Center);
    background->setPosition(320, 468);
    panel->addChild(std::move(background), 1, "file_background");
    auto quote = engine::Text::create(signedQuote(file->declaration), kFont, 25);
    quote->setTextAreaSize({350, 0});
    quote->setPosition(325, 348);
    panel->addChild(std::move(quote), 1, "file_quote");

    engine::Layout* shown = root->addChild(std::move(panel), 10, kFileName);
    onClick(shown, [](engine::Widget* sender) { sender->removeFromParent(); });
}
