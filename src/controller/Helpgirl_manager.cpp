#include "controller/Helpgirl_manager.h"

#include <string>

#include "data/Element.h"

Helpgirl_manager::Helpgirl_manager(playermodel& model) : model_(model) {}

void Helpgirl_manager::unlockNewHelpgirl(int id, const data::HelpGirlRow& row) {
    const int type = row.type;
    if (!model_.unhaveGirl.count(type) || model_.helpgirl.count(type)) return;
    model_.unhaveGirl.erase(type);
    helpgirl_record girl;
    girl.helpgirltype = type;
    girl.id = id;
    if (auto e = data::elementFromIndex(row.element)) girl.attr = std::string(data::elementName(*e));
    girl.status = 0;
    girl.exp = 0;
    girl.grade = 1;
    model_.helpgirl[type] = girl;
}
