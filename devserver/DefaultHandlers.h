#pragma once
// The handlers a new Server installs, one function per group of messages.
// A new group: a file with its register function, declared here and called
// from installHandlers().

namespace devserver {

class Server;

void installHandlers(Server& server);

void registerHandshakeHandlers(Server& server);  // "handshake": LOGIN and RECONNECT
void registerAccountHandlers(Server& server);    // guest, registered and phone accounts, game login, notices
void registerLoginLoadHandlers(Server& server);  // the ten requests of the login load
void registerPlayerHandlers(Server& server);     // looks, costumes, squad, tutorial step, class advance
void registerProgressHandlers(Server& server);   // bosses, chapters, difficulty, quick idle, offline
void registerShellHandlers(Server& server);      // "quit", the undelivered-purchase check
void registerCoreHandlers(Server& server);       // unlock, strengthen and advance of the cores
void registerHubHandlers(Server& server);        // the hub girl
void registerFavorHandlers(Server& server);      // gifts, tap favour, favour events (FavorRules.h)
void registerPassLevelHandlers(Server& server);  // "pass_level" by PassLevelRules.h, seeded by dropSeed
void registerAssistHandlers(Server& server);     // assist girls: chips, stars, feeding, the job board
void registerPartHandlers(Server& server);       // strengthen, smelt, equip and detach parts
void registerBagHandlers(Server& server);        // part-bag expansions, bags and boxes, part locks
void registerTwistHandlers(Server& server);      // the gacha machines and their tickets
void registerPassLevelHandlers(Server& server);
void registerShopHandlers(Server& server);
void registerRechargeHandlers(Server& server);   // diamond purchases: receipts verified, credited once       // item shop, markets, gold exchange (ShopRules.h)  // "pass_level" by PassLevelRules.h, seeded by dropSeed
void registerLabHandlers(Server& server);        // the four lab rooms, by LabRules.h
void registerAdventureHandlers(Server& server);  // the side dungeons, by AdventureRules.h
void registerArenaHandlers(Server& server);      // the arena's ladder, teams, fights and rank list (ArenaRules.h)
void registerServiceHandlers(Server& server);    // mail, tasks, sign-in, events, share, codes, rename, chat

}  // namespace devserver
