#pragma once
// Keys of the device store that more than one part of the game reads.

inline constexpr const char* SHOWGIRL_STORAGE_KEY =
    "showgirlid";  // the girl shown on the hub; 0 the lead model
inline constexpr const char* FIGHTAUTO_STORAGE_KEY =
    "fightauto";  // automatic skills chosen on the home screen
