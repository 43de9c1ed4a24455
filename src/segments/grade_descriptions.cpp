// The grade banner and the six grade descriptions that close the ramp and weaving reports.
#include "grade_descriptions.hpp"

#include <array>

namespace vialtra {

std::string_view grade_description(std::string_view grade) {
  struct Description {
    std::string_view grade;
    std::string_view text;
  };
  // The apostrophes are typographic (U+2019); "F" holds a tab between its two sentences.
  static constexpr std::array<Description, 6> kDescriptions = {{
      {"A", "E’ caratterizzato dalla assenza di ogni restrizione e dalla massima velocità"},
      {"B", "Si verificano in misura molto ridotta fenomeni di turbolenza"},
      {"C", "Perturbazione nelle correnti e le velocità nell’area di influenza cominciano a diminuire"},
      {"D", "Notevoli turbolenze e quasi tutti i veicoli subiscono elevati rallentamenti"},
      {"E",
       "Le velocità si riducono fortemente e si hanno aumenti di domanda, sia pure per brevi periodi, "
       "che possono condurre all’arresto totale"},
      {"F", "La domanda eccede la capacità\tCongestione e arresto totale"},
  }};
  for (const Description& description : kDescriptions) {
    if (description.grade == grade) return description.text;
  }
  return {};
}

std::string grade_banner(std::string_view grade) {
  return "***** Livello di Servizio " + std::string(grade) + " *****";
}

ReportLines grade_block(std::string_view grade) {
  return {"", grade_banner(grade), std::string(grade_description(grade))};
}

}  // namespace vialtra
