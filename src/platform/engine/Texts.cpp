/*
 * Keeps one process-wide table, language and change counter behind static functions. Whoever lays
 * out a text can remember Generation and lay it out again when the number differs.
 */
#include "platform/engine/Texts.h"

#include <utility>

namespace engine {

namespace {

struct State {
  StringTable table;
  bool installed = false;
  std::string language{StringTable::kDefaultLanguage};
  unsigned generation = 0;
};

State& Current() {
  static State state;
  return state;
}

}  // namespace

void Texts::Install(StringTable table) {
  State& s = Current();
  s.table = std::move(table);
  s.installed = true;
  ++s.generation;
}

void Texts::SetLanguage(std::string_view language) {
  State& s = Current();
  // Setting the same language again leaves the counter alone, so no text is laid out anew for
  // nothing.
  if (s.language == language) return;
  s.language = std::string(language);
  ++s.generation;
}

const std::string& Texts::Language() { return Current().language; }

std::string Texts::Shown(std::string_view keyOrText) {
  const State& s = Current();
  if (!s.installed) return std::string(keyOrText);
  return s.table.Text(keyOrText, s.language);
}

unsigned Texts::Generation() { return Current().generation; }

void Texts::Reset() {
  State& s = Current();
  // A fresh State would restart the count at 0, a number readers may already have seen; from 5 it
  // must go on to 6.
  const unsigned generation = s.generation;
  s = State{};
  s.generation = generation + 1;  // texts laid out under the old table lay out again
}

}  // namespace engine
