#pragma once

// The vocabulary of the screenwriting trade, against which spelling, importing and the table read match text.

#include "tables/WordTable.h"

#include <optional>
#include <string_view>
#include <utility>

// What the spelling checker accepts in any script.

// clang-format off
inline constexpr auto kScriptAbbreviations = MakeWordTable(
    "INT", "EXT", "I/E", "E/I", "INT./EXT", "EXT./INT", "CONT'D", "VO", "V.O.", "OS", "O.S.", "OC", "O.C.", "POV",
    "P.O.V.", "F/X", "SFX", "S.F.X.", "SPFX", "S.P.F.X.", "VFX", "V.F.X", "CGI", "C.G.I", "LS", "L.S.", "XLS",
    "X.L.S.", "ELS", "E.L.S.", "EWS", "E.W.S.", "FS", "F.S.", "WS", "W.S.", "MS", "M.S.", "MLS", "M.L.S.", "CU",
    "C.U.", "ECU", "E.C.U.", "MCU", "M.C.U.", "OTS", "O.T.S.", "MOS", "M.O.S.", "PWX", "PWXT", "CPW", "WGAW",
    "WGAE", "USA", "CIA", "NSA", "FBI", "NYC", "NYU", "NFL", "NBA", "MLB", "NHL", "WNBA", "DOA", "BLT", "JFK",
    "FDR", "RFK", "MLK", "LBJ", "YTD", "ADHD", "CSI", "FUBAR", "MAJ", "CPT", "NAFTA", "SGT", "USAF", "HIV", "DIY",
    "FAQ", "SUV", "DBA", "MBA", "CPA", "CST", "MST", "EST", "WWI", "WWII", "WWIII", "DACA", "FISA", "IPA", "BLM",
    "NYPD", "LAPD", "SFPD", "DARPA", "MAGA", "RNC", "DNC", "CAPT", "COL", "CPL", "PVT", "IRS", "GEN", "GMT", "TNT",
    "MTV", "ATV", "NAACP", "GOP", "GNP", "USMC", "USN", "VFW", "APV", "CNN", "ESPN", "TCM", "TMZ", "IMDB", "DEPT",
    "MSNBC", "PBS", "HBO", "RKO", "MGM", "IED", "GLBT", "LGB", "LGBT", "LGBTQ", "LGBTQ+", "LGBTIQ", "LGBTQI",
    "LGBTQIA", "LGBTQIA+", "CPR", "POC", "UN", "AM", "PM", "NIMBY", "TLC", "TKO", "USPS", "AARP", "BMW", "SSN",
    "NCAA", "NYFA", "OTC", "ATM", "FWIW", "WWF", "WWE", "FDA", "FIFA", "LLC", "NY", "CEO", "CTO", "SVP", "MDMA",
    "LSD", "THC", "CBD", "VMA");
// clang-format on
inline constexpr auto kBackgroundForegroundAbbreviations = MakeWordTable("B.G.", "F.G.");
inline constexpr auto kMixedCaseFeatureNames =
    MakeWordTable("ScriptNote", "ScriptNotes", "Typewise", "VuridiVuviviv", "VovIdiv");

// What tells a PDF's front matter from the pages of its script.

inline constexpr auto kFrontMatterWords = MakeWordTable(
    "LIST", "CAST", "CASTS", "SET", "SETS", "SETTING", "INFO", "LOCATION", "LOCATIONS", "CHARACTER", "CHARACTERS",
    "ACKNOWLEDGMENTS", "NOTES", "SONG", "SONGS", "EPIGRAPH", "REVISION", "INTERIORS", "EXTERIORS");
inline constexpr auto kScriptBodyWords = MakeWordTable("INT.", "EXT.", "I/E.", "(CONT'D)", "DAY", "NIGHT", "DAWN",
                                                       "DUSK", "EVENING", "FADE", "(CONT\u2019D)");

// What gives away the element of a line of plain text.

inline constexpr auto kCharacterExtensions = MakeWordTable("(CONT'D)", "(O.C.)", "(O.S.)", "(V.O.)", "(SUBTITLE)");
inline constexpr auto kContinuationMarkers = MakeWordTable("(CONTINUED)", "CONTINUED:", "CONTINUED", "MORE)", "MORE");
inline constexpr auto kSceneHeadingPrefixes = MakeWordTable("INT", "EXT", "I/E");
inline constexpr auto kTransitionPrefixes = MakeWordTable("FADE", "CUT", "JUMP", "DISSOLVE)", "BACK");
inline constexpr auto kActMarkers = MakeWordTable("ACT", "END", "COLD OPEN");
inline constexpr auto kActBreakLines = MakeWordTable("TEASER", "TAG");

/// Whether the line's first word is one of kTransitionPrefixes: "CUT TO BLACK", but not "CUTLER".
[[nodiscard]] bool StartsWithTransitionWord(std::string_view line);

enum class ActLine { NewAct, EndOfAct };

/// What a short line marks, if it is one of kActBreakLines or has one of kActMarkers as a whole word beside a blank.
[[nodiscard]] std::optional<ActLine> ClassifyActLine(std::string_view line);

/// The first words of scene headings that the table read speaks in full.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kSpeechExpansions{
    {{"EXT.", "Exterior"}, {"INT.", "Interior"}}};
