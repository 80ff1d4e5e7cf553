// Every text the player reads, in the player's language: one message
// catalogue per language (po/<code>.po, compiled into the programs at build
// time), used by the cores and by both front ends. English is the source
// language: a text is looked up by its English words, and without a
// catalogue, or where the catalogue lacks it, the English text is the
// answer. Nothing written into or read from the game's files passes
// through here.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace sh3 {

// `english` in the language in use (UTF-8), or `english` itself. A text
// without a letter ("", "0", "1024") is never looked up. A translation
// lives as long as the program; where there is none, the answer is
// `english`, so a caller keeps it no longer than its argument.
std::string_view Tr(std::string_view english);

// `pattern` with each "%s" replaced by the next of `values` and each
// "%N$s" by value N (from 1), as a translation may reorder them; "%%" is
// one "%".
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> values);

// The language in use from now on: a catalogue's code ("de", "pl"), or
// "" for English. False, and English, for a code without a catalogue.
bool UseLanguage(std::string_view code);
std::string_view LanguageInUse();

// The codes of the catalogues built in, the pseudo-language's included.
std::vector<std::string> CataloguedLanguages();

// The pseudo-language of the tests: every text about 40 % longer, in
// accented letters, between brackets ("[Šåvé~~]"), so that a text not in
// the catalogue, or one that does not fit, shows.
inline constexpr std::string_view kPseudoLanguage = "qps";

// The English texts looked up since the last call that the catalogue in
// use does not hold, each once; the tests' check that every text shown is
// in the catalogue.
std::vector<std::string> TakeMissedTexts();

}  // namespace sh3
