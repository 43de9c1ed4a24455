// The service volumes of an analysis as its document shows them: the demand, the current grade, the table.
#include "service_volume_section.hpp"

#include "analysis_document.hpp"
#include "calculators.hpp"
#include "value_range.hpp"

namespace vialtra::reports {

void add_service_volumes(AnalysisDocument& document) {
  // Clearing first means each early return below leaves the document with no section, so a section
  // from an earlier call never survives a failed one.
  document.service_volumes.reset();
  const Calculator* calculator = calculator_with_key(document.calculator_key);
  // An unknown calculator key, or an analysis whose handler ended with an error, yields no section
  // at all.
  if (calculator == nullptr || !document.error.empty()) return;
  const whatif::Demand* demand = whatif::demand_of(*calculator);
  if (demand == nullptr) return;
  TextTable texts(calculator->controls);
  for (const documents::ControlText& control : document.controls) texts.set_text(control.name, control.text);
  ServiceVolumeSection section;
  section.demand = whatif::demand_caption(*calculator, *demand);
  try {
    const whatif::ServiceVolumes volumes = whatif::service_volumes(*calculator, *demand, texts);
    // With more than one demand field the current demand is a total of them, hence the " in tutto"
    // suffix.
    const bool scaled = demand->fields.size() > 1;
    section.current = "Domanda attuale: " + volumes.current_demand + " " + std::string(demand->unit) +
                      (scaled ? " in tutto" : "") + ", " + volumes.grade_caption + " " +
                      (volumes.current_grade.empty() ? "nessuno" : volumes.current_grade);
    section.table = whatif::service_volume_table(volumes);
  } catch (const whatif::RangeError& error) {
    section.problem = error.what();
  }
  document.service_volumes = std::move(section);
}

}  // namespace vialtra::reports
