/*
 * Moves the zoom settings of both maps between maps.cfg and the controls. Loading rebuilds each
 * list and box from the fifteen choices and then marks what the stored text matches; saving turns
 * the marks back into text and hands it to WriteSetting. Map index 0 is section Map0 and index 1
 * is Map1, in the arrays as in the file. A stored value that matches no choice leaves its box
 * unchosen, and saving then passes over that key.
 */
#include "helmtune/core/map_zoom.h"

#include "helmtune/core/game_files.h"
#include "helmtune/core/setting_write.h"
#include "shared/core/profile/profile_functions.h"
#include "shared/core/text/number_reading.h"

namespace sh3::helmtune {

namespace {

constexpr const char* kZoomLevelsKey = "ZoomLevels";
constexpr const char* kInitialZoomKey = "InitialZoom";

// Empties the box, fills it with the zoom choices and chooses the one equal
// in value to the stored text (a missing key reads as "1").
void LoadZoomBox(const std::string& file, const std::string& section, const std::string& key,
                 ChoiceBoxState& box)
{
    // Clearing also sets the choice to none, so a stored "3", which equals no choice, leaves the
    // box at -1. Comparing numbers rather than text lets "20.0" choose "20".
    box.Clear();
    const double stored = ReadNumber(ReadINI(file, section, key, "1"));
    for (const std::string& choice : ZoomChoices()) {
        box.Add(choice);
        if (stored == ReadNumber(choice))
            box.Choose(static_cast<int>(box.entries.size()) - 1);
    }
}

void SaveZoomBox(const std::string& file, const std::string& section, const std::string& key,
                 const ChoiceBoxState& box)
{
    // An empty value would delete the key: a box left without a chosen
    // entry keeps the stored value instead.
    if (const auto value = box.ChosenText())
        WriteSetting(file, section, key, *value);
}

}  // namespace

const std::array<std::string, 15>& ZoomChoices()
{
    // Split once, at the first call; the returned reference stays valid for the rest of the
    // program. kAllZoomChoices must hold exactly fifteen values, as a sixteenth would be written
    // past the end of the array.
    static const std::array<std::string, 15> choices = [] {
        std::array<std::string, 15> c;
        std::size_t n = 0;
        std::string_view rest = kAllZoomChoices;
        for (;;) {
            const auto comma = rest.find(',');
            // The last value has no comma behind it: substr then takes all that is left, and the
            // loop ends.
            c[n++] = std::string(rest.substr(0, comma));
            if (comma == std::string_view::npos)
                break;
            rest.remove_prefix(comma + 1);
        }
        return c;
    }();
    return choices;
}

std::string MapSection(int map)
{
    return "Map" + std::to_string(map);
}

bool ZoomLevelsOffer(std::string_view storedLevels, std::string_view choice)
{
    std::string levels(storedLevels.substr(0, storedLevels.find(';')));
    // Blanks in front of a comment belong to the comment, not to the last
    // level: "10,20 ;x" offers 20 and a save keeps it.
    while (!levels.empty() && (levels.back() == ' ' || levels.back() == '\t'))
        levels.pop_back();
    // With a comma behind every level, the last one is found like the others, and "1," is not
    // found in "10,20,". No choice ends with another choice, so the front needs no comma.
    levels += ',';
    std::string wanted(choice);
    wanted += ',';
    return levels.find(wanted) != std::string::npos;
}

std::string ZoomLevelsToStore(const MultiListState& list)
{
    std::string levels;
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        if (!list.selected[i])
            continue;
        if (!levels.empty())
            levels += ',';
        levels += list.entries[i];
    }
    // With nothing selected, an empty text would delete the key, which the next load would read as
    // "1", so the full set is stored.
    return levels.empty() ? std::string(kAllZoomChoices) : levels;
}

void LoadMapZoom(const std::string& gameFolder, MapZoomControls& controls)
{
    const std::string file = gameFolder + kMapsCfg;
    for (int map = 0; map < 2; ++map) {
        const std::string section = MapSection(map);
        const std::string levels = ReadINI(file, section, kZoomLevelsKey, "1");
        MultiListState& list = controls.zoomLevels[static_cast<std::size_t>(map)];
        list.Clear();
        for (const std::string& choice : ZoomChoices())
            list.Add(choice, ZoomLevelsOffer(levels, choice));
        LoadZoomBox(file, section, kInitialZoomKey, controls.initialZoom[static_cast<std::size_t>(map)]);
    }
    // Row i takes its key from caption i, so the order of kUnitZoomCaptions must match that of the
    // boxes: row 0 is "SymbolZoom".
    for (std::size_t i = 0; i < controls.navigationUnitZoom.size(); ++i)
        LoadZoomBox(file, MapSection(0), RowKey(kUnitZoomCaptions[i]), controls.navigationUnitZoom[i]);
    for (std::size_t i = 0; i < controls.attackUnitZoom.size(); ++i)
        LoadZoomBox(file, MapSection(1), RowKey(kUnitZoomCaptions[i]), controls.attackUnitZoom[i]);
}

void SaveMapZoom(const std::string& gameFolder, const MapZoomControls& controls)
{
    const std::string file = gameFolder + kMapsCfg;
    for (int map = 0; map < 2; ++map) {
        const std::string section = MapSection(map);
        WriteSetting(file, section, kZoomLevelsKey,
                     ZoomLevelsToStore(controls.zoomLevels[static_cast<std::size_t>(map)]));
        SaveZoomBox(file, section, kInitialZoomKey, controls.initialZoom[static_cast<std::size_t>(map)]);
    }
    for (std::size_t i = 0; i < controls.navigationUnitZoom.size(); ++i)
        SaveZoomBox(file, MapSection(0), RowKey(kUnitZoomCaptions[i]), controls.navigationUnitZoom[i]);
    for (std::size_t i = 0; i < controls.attackUnitZoom.size(); ++i)
        SaveZoomBox(file, MapSection(1), RowKey(kUnitZoomCaptions[i]), controls.attackUnitZoom[i]);
}

}  // namespace sh3::helmtune
