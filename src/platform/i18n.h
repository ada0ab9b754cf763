#pragma once
// The player's language. Every text a player reads goes through Tr, keyed by its English form, so the English
// text in the code is both what an English player reads and the key of its translations. Until a language is
// chosen (or when a text has no translation) Tr gives the English text back.
#include <string>
#include <string_view>

namespace qv {

std::string Tr(std::string_view english);

}  // namespace qv
