// Steam's own files: the library list (steamapps/libraryfolders.vdf) and an
// app's manifest (steamapps/appmanifest_<id>.acf), both in Valve's KeyValues
// text format. Read only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sh3::steam {

// One "key" "value" pair of a KeyValues text, with the keys of the blocks
// around it ("libraryfolders/1/path").
struct KeyValue {
    std::string path;
    std::string value;
};

// Every value of the text in order. Quoted and bare tokens, "\" escapes in
// quoted ones, "//" comments and CRLF are taken; an unclosed quote or brace
// ends the text where it stands, keeping what came before.
std::vector<KeyValue> ReadKeyValues(std::string_view text);

// The library folders a libraryfolders.vdf lists, in its order: the "path"
// of each numbered block, or (older files) the numbered values themselves.
std::vector<std::string> LibraryFolders(std::string_view vdfText);

// An app manifest's "installdir" and "appid" ("" when missing).
struct AppManifest {
    std::string appId;
    std::string installDir;
};
AppManifest ReadAppManifest(std::string_view acfText);

}  // namespace sh3::steam
