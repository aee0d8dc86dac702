#pragma once
// BulletViews: the skeleton views of projectiles, kept per skeleton file for
// the fight's life. A projectile that ends gives its view back (off the map,
// its actions and timers stopped), and the next projectile of that file takes
// it reset to what a new view is: shown, running, at the origin, unscaled, its
// records as initRkSkeleton leaves them and its runtime skeleton built anew
// (no animation, no handlers, time scale 1). So a shot builds no wrapper node
// once the fight has seen as many of its kind in flight at once.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "view/Armature/RkSkeleton.h"

class BulletViews {
public:
    // A view of the skeleton `json` with its `atlas`, built and ready to play.
    std::unique_ptr<RkSkeleton> take(const std::string& json, const std::string& atlas);
    // Takes `view` off its parent and keeps it for the next projectile of its file; a view that
    // no parent owns stays where it is.
    void give(RkSkeleton& view);
    size_t kept(const std::string& json) const;

private:
    static void reset(RkSkeleton& view);

    std::unordered_map<std::string, std::vector<std::unique_ptr<RkSkeleton>>> free_;
};
