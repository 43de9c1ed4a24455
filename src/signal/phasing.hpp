// The phasing command: lane groups and timing, the phase diagram and the verification, in this order.
#pragma once

#include "feedback.hpp"
#include "intersection.hpp"
#include "key_results.hpp"
#include "phase_diagram.hpp"
#include "phase_timing.hpp"
#include "report.hpp"
#include "verification.hpp"

namespace vialtra::signal {

/// The size of the image the diagram is drawn for, logical pixels.
struct DiagramSize {
  double width = 0;
  double height = 0;
};

/// The results window's image while the window has its initial size.
inline constexpr DiagramSize kInitialDiagramSize{720, 157};

/// What a whole phasing run leaves.
struct PhasingResults {
  PhasingDesign design;
  PhaseDiagram diagram;
  Verification verification;
  KeyResults key_results;
};

/// Told as each stage of a phasing run returns, before the next one starts, so that what a
/// stage handed on stays handed on when a later stage ends the run with an error. Each hook
/// does nothing unless overridden.
class PhasingStages {
 public:
  virtual ~PhasingStages() = default;
  /// The design is done and the phasing report is written.
  virtual void designed(const PhasingDesign&) {}
  /// The diagram of the timing is laid out.
  virtual void drawn(const PhaseDiagram&) {}
  /// The verification block is appended.
  virtual void verified(const Verification&, const KeyResults&) {}
};

/// @brief The phasing command on the intersection: lane groups, saturation flows and timing
/// (clears the report, then writes the phasing report), the diagram of the timing on an
/// image of `diagram_size`, then the verification (appends its block). Warnings go to the
/// feedback as message boxes.
/// @throws ConversionError at the first text that is not a number; the stages before it stay
/// done (the lane-count repair, the report written so far, what the stages were handed).
PhasingResults run_phasing(Intersection& intersection, DiagramSize diagram_size, ResultReport& report,
                           Feedback& feedback, PhasingStages& stages);

/// @brief The same without being told of the stages.
PhasingResults run_phasing(Intersection& intersection, DiagramSize diagram_size, ResultReport& report,
                           Feedback& feedback);

/// @brief The verification's key results: per lane group its control delay d (s), its degree
/// of saturation x and its grade; the intersection's grade and mean delay (s) as the headline.
/// A grade "-" (no delay) is no grade.
KeyResults phasing_key_results(const PhasingDesign& design, const Verification& verification);

}  // namespace vialtra::signal
