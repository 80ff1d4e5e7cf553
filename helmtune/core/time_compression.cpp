/*
 * Fills the ten time-compression boxes from the game's settings file and writes the choices back.
 * TimeCompressionChoices is the one table of entries: loading copies it into each box, and
 * TimeCompressionEntryFor turns stored text into a position in it. Saving goes by the text of the
 * chosen entry, so a value that was rounded on loading is written back in its rounded form.
 */
#include "helmtune/core/time_compression.h"

#include <cmath>

#include "helmtune/core/game_files.h"
#include "helmtune/core/row_captions.h"
#include "helmtune/core/setting_write.h"
#include "shared/core/profile/profile_functions.h"
#include "shared/core/text/number_reading.h"

namespace sh3::helmtune {

const std::array<std::string, 14>& TimeCompressionChoices()
{
    static const std::array<std::string, 14> choices = [] {
        std::array<std::string, 14> c;
        c[0] = "0";
        c[1] = "1";
        for (std::size_t n = 2; n < c.size(); ++n)
            c[n] = std::to_string(1u << (n - 1));
        return c;
    }();
    return choices;
}

int TimeCompressionEntryFor(std::string_view storedText)
{
    const double v = ReadNumber(storedText);
    if (v > 0) {
        // A stored 3 gives log2 1.58 + 1 = 2.58, rounded to entry 3, which reads "4".
        const double n = RoundHalfEven(std::log2(v) + 1);
        if (n >= 0 && n < static_cast<double>(TimeCompressionChoices().size()))
            return static_cast<int>(n);
    }
    return 0;
}

void LoadTimeCompression(const std::string& gameFolder, TimeCompressionBoxes& boxes)
{
    const std::string file = gameFolder + kMainCfg;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        ChoiceBoxState& box = boxes[i];
        // Without this a second load would add the fourteen entries again.
        box.Clear();
        for (const std::string& choice : TimeCompressionChoices())
            box.Add(choice);
        const std::string stored =
            ReadINI(file, kTimeCompressionSection, RowKey(kTimeCompressionCaptions[i]), "1");
        box.Choose(TimeCompressionEntryFor(stored));
    }
}

void SaveTimeCompression(const std::string& gameFolder, const std::string& documentsFolder,
                         const TimeCompressionBoxes& boxes)
{
    const std::string gameFile = gameFolder + kMainCfg;
    // An unknown folder gives an empty path here, and the loop takes that as the sign to skip the
    // copy.
    const std::string documentsFile =
        documentsFolder.empty() ? std::string{} : documentsFolder + kDocumentsMainCfg;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Every box has a chosen entry after loading; one without would
        // delete the key, so it is left alone.
        const auto value = boxes[i].ChosenText();
        if (!value)
            continue;
        const std::string key = RowKey(kTimeCompressionCaptions[i]);
        WriteSetting(gameFile, kTimeCompressionSection, key, *value);
        if (!documentsFile.empty())
            WriteSetting(documentsFile, kTimeCompressionSection, key, *value);
    }
}

}  // namespace sh3::helmtune
