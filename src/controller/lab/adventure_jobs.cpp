/*
 * Keeps the job operations as replaceable static function objects and fills them with defaults
 * that send no request. Those defaults call back inside the call itself, so a caller must be ready
 * for its answer before the call returns. The filter variables are separate shared state that a
 * reset leaves alone.
 */
#include "controller/lab/adventure_jobs.h"

std::function<void(adventure_jobs::ListCallback)> adventure_jobs::getAdventureList;
std::function<std::vector<adventure_slot>(int64_t)> adventure_jobs::getAdventureInfo;
std::function<void(int64_t, int64_t, std::vector<int64_t>, std::function<void(int)>)>
    adventure_jobs::startAdventure;
std::function<void(int64_t, adventure_jobs::AwardCallback)> adventure_jobs::quick_get_adventure_awards;
std::function<void(int64_t, adventure_jobs::AwardCallback)> adventure_jobs::getAdventureAwards;
std::function<void(std::function<void(int, int)>)> adventure_jobs::getAdventureRefreshTime;
std::function<void(adventure_jobs::ListCallback)> adventure_jobs::refreshAdventureList;
std::function<std::unique_ptr<engine::Node>(int, int64_t)> adventure_jobs::createGirlPicker;
std::vector<std::string> FilterAttr;
std::vector<int64_t> FilterClass;
int Adclick = 0;

namespace {

// Must stay below the hook definitions: objects of one source file are initialized in order, and a
// hook constructed after this line could lose its default.
const bool kDefaults = (adventure_jobs::reset(), true);

}  // namespace

void adventure_jobs::reset() {
    getAdventureList = [](ListCallback cb) {
        if (cb) cb({}, 1);
    };
    getAdventureInfo = [](int64_t) { return std::vector<adventure_slot>{}; };
    startAdventure = [](int64_t, int64_t, std::vector<int64_t>, std::function<void(int)> cb) {
        if (cb) cb(0);
    };
    quick_get_adventure_awards = [](int64_t, AwardCallback cb) {
        if (cb) cb(0, {});
    };
    getAdventureAwards = [](int64_t, AwardCallback cb) {
        if (cb) cb(0, {});
    };
    getAdventureRefreshTime = [](std::function<void(int, int)> cb) {
        if (cb) cb(0, 0);
    };
    refreshAdventureList = [](ListCallback cb) {
        if (cb) cb({}, 0);
    };
    // Left empty, so test it before use: calling an empty std::function throws.
    createGirlPicker = nullptr;
}
