// What the loadout editor's saves leave in basic.cfg, byte for byte, for the
// sample files of game_folder.h. The core tests and the window scenarios
// check against the same tables.
#pragma once

#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shared/core/window/toolkit.h"
#include "tubeload/tests/game_folder.h"

namespace sh3::tubeload::testing {

// The text with each line `from` replaced by `to`, in order ("" removes it).
inline std::string EditedLines(std::string text,
                               std::initializer_list<std::pair<std::string_view, std::string_view>> edits)
{
    for (const auto& [from, to] : edits)
        text = Edited(std::move(text), from, to);
    return text;
}

// "Save" of 1940 with its bow tube 1 set to Falke: the reserve slot beyond
// the count (ForeResIntern11) goes, nothing else changes.
inline const std::string kSaved1940WithFalkeInBowTube1 =
    EditedLines(kBasicCfgText, {{"ForeTube10=1", "ForeTube10=3"}, {"ForeResIntern11=2", ""}});

// "Save" of 1939 with its bow tube 1 set to Falke: the empty stern reserve
// slot loses its key.
inline const std::string kSaved1939WithFalkeInBowTube1 =
    EditedLines(kBasicCfgText, {{"ForeTube00=0", "ForeTube00=3"}, {"AftResExtern00=-1", ""}});

// "Default All", then "Save": the catalogue's first default year written
// into the first year, 1939.
inline const std::string kSavedDefaultsInto1939 = EditedLines(kBasicCfgText,
                                                              {{"ForeTube00=0", "ForeTube00=3"},
                                                               {"ForeTube01=1", "ForeTube01=3"},
                                                               {"AftTubes00=2", "AftTubes00=3"},
                                                               {"ForeResIntern00=1", "ForeResIntern00=3"},
                                                               {"AftResExtern00=-1", ""}});

// "Save to ALL years" after choosing a year and one torpedo in its grid,
// answered `answer`.
struct SaveAllCase {
    const char* name;
    int year;
    int row;       // the grid row changed (cboTube_<row>)
    int position;  // the torpedo chosen for it
    sh3::MsgAnswer answer;
    std::string after;
};

inline void PrintTo(const SaveAllCase& c, std::ostream* os)
{
    *os << c.name;
}

inline const std::vector<SaveAllCase> kSaveAllCases = {
    // Every year gets 1940's loadout with bow tube 1 set to Zaunkoenig.
    {"From1940Ok", 1, 1, 4, sh3::MsgAnswer::Ok,
     EditedLines(kBasicCfgText,
                 {{"ForeTube00=0", "ForeTube00=4"},
                  {"AftTubes00=2", "AftTubes00=1"},
                  {"AftResExtern00=-1", "AftResExtern00=0"},
                  {"ForeTube10=1", "ForeTube10=4"},
                  {"ForeResIntern11=2", ""},
                  {"ForeTube20=2", "ForeTube20=4"},
                  {"ForeTube21=2", "ForeTube21=1"},
                  {"AftTubes20=2", "AftTubes20=1"},
                  {"ForeResIntern20=2", "ForeResIntern20=1"},
                  {"AftResExtern20=2", "AftResExtern20=0"}})},
    {"From1940Cancel", 1, 1, 4, sh3::MsgAnswer::Cancel, kBasicCfgText},
    // Every year gets 1941's loadout with bow tube 2 set to Zaunkoenig.
    {"From1941Ok", 2, 2, 4, sh3::MsgAnswer::Ok,
     EditedLines(kBasicCfgText,
                 {{"ForeTube00=0", "ForeTube00=2"},
                  {"ForeTube01=1", "ForeTube01=4"},
                  {"ForeResIntern00=1", "ForeResIntern00=2"},
                  {"AftResExtern00=-1", "AftResExtern00=2"},
                  {"ForeTube10=1", "ForeTube10=2"},
                  {"ForeTube11=1", "ForeTube11=4"},
                  {"AftTubes10=1", "AftTubes10=2"},
                  {"ForeResIntern10=1", "ForeResIntern10=2"},
                  {"ForeResIntern11=2", ""},
                  {"AftResExtern10=0", "AftResExtern10=2"},
                  {"ForeTube21=2", "ForeTube21=4"}})},
    {"From1941Cancel", 2, 2, 4, sh3::MsgAnswer::Cancel, kBasicCfgText},
};

// Closing with 1940 shown, its bow tube 1 set to Falke (`change`) or not.
struct CloseCase {
    const char* name;
    bool change;
    std::optional<sh3::MsgAnswer> answer;  // nothing: no question expected
    bool closes;
    bool saved;  // basic.cfg ends as kSaved1940WithFalkeInBowTube1, else unchanged
};

inline void PrintTo(const CloseCase& c, std::ostream* os)
{
    *os << c.name;
}

inline const std::vector<CloseCase> kCloseCases = {
    {"Unchanged", false, std::nullopt, true, false},
    {"Save", true, sh3::MsgAnswer::Save, true, true},
    {"Discard", true, sh3::MsgAnswer::Discard, true, false},
    {"Cancel", true, sh3::MsgAnswer::Cancel, false, false},
};

}  // namespace sh3::tubeload::testing
