#pragma once
// The album (layout "StageRes/Photo.UiJson"): three tabs. The album tab shows
// the 50 story pictures, two a row, fed five every 0.1 s; picture i opens when
// the highest stage reached is at least its unlock level (every 20th stage),
// and a tap on an open one replays the talk after that stage in the talk
// scene. Its mode button switches between all pictures and the open ones
// (its shown label names the mode the next tap chooses). The two file tabs
// show the character files 1..112 and 113..the last as cards, three a row,
// one card a frame, with their chibi pictures only on the rows about the top
// of the view; a tap opens the file over the screen until tapped. The album
// sends nothing and writes nothing.
//
// Widgets: "frame_back" with the list "scrollview_page" and the hidden,
// centre-anchored templates "panel_list1" ("event_name", "image_event",
// "image_lock", "label_unlock_info") and "button_1" ("Label_21", "image_role",
// "panel_cut"); the mode button "button_type1" ("label_all",
// "label_unlock"); the tabs "button_photo", "button_files", "button_files_2",
// named "photo", "files" and "files_2".

#include <map>
#include <memory>
#include <string>

#include "engine/scheduler/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "view/Layer/ScreenLayer.h"

class PhotoLayer final : public Screen<PhotoLayer> {
public:
    static constexpr int kBatch = 5;
    static constexpr double kBatchSeconds = 0.1;
    static constexpr float kPictureRow = 200;
    static constexpr float kPictureTop = 90;
    static constexpr float kFileRow = 284;
    static constexpr float kFileTop = 132;
    static constexpr int kFirstPictureRows = 4;  // file rows that get their pictures when added
    static constexpr const char* kCardPicture = "image_role2";
    static constexpr const char* kFileName = "file_panel";

    enum class Tab { Photo, Files, Files2 };

    static std::unique_ptr<PhotoLayer> create();
    PhotoLayer();

    void showphotos(const std::string& mode);  // "all" or "unlock"
    int unlocknumber() const;                  // open pictures from the first on, + 1
    void showModeSelect();
    void switchView(Tab tab);
    void showfiles();
    void showfiles_2();
    void displayFiledata(int file);

    const std::string& mode() const { return mode_; }
    Tab tab() const { return tab_; }
    engine::ScrollView* list() const { return list_; }
    // The cards in the list by card number (1 up), as far as they are fed.
    const std::map<int, engine::NodeRef<engine::Widget>>& cards() const { return cards_; }
    int loadedRow() const { return m_; }

private:
    void stopFeeding();
    void addPictureCard(int i, float height);
    void showFileTab(int first, int last);
    void addFileCard(int k, int file, float height);
    void showRowPictures(int row);
    void dropRowPictures(int row);
    void onScroll();
    void setTabPictures();

    engine::ScrollView* list_ = nullptr;
    engine::Widget* pictureTemplate_ = nullptr;
    engine::Widget* fileTemplate_ = nullptr;
    engine::Button* modeButton_ = nullptr;
    engine::Button* tabs_[3] = {};
    Tab tab_ = Tab::Photo;
    std::string mode_ = "all";
    std::map<int, engine::NodeRef<engine::Widget>> cards_;
    std::map<int, int> cardFile_;  // card -> file id (file tabs)
    engine::TimerHandle feeding_;
    int m_ = 1;
    int firstFile_ = 1;
};
