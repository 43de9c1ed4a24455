// Service volumes: the largest demand that keeps each grade, found on the real computation.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calculator.hpp"

namespace vialtra::whatif {

/// The fields that hold a calculator's demand. One field: its own value is searched. Several: their
/// texts are multiplied together by one factor, so their proportions stay as typed.
struct Demand {
  std::span<const std::string_view> fields;
  std::string_view unit;  ///< of each field and of their total
};

/// @brief The demand of one of the six calculators with a calculate button; null for another.
/// Motorway: VolumeOraPunta_TXT; two-lane road: VHP_TXT; ramps: the motorway flow upstream and the
/// three ramp flows; weaving zone: the four flows; stop-controlled intersection: the twelve movement
/// flows; roundabout: the twelve origin-destination flows.
const Demand* demand_of(const Calculator& calculator);

/// The grades a calculator gives, best first: "A" to "F", or the roundabout's flow classes
/// "fluido", "sodd.", "aleat.", "saturo". Service volumes are sought for all but the last.
std::span<const std::string_view> grade_scale(const Calculator& calculator);

/// How far a demand keeps a grade.
enum class Reach {
  UpTo,    ///< up to `demand`; one step more does not
  Never,   ///< not even at the smallest demand ("mai raggiunto")
  Always,  ///< at every demand tried, up to the largest ("sempre")
};

/// The largest demand that keeps one grade or a better one.
struct ServiceVolume {
  std::string grade;
  Reach reach = Reach::Never;
  std::string demand;              ///< UpTo: the field's text, or the scaled fields' total; Always: the largest tried
  std::string factor;              ///< several fields, UpTo: the factor their texts were multiplied by
  std::vector<std::string> texts;  ///< UpTo: each demand field's text there
  std::string beyond;              ///< UpTo: what one step more gives: its grade, or "nessun livello: " and why
  std::string regained;            ///< a larger demand tried that keeps the grade again; empty when none did
};

/// A calculator's service volumes over the texts of one analysis.
struct ServiceVolumes {
  Demand demand;                       ///< its fields' names are views of the caller's (static, for demand_of's)
  std::string grade_caption;           ///< "livello di servizio" or "classe di flusso"
  std::string current_demand;          ///< the field's text, or the total of the fields as typed
  std::string current_grade;           ///< empty when the analysis gives none
  std::string largest_tried;           ///< the largest demand the search tried
  std::vector<ServiceVolume> volumes;  ///< every grade of the scale but the last, best first
};

/// The largest demand a search tries: this many in the field's unit (for several fields, the largest of them).
inline constexpr std::int64_t kLargestDemand = 10'000'000;

/// @brief For each grade but the worst, the largest demand that keeps it or a better one, starting
/// from the texts of `base`. The demand runs from 0 up to where the last grade but one is lost (doubling
/// from the current demand) or kLargestDemand; 64 evenly spaced demands show where each grade is lost,
/// and bisection on the real computation then finds it to the field's precision: a ten-thousandth
/// (fields read with decimals), a unit (integer fields), a ten-thousandth of the factor (several fields).
/// A demand whose run gives no grade (a message, an error) keeps none, except zero demand, where
/// nothing is graded. A grade kept again beyond where it was first lost is noted in `regained`.
/// @throws RangeError for a calculator without a demand, a demand field that is not a number, or
/// several fields that are all zero (nothing to multiply).
ServiceVolumes service_volumes(const Calculator& calculator, const TextTable& base,
                               std::int64_t iteration_limit = kDefaultIterationLimit);

/// @brief service_volumes over the given demand fields of the calculator.
/// @throws RangeError for a demand field that is not a number, or several that are all zero.
ServiceVolumes service_volumes(const Calculator& calculator, const Demand& demand, const TextTable& base,
                               std::int64_t iteration_limit = kDefaultIterationLimit);

/// The service volumes as a table: the runner, the windows and the documents show the same cells.
struct ServiceVolumeTable {
  std::vector<std::string> header;  ///< the grade's caption, "Fattore" (several fields), "Domanda massima"...
  std::vector<std::vector<std::string>> rows;  ///< one per grade, best first
};

/// @brief The table of the volumes: per grade, the factor (several fields), the largest demand
/// ("mai raggiunto", "sempre (fino a N)"), what one step more gives and a note when the grade is kept again.
ServiceVolumeTable service_volume_table(const ServiceVolumes& volumes);

/// @brief What the demand is, for a reader: the field's caption and unit ("Volume ora di punta
/// [veicoli/h]"), or for several fields their number, that they are multiplied by one factor, and the unit.
std::string demand_caption(const Calculator& calculator, const Demand& demand);

/// @brief The table as the runner prints it: a heading, the current demand and grade, then one
/// tab-separated line per grade.
std::vector<std::string> service_volume_lines(const Calculator& calculator, const ServiceVolumes& volumes);

}  // namespace vialtra::whatif
