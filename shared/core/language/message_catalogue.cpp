/*
 * Translates English texts through one of the compiled-in message tables and fills values into
 * patterns. UseLanguage puts a table into the one shared state; Tr looks texts up there and, when
 * it finds no translation, notes the text as missed and hands back the English. The views Tr
 * returns point into the catalogue's bytes, a kept pseudo text or the caller's own text, so pseudo
 * texts stay in the map even when the language changes. One mutex guards the state.
 */
#include "shared/core/language/message_catalogue.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <set>

#include "shared/core/language/compiled_catalogues.h"
#include "shared/core/language/pseudo_text.h"

namespace sh3 {
namespace {

// A compiled catalogue (GNU .mo, little-endian as msgfmt writes it here):
// its English texts are sorted, so a text is found by halving.
class MoTable {
public:
    explicit MoTable(const CompiledCatalogue* catalogue) : catalogue_(catalogue) { }

    const CompiledCatalogue* Catalogue() const { return catalogue_; }

    bool Find(std::string_view english, std::string_view& translation) const
    {
        // The last header word read below ends at byte 20, so a shorter table cannot be searched.
        if (catalogue_ == nullptr || catalogue_->size < 20 || Word(0) != 0x950412de)
            return false;
        const std::uint32_t count = Word(8);
        const std::uint32_t originals = Word(12);
        const std::uint32_t translations = Word(16);
        std::uint32_t low = 0;
        std::uint32_t high = count;
        // A match, if there is one, lies in [low, high). With 5 texts the first probe is 2; if
        // that key sorts before the wanted text, low becomes 3.
        while (low < high) {
            const std::uint32_t middle = low + (high - low) / 2;
            const std::string_view key = Text(originals + 8 * middle);
            // The order msgfmt sorts by: bytes, unsigned.
            const int order = Compare(key, english);
            if (order == 0) {
                translation = Text(translations + 8 * middle);
                // An empty translation counts as not found, so Tr falls back to the English text.
                return !translation.empty();
            }
            if (order < 0)
                low = middle + 1;
            else
                high = middle;
        }
        return false;
    }

private:
    std::uint32_t Word(std::size_t at) const
    {
        // A word past the end reads as 0, which keeps a cut-off table from being read beyond its
        // bytes.
        if (at + 4 > catalogue_->size)
            return 0;
        const unsigned char* b = catalogue_->bytes + at;
        return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    }

    // An entry is two words, length then offset, hence the step of 8 in Find.
    std::string_view Text(std::size_t entry) const
    {
        const std::uint32_t length = Word(entry);
        const std::uint32_t offset = Word(entry + 4);
        if (static_cast<std::size_t>(offset) + length > catalogue_->size)
            return {};
        return {reinterpret_cast<const char*>(catalogue_->bytes) + offset, length};
    }

    static int Compare(std::string_view a, std::string_view b)
    {
        const int order = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
        if (order != 0)
            return order;
        // With equal common bytes the shorter text comes first: "Open" before "Open file".
        return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
    }

    const CompiledCatalogue* catalogue_;
};

struct LanguageState {
    std::mutex mutex;
    MoTable table{nullptr};
    std::string code;
    bool pseudo = false;
    // Pseudo texts, made once each; a map's entries stay where they are.
    std::map<std::string, std::string, std::less<>> pseudoTexts;
    // Texts that found no translation, each held once until TakeMissedTexts empties the set.
    std::set<std::string, std::less<>> missed;
};

LanguageState& State()
{
    static LanguageState state;
    return state;
}

const CompiledCatalogue* CatalogueOf(std::string_view code)
{
    for (std::size_t i = 0; i < kCompiledCatalogueCount; ++i)
        if (code == kCompiledCatalogues[i].code)
            return &kCompiledCatalogues[i];
    return nullptr;
}

bool HasLetter(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u >= 0x80;
    });
}

}  // namespace

std::string_view Tr(std::string_view english)
{
    LanguageState& state = State();
    std::lock_guard lock(state.mutex);
    // Without a catalogue nothing is noted as missed, nor is a text such as "100 %", which has no
    // letter to translate.
    if (state.table.Catalogue() == nullptr || !HasLetter(english))
        return english;
    std::string_view translation;
    if (!state.table.Find(english, translation)) {
        // Looking first avoids building a string for a text already noted.
        if (state.missed.find(english) == state.missed.end())
            state.missed.emplace(english);
        return english;
    }
    if (!state.pseudo)
        return translation;
    // Keyed by the translation, so English texts that share one also share its pseudo text.
    auto made = state.pseudoTexts.find(translation);
    if (made == state.pseudoTexts.end())
        made = state.pseudoTexts.emplace(std::string(translation), PseudoText(translation)).first;
    return made->second;
}

// A plain "%s" takes the value after the last one used, "%2$s" the second, and "%%" gives "%".
// With values a, b, c the pattern "%2$s of %s" gives "b of c". A placeholder without a value adds
// nothing.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> values)
{
    std::string text;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%' || i + 1 >= pattern.size()) {
            text += pattern[i];
            continue;
        }
        if (pattern[i + 1] == '%') {
            text += '%';
            ++i;
            continue;
        }
        std::size_t index = next;
        std::size_t end = i + 1;
        if (pattern[end] >= '1' && pattern[end] <= '9') {
            std::size_t number = 0;
            while (end < pattern.size() && pattern[end] >= '0' && pattern[end] <= '9')
                number = number * 10 + static_cast<std::size_t>(pattern[end++] - '0');
            if (end < pattern.size() && pattern[end] == '$') {
                index = number - 1;
                ++end;
            } else {
                // Digits without a "$" are no position: going back makes the test below fail, and
                // "%5" is copied as it stands.
                end = i + 1;
            }
        }
        if (end < pattern.size() && pattern[end] == 's') {
            if (index < values.size())
                text += values.begin()[index];
            next = index + 1;
            i = end;
            continue;
        }
        text += '%';
    }
    return text;
}

bool UseLanguage(std::string_view code)
{
    // "de_DE.UTF-8", "de-AT" and "de" all ask for "de".
    const CompiledCatalogue* catalogue = CatalogueOf(code);
    // The full code is tried first, so a catalogue for "pt_BR" would win over one for "pt".
    if (catalogue == nullptr)
        catalogue = CatalogueOf(code.substr(0, code.find_first_of("_-.@")));
    LanguageState& state = State();
    std::lock_guard lock(state.mutex);
    state.table = MoTable(catalogue);
    state.code = catalogue ? catalogue->code : "";
    state.pseudo = state.code == kPseudoLanguage;
    const std::string_view base = code.substr(0, code.find_first_of("_-.@"));
    // English needs no catalogue, so "en_GB" succeeds with none. An unknown code returns false,
    // but the previous language is gone by then too.
    return catalogue != nullptr || code.empty() || base == "en" || base == "C" || base == "POSIX";
}

std::string_view LanguageInUse()
{
    LanguageState& state = State();
    std::lock_guard lock(state.mutex);
    return state.code;
}

std::vector<std::string> CataloguedLanguages()
{
    std::vector<std::string> codes;
    for (std::size_t i = 0; i < kCompiledCatalogueCount; ++i)
        codes.emplace_back(kCompiledCatalogues[i].code);
    return codes;
}

std::vector<std::string> TakeMissedTexts()
{
    LanguageState& state = State();
    std::lock_guard lock(state.mutex);
    // Copied and cleared under one lock, so a text noted by another thread cannot fall between the
    // two.
    std::vector<std::string> missed(state.missed.begin(), state.missed.end());
    state.missed.clear();
    return missed;
}

}  // namespace sh3
