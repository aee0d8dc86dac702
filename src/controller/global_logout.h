#pragma once
// Ends the session when the server, the network or the account backend puts
// the player out, with a message box by code:
//   1 maintenance, 2 logged in elsewhere, 3 account flagged (confirming ends
//   the program), 4 connection lost, 5 login refused; any other code as 5.
// On the login scene the code goes to the scene's own logout and nothing else
// happens. Elsewhere the connection closes, the retry pool stops and forgets
// every request, the battle releases its fighters, and the box waits on the
// running scene at z 10001; confirming opens a login scene after a logout.
//
// The message box DialogLayer is not built yet: a plain dialog made of
// widgets stands in (node LOGOUT_DIALOG_NAME; children "box", and in it
// "title", "text" and the confirm button "button_confirm").

inline constexpr int LOGOUT_MAINTENANCE = 1;
inline constexpr int LOGOUT_ELSEWHERE = 2;
inline constexpr int LOGOUT_ABNORMAL = 3;
inline constexpr int LOGOUT_NETWORK = 4;
inline constexpr int LOGOUT_REJECTED = 5;

inline constexpr int LOGOUT_DIALOG_Z = 10001;
inline constexpr const char* LOGOUT_DIALOG_NAME = "logout_dialog";

struct LogoutTexts {
    const char* title;
    const char* text;
};
LogoutTexts logoutTexts(int code);

void global_logout(int code);
