// The runner's table of control texts: found by name whatever string holds it, in any order; copies apart.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "controls.hpp"

namespace vialtra {
namespace {

constexpr std::array<ControlSpec, 3> kControls = {{
    {"corsie_TXT", "", "", "2"},
    {"Volume_TXT", "", "", "3200"},
    {"Fattore_TXT", "", "", "0.92"},
}};

TEST(TextTable, FindsEachControlByItsNameWhateverHoldsIt) {
  TextTable texts(kControls);
  EXPECT_EQ(texts.text(kControls[1].name), "3200");
  // Names from elsewhere (a file, an argument), set out of the declared order.
  for (const auto& [name, text] : {std::pair{"Fattore_TXT", "0.85"}, {"corsie_TXT", "3"}, {"Volume_TXT", "100"}}) {
    texts.set_text(std::string(name), text);
  }
  EXPECT_EQ(texts.text(kControls[0].name), "3");
  EXPECT_EQ(texts.text(std::string("Volume_TXT")), "100");
  EXPECT_EQ(texts.text("Fattore_TXT"), "0.85");
  // A name that is not declared is kept apart; one never set reads as empty.
  texts.set_text("Altro_TXT", "x");
  EXPECT_EQ(texts.text("Altro_TXT"), "x");
  EXPECT_EQ(texts.text("Nessuno_TXT"), "");
  EXPECT_EQ(texts.text("Volume_TXT"), "100");
}

TEST(TextTable, ACopyIsItsOwn) {
  TextTable original(kControls);
  TextTable copy = original;
  copy.set_text("Volume_TXT", "9000");
  EXPECT_EQ(original.text("Volume_TXT"), "3200");
  EXPECT_EQ(copy.text("Volume_TXT"), "9000");
}

}  // namespace
}  // namespace vialtra
