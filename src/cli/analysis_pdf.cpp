// The runner's --pdf: the calculation report of the run, written as a PDF once the handler has ended.
#include "analysis_pdf.hpp"

#include "output_stream.hpp"
#include "phase_diagram_image.hpp"
#include "report_pdf.hpp"

namespace vialtra {

const char* const kAnalysisPdfHelp =
    "  --pdf OUT.pdf\tscrive la relazione di calcolo in PDF (A4) dopo il calcolo; - la scrive su stdout\n";

// Works the same way as AnalysisFile::take_option. For example, "--pdf" as the last argument
// returns the missing-name error, and a second --pdf returns the duplicate error.
std::string AnalysisPdf::take_option(std::span<const std::string_view> args, std::vector<std::string_view>& rest) {
  for (std::size_t index = 0; index < args.size(); ++index) {
    if (args[index] != "--pdf") {
      rest.push_back(args[index]);
      continue;
    }
    if (index + 1 >= args.size()) return "--pdf vuole il nome del file da scrivere";
    if (path_) return "--pdf è dato più di una volta";
    path_ = std::string(args[++index]);
  }
  return {};
}

// With "-", stdout must carry the PDF bytes alone, so the handler writes only to kept_. Otherwise
// the CopiedReport sends each line both to `shown` and to kept_. copy_ owns that copier, so the
// returned reference lasts until a later call replaces it.
ResultReport& AnalysisPdf::area(ResultReport& shown) {
  if (!path_) return shown;
  if (to_stdout()) return kept_;
  copy_ = std::make_unique<reports::CopiedReport>(shown, kept_);
  return *copy_;
}

// The PDF is made from kept_'s lines, so area() must have been the handler's area before this is
// called. The offscreen application exists for the whole call, while the document is drawn. The
// diagram, when given, is added to the document before the service volumes.
void AnalysisPdf::write(const Calculator& calculator, const std::pair<std::string, std::string>& names,
                        const ControlTexts& texts, const KeyResults& results, std::ostream& out,
                        const std::optional<signal::PhaseDiagram>& diagram) {
  if (!path_) return;
  const OffscreenGuiApplication drawing_surface;
  reports::AnalysisDocument document = reports::analysis_document(calculator, names.first, names.second, texts,
                                                                  kept_.lines(), results, reports::today_text());
  document.phase_diagram = diagram;
  reports::add_service_volumes(document);
  if (to_stdout()) {
    StreamSink(out).write(reports::analysis_pdf(document));
    return;
  }
  reports::write_analysis_pdf(*path_, document);
}

}  // namespace vialtra
