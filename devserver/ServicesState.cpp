#include "devserver/ServicesState.h"

#include "devserver/FixtureJson.h"

namespace devserver {

using nlohmann::json;

using fixture_json::fail;
using fixture_json::read;

namespace {

void readText(const json& j, const char* name, std::string& out, const std::string& path) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if (!it->is_string()) fail(path + "." + name, "a text");
    out = it->get<std::string>();
}

const json* listAt(const json& j, const char* name, const std::string& path) {
    auto it = j.find(name);
    if (it == j.end()) return nullptr;
    if (!it->is_array()) fail(path + "." + name, "a list");
    return &*it;
}

template <class Out>
void readIntegers(const json& j, const char* name, Out& out, const std::string& path) {
    const json* list = listAt(j, name, path);
    if (!list) return;
    out.clear();
    for (size_t i = 0; i < list->size(); ++i) {
        const json& v = (*list)[i];
        if (!v.is_number_integer()) fail(path + "." + name + "[" + std::to_string(i) + "]", "an integer");
        out.insert(out.end(), v.get<int64_t>());
    }
}

Mail readMail(const json& j, const std::string& path) {
    if (!j.is_object()) fail(path, "an object");
    Mail m;
    readText(j, "mailid", m.mailid, path);
    read(j, "template", m.template_id, path);
    readText(j, "title", m.title, path);
    readText(j, "info", m.info, path);
    readText(j, "target", m.target, path);
    read(j, "gold", m.gold, path);
    read(j, "diamond", m.diamond, path);
    read(j, "honor", m.honor, path);
    read(j, "sent", m.sent, path);
    if (const json* items = listAt(j, "items", path)) {
        for (size_t i = 0; i < items->size(); ++i) {
            const std::string at = path + ".items[" + std::to_string(i) + "]";
            if (!(*items)[i].is_object()) fail(at, "an object");
            int64_t id = 0, count = 0;
            read((*items)[i], "id", id, at);
            read((*items)[i], "count", count, at);
            if (id <= 0 || count <= 0) fail(at, "an item id and a count above 0");
            m.items[id] += count;
        }
    }
    return m;
}

json mailJson(const Mail& m) {
    json items = json::array();
    for (const auto& [id, count] : m.items) items.push_back({{"id", id}, {"count", count}});
    return {{"mailid", m.mailid},   {"template", m.template_id}, {"title", m.title},
            {"info", m.info},       {"target", m.target},        {"gold", m.gold},
            {"diamond", m.diamond}, {"honor", m.honor},          {"items", std::move(items)},
            {"sent", m.sent}};
}

}  // namespace

void readServicesState(const json& j, ServicesState& s, const std::string& path) {
    if (!j.is_object()) fail(path, "an object");
    if (const json* mails = listAt(j, "mails", path)) {
        s.mails.clear();
        for (size_t i = 0; i < mails->size(); ++i)
            s.mails.push_back(readMail((*mails)[i], path + ".mails[" + std::to_string(i) + "]"));
    }
    read(j, "next_mail", s.next_mail, path);
    readIntegers(j, "tasks_claimed", s.tasks_claimed, path);
    read(j, "kills", s.kills, path);
    read(j, "arena_best_rank", s.arena_best_rank, path);
    if (auto it = j.find("daily"); it != j.end()) {
        const std::string at = path + ".daily";
        if (!it->is_object()) fail(at, "an object");
        read(*it, "day", s.daily_day, at);
        read(*it, "idle_minute", s.idle_minute, at);
        readIntegers(*it, "claimed", s.daily_claimed, at);
        if (auto counts = it->find("counts"); counts != it->end()) {
            if (!counts->is_object()) fail(at + ".counts", "an object");
            s.daily_counts.clear();
            for (const auto& [key, value] : counts->items()) {
                int64_t kind = 0;
                try {
                    kind = std::stoll(key);
                } catch (const std::exception&) {
                    fail(at + ".counts." + key, "a needs_type as the key");
                }
                if (!value.is_number_integer()) fail(at + ".counts." + key, "an integer");
                s.daily_counts[kind] = value.get<int64_t>();
            }
        }
    }
    if (auto it = j.find("sign"); it != j.end()) {
        const std::string at = path + ".sign";
        if (!it->is_object()) fail(at, "an object");
        read(*it, "day", s.sign_day, at);
        readIntegers(*it, "hours", s.sign_hours, at);
    }
    readIntegers(j, "activity_claimed", s.activity_claimed, path);
    read(j, "share_times", s.share_times, path);
    if (const json* codes = listAt(j, "codes_used", path)) {
        s.codes_used.clear();
        for (size_t i = 0; i < codes->size(); ++i) {
            if (!(*codes)[i].is_string()) fail(path + ".codes_used[" + std::to_string(i) + "]", "a text");
            s.codes_used.push_back((*codes)[i].get<std::string>());
        }
    }
    readIntegers(j, "code_kinds", s.code_kinds, path);
}

json servicesStateJson(const ServicesState& s) {
    json mails = json::array();
    for (const Mail& m : s.mails) mails.push_back(mailJson(m));
    json counts = json::object();
    for (const auto& [kind, n] : s.daily_counts) counts[std::to_string(kind)] = n;
    return {{"mails", std::move(mails)},
            {"next_mail", s.next_mail},
            {"tasks_claimed", s.tasks_claimed},
            {"kills", s.kills},
            {"arena_best_rank", s.arena_best_rank},
            {"daily",
             {{"day", s.daily_day},
              {"counts", std::move(counts)},
              {"claimed", s.daily_claimed},
              {"idle_minute", s.idle_minute}}},
            {"sign", {{"day", s.sign_day}, {"hours", s.sign_hours}}},
            {"activity_claimed", s.activity_claimed},
            {"share_times", s.share_times},
            {"codes_used", s.codes_used},
            {"code_kinds", s.code_kinds}};
}

}  // namespace devserver
