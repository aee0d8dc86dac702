#pragma once
// The battle stage as the dungeon and arena managers borrow it for one fight.
// The managers sit below the view and never include the stage: the stage
// registers itself here while it lives (the Game owns the slot), and a
// manager asks it through the slot.
//
// A borrowed fight ends on the stage: a loss is the stage's own, a win is
// reported by the manager, which calls the stage back on every end of its
// report (taken, refused, or given up by the retry pool), so the stage always
// returns to the story idle fight.

class borrowed_fight_stage {
public:
    virtual ~borrowed_fight_stage() = default;
    // Takes a dungeon (FIGHTTYPE_ADVENTURE) or arena (FIGHTTYPE_ARENA) fight; false, with the
    // stage's own rising text, while another borrowed fight runs.
    virtual bool switchFight(int kind) = 0;
};

class borrowed_fight {
public:
    static borrowed_fight& getInstance();  // the Game's
    static borrowed_fight* current();      // the current Game's; null without one

    void setStage(borrowed_fight_stage* stage) { stage_ = stage; }
    borrowed_fight_stage* stage() const { return stage_; }
    // switchFight of the stage that lives; false (logged) without one.
    bool switchFight(int kind);

private:
    borrowed_fight_stage* stage_ = nullptr;
};
