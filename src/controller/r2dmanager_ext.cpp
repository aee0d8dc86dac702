/*
 * Moves layered models by adding frame time to a list of records and writing each new position to
 * the model runtime. MoveTo just appends a record; update does the moving and the removal, driven
 * by the entry that schedule creates and unschedule cancels. List and timer handle are static
 * locals, so all callers share one set of moves.
 */
#include "controller/r2dmanager_ext.h"

#include <algorithm>
#include <vector>

#include "controller/global_log.h"
#include "engine/base/Time.h"
#include "engine/director/Director.h"
#include "engine/layered/LayeredModelRuntime.h"

std::list<std::shared_ptr<r2d_tween>>& r2dmanager_ext::list() {
    static std::list<std::shared_ptr<r2d_tween>> records;
    return records;
}

engine::TimerHandle& r2dmanager_ext::handle() {
    static engine::TimerHandle entry;
    return entry;
}

const std::list<std::shared_ptr<r2d_tween>>& r2dmanager_ext::actions() {
    return list();
}

std::shared_ptr<const r2d_tween> r2dmanager_ext::MoveTo(const std::string& model, double seconds, float x,
                                                        float y) {
    const std::optional<engine::Vec2> from = engine::layeredModels().getModelPosition(model);
    if (!from) {
        cclog("model not exist!");
        return nullptr;
    }
    // Written as a negation so that NaN is refused too. update divides by this value.
    if (!(seconds > 0)) {
        cclog("time must > 0 !");
        return nullptr;
    }
    auto record = std::make_shared<r2d_tween>(r2d_tween{model, seconds, 0, *from, {x, y}});
    list().push_back(record);
    return record;
}

void r2dmanager_ext::update(double dt) {
    engine::LayeredModelRuntime& runtime = engine::layeredModels();
    std::list<std::shared_ptr<r2d_tween>>& records = list();
    std::vector<r2d_tween*> finished;
    for (const auto& r : records) {
        r->curtime += dt;
        if (engine::timeReached(r->curtime, r->time)) {
            // Setting the time back to the full duration makes progress exactly 1, so a late frame
            // cannot carry the model past its end position.
            r->curtime = r->time;
            finished.push_back(r.get());
        }
        const float progress = static_cast<float>(r->curtime / r->time);
        runtime.setModelPosition(r->model, {r->oldvals.x + (r->newvals.x - r->oldvals.x) * progress,
                                            r->oldvals.y + (r->newvals.y - r->oldvals.y) * progress});
    }
    // Finished records leave after the loop, when their last position is written and the list is
    // no longer being walked.
    records.remove_if([&](const std::shared_ptr<r2d_tween>& r) {
        return std::find(finished.begin(), finished.end(), r.get()) != finished.end();
    });
}

void r2dmanager_ext::schedule() {
    // A second entry would advance every record twice per frame.
    if (handle().isScheduled()) return;
    handle() =
        engine::Director::getInstance()->getScheduler()->scheduleEveryFrame([](double dt) { update(dt); });
}

void r2dmanager_ext::unschedule() {
    if (!handle().isScheduled()) return;
    handle().cancel();
    handle() = {};
}

bool r2dmanager_ext::isScheduled() {
    return handle().isScheduled();
}

void r2dmanager_ext::reset() {
    unschedule();
    list().clear();
}
