/*
 * Compares a setting with what the file holds and writes it only when the two differ in meaning.
 * WriteSetting reads the stored text, StoredValueHolds strips its comment and compares it item by
 * item, and WriteINI runs only on a mismatch or a missing key.
 */
#include "helmtune/core/setting_write.h"

#include <vector>

#include "shared/core/profile/profile_functions.h"
#include "shared/core/text/number_reading.h"
#include "shared/core/text/trim.h"

namespace sh3::helmtune {

namespace {

// A whole text that is one decimal number.
bool IsNumber(std::string_view text)
{
    return !text.empty() && NumberLength(text) == text.size();
}

bool SameItem(std::string_view stored, std::string_view value)
{
    stored = Trim(stored);
    if (stored == value)
        return true;
    // Both sides must be numbers throughout; otherwise only equal text counts, so "-" matches
    // nothing but "-".
    return IsNumber(stored) && IsNumber(value) && ReadNumber(stored) == ReadNumber(value);
}

std::vector<std::string_view> Items(std::string_view list)
{
    // Yields one item more than there are commas, empty ones included: "1,,2" gives three. The
    // views point into the caller's text.
    std::vector<std::string_view> items;
    for (;;) {
        const auto comma = list.find(',');
        items.push_back(list.substr(0, comma));
        if (comma == std::string_view::npos)
            return items;
        list.remove_prefix(comma + 1);
    }
}

// What ReadINI gives for a missing key: no stored value holds a line break.
constexpr std::string_view kMissing = "\n";

}  // namespace

bool StoredValueHolds(std::string_view stored, std::string_view value)
{
    stored = Trim(stored.substr(0, stored.find(';')));
    if (stored == value)
        return true;
    const auto storedItems = Items(stored);
    const auto valueItems = Items(value);
    if (storedItems.size() != valueItems.size())
        return false;
    for (std::size_t i = 0; i < storedItems.size(); ++i)
        if (!SameItem(storedItems[i], valueItems[i]))
            return false;
    return true;
}

void WriteSetting(const std::string& file, std::string_view section, std::string_view key,
                  std::string_view value)
{
    const std::string stored = ReadINI(file, section, key, kMissing);
    // The marker tells a missing key from one stored empty; a missing key is written in any case.
    if (stored != kMissing && StoredValueHolds(stored, value))
        return;
    WriteINI(file, section, key, value);
}

}  // namespace sh3::helmtune
