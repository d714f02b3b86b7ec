#pragma once

#include <string_view>

// Everything the About window says about the program and its makers, kept in
// one place so a new address or credit is a change of one line.
namespace ostrevo::about {

inline constexpr std::string_view SiteUrl = "https://ostrevo.github.io/";
// What the link label shows of the address. The label is 348 px wide in bold
// Verdana at 19 px, which holds the caption and about ten characters more;
// the host name "ostrevo.github.io" would need some 390 px.
inline constexpr std::string_view SiteDisplayName = "Ostrevo";
inline constexpr std::string_view SiteCaption = "Сайт разработчика";

// The date this version of the program's texts and arithmetic dates from.
inline constexpr std::string_view VersionDate = "24.05.2014";
inline constexpr std::string_view VersionPrefix = " версия от ";
// The makers: the project's developers as a group, no one person.
inline constexpr std::string_view Credit = "© Разработчики Ostrevo";

} // namespace ostrevo::about
