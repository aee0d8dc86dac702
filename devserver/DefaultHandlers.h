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
void registerPassLevelHandlers(Server& server);  // "pass_level" by PassLevelRules.h, seeded by dropSeed
void registerLabHandlers(Server& server);        // the four lab rooms, by LabRules.h

}  // namespace devserver
