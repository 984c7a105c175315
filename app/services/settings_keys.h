/*
 * Names every setting key as a compile-time Latin-1 string and groups the five sign-in keys into
 * one array, so that signing out removes them in a fixed order by looping over it.
 */
#pragma once

#include <QLatin1StringView>
#include <array>

// Every key the till keeps on the workstation.
namespace SettingsKeys {
// Read by Token, which falls back to "-" when the key is absent.
inline constexpr QLatin1StringView token{"TOKEN"};
inline constexpr QLatin1StringView refreshToken{"REFRESH_TOKEN"};
// Read by UserID, which also falls back to "-".
inline constexpr QLatin1StringView userId{"USER_ID"};
inline constexpr QLatin1StringView level{"LEVEL"};
inline constexpr QLatin1StringView password{"PASSWORD"};
inline constexpr QLatin1StringView autoPrintStruk{"AUTOPRINTSTRUK"};
inline constexpr QLatin1StringView autoDownloadStruk{"AUTODOWNLOADSTRUK"};
inline constexpr QLatin1StringView sendStruk{"SENDSTUK"};
inline constexpr QLatin1StringView primary{"PRIMARY"};
inline constexpr QLatin1StringView secondary{"SECONDARY"};
inline constexpr QLatin1StringView headTable{"HEADTABLE"};
inline constexpr QLatin1StringView headTableText{"HEADTABLETEXT"};
inline constexpr QLatin1StringView background{"BACKGROUND"};
inline constexpr QLatin1StringView adaptive{"ADAPTIVE"};
// Holds an int, the index that ThemeAccentColor reads with a default of 0.
inline constexpr QLatin1StringView themeAccent{"THEMEACCENT"};

// The stored sign-in, in the order it is always removed.
inline constexpr std::array<QLatin1StringView, 5> signInKeys{userId, refreshToken, token, level,
                                                             password};
} // namespace SettingsKeys
