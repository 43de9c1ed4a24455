// The service volumes of an analysis as its document shows them: the demand, the current grade, the table.
#pragma once

#include <string>

#include "service_volumes.hpp"

namespace vialtra::reports {

struct AnalysisDocument;

struct ServiceVolumeSection {
  std::string demand;   ///< what the demand is: "Volume ora di punta [veicoli/h]"
  std::string current;  ///< "Domanda attuale: 3200, livello di servizio D"
  whatif::ServiceVolumeTable table;
  /// Why there is no table (all the demand's flows zero, a field that is not a number); empty otherwise.
  std::string problem;
};

/// @brief Finds the service volumes of the document's analysis (whatif::service_volumes over its texts)
/// and keeps them in the document, for a calculator with a demand field whose handler ended without an
/// error; leaves the document without them otherwise.
void add_service_volumes(AnalysisDocument& document);

}  // namespace vialtra::reports
