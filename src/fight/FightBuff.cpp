/*
 * Keeps a deque of timed layers in step with what is armed on the holder: a layer coming in is
 * matched by one registerBuff, a layer going out by one unregisterBuff with the same source. step
 * drops spent layers and, once none is left, asks the holder to remove the buff; leave then
 * disarms what remains and gives up the effect and the row place. The holder is looked up by id at
 * each use, so the icon copes with a holder that can't be found.
 */
#include "fight/FightBuff.h"

#include "data/SkillTables.h"
#include "engine/base/Time.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "fight/FightCharacter.h"
#include "fight/FightContext.h"

FightBuff::FightBuff(FightContext& fight, FighterId holder, int buffId, int serial)
    : fight_(fight), holder_(holder), id_(buffId), serial_(serial) {}

FightBuff::~FightBuff() = default;

std::unique_ptr<FightBuff> FightBuff::create(FightContext& fight, FighterId holder, int buffId, int serial,
                                             int layers, FighterId source) {
    const data::BuffRow* row = data::buff_data().find(buffId);
    if (!row) return nullptr;
    std::unique_ptr<FightBuff> icon(new FightBuff(fight, holder, buffId, serial));
    icon->time_ = row->time;
    icon->_maxstack = row->appendable;
    FightCharacter* f = icon->character();
    if (f && f->skeleton()) {  // headless fighters have no buff row to show it in
        auto sprite = engine::Sprite::createWithSpriteFrameName(row->iconPath());
        auto label = engine::Label::createWithTTF("", "fonts/W5.ttf", 20);
        label->setAnchorPoint({1, 0});
        label->setPosition(sprite->getContentSize().width - 5, 0);
        label->setVisible(false);
        icon->countlabel = sprite->addChild(std::move(label));
        icon->view_ = std::move(sprite);
    }
    // Needs time_, _maxstack and countlabel set above: pushBuff reads the first two and refreshes
    // the third.
    icon->pushBuff(layers, source);
    if (f && row->effect)
        icon->effectadd = f->addBuffEffect(*row->effect, row->ani.value_or(""), row->offsetX.value_or(0),
                                           row->offsetY.value_or(0), row->offsetZ.value_or(0));
    return icon;
}

engine::Label* FightBuff::countLabel() const {
    return countlabel.get();
}

FightCharacter* FightBuff::character() const {
    return fight_.find(holder_);
}

void FightBuff::pushBuff(int layers, FighterId source) {
    FightCharacter* f = character();
    const uint64_t now = fight_.frame();
    // At the limit the size of the push doesn't matter: with a limit of 3 and 3 layers held, a
    // push of 2 adds one, drops the oldest and ends at 3.
    if (getBuffCount() >= _maxstack) {
        buff_stack.push_back(Layer{time_, source, now});
        if (f) f->registerBuff(id_, source);
        removeBuff(1);
    } else {
        for (int added = 0; added < layers && getBuffCount() < _maxstack; ++added) {
            buff_stack.push_back(Layer{time_, source, now});
            if (f) f->registerBuff(id_, source);
        }
    }
    refreshLabel();
}

void FightBuff::removeBuff(int position) {
    if (position < 1 || position > getBuffCount()) return;
    const auto at = buff_stack.begin() + (position - 1);
    const FighterId source = at->_source;
    buff_stack.erase(at);
    if (FightCharacter* f = character()) f->unregisterBuff(id_, 1, source);
    refreshLabel();
}

void FightBuff::removeAllBuff() {
    // The deque stays empty until leave, so without removing_ each further step would ask the
    // holder again.
    if (removing_ || left_) return;
    removing_ = true;
    if (FightCharacter* f = character()) f->removeBuff(id_);
}

void FightBuff::step(double dt) {
    if (left_) return;
    const uint64_t now = fight_.frame();
    for (Layer& layer : buff_stack)
        if (layer.since < now) layer._time -= dt;
    for (int i = 1; i <= getBuffCount();) {
        if (buff_stack[size_t(i - 1)]._time <= engine::kTimeEpsilon) {
            // The place is not advanced here, because the next layer slides into it.
            removeBuff(i);
        } else {
            ++i;
        }
    }
    if (buff_stack.empty()) removeAllBuff();
}

void FightBuff::leave() {
    if (left_) return;
    left_ = true;
    FightCharacter* f = character();
    while (!buff_stack.empty()) {
        // The source is copied first, as popping destroys the layer it is read from.
        const FighterId source = buff_stack.front()._source;
        buff_stack.pop_front();
        if (f) f->unregisterBuff(id_, 1, source);
    }
    refreshLabel();
    if (f && effectadd) f->removeBuffEffect(*effectadd);
    effectadd.reset();
    if (f) f->popBuff(serial_);
}

void FightBuff::refreshLabel() {
    const int count = getBuffCount();
    countText_ = count > 1 ? "x" + std::to_string(count) : "";
    if (engine::Label* label = countlabel.get()) {
        label->setString(countText_);
        label->setVisible(count > 1);
    }
}
