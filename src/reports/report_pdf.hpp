// The pages of an analysis and of a study, painted on a printer or written as a PDF (Qt's own PDF writer).
#pragma once

#include <QString>

#include <filesystem>
#include <string>

#include "analysis_document.hpp"
#include "analysis_run.hpp"

class QPagedPaintDevice;

namespace vialtra::reports {

/// @brief Paints the analysis on the device's pages, A4 portrait: a title block with the grade, the
/// inputs with the window's picture, the results as tables and headed blocks, the phase diagram.
/// Printing and the PDF both call it. Texts stay texts, drawings stay shapes.
/// @throws std::runtime_error when the device cannot be painted on.
void paint_analysis(QPagedPaintDevice& device, const AnalysisDocument& document);

/// @brief Paints the study on the device's pages: the summary table (facilities by scenarios, grades
/// on their colours), the index of the analyses, then one section per analysis as paint_analysis.
/// @throws std::runtime_error when the device cannot be painted on.
void paint_study(QPagedPaintDevice& device, const StudyDocument& study);

/// @brief The analysis as a PDF file's bytes (needs a QGuiApplication, see OffscreenGuiApplication).
std::string analysis_pdf(const AnalysisDocument& document);
/// @brief The study as a PDF file's bytes.
std::string study_pdf(const StudyDocument& study);

/// @brief Writes the analysis's PDF through the file writer: whole or not at all.
/// @throws FileError "Cannot create file "NAME". REASON"; the file is then untouched.
void write_analysis_pdf(const std::filesystem::path& path, const AnalysisDocument& document);
/// @brief Writes the study's PDF through the file writer: whole or not at all.
/// @throws FileError "Cannot create file "NAME". REASON"; the file is then untouched.
void write_study_pdf(const std::filesystem::path& path, const StudyDocument& study);

/// @brief Today as the documents date it, "dd/mm/yyyy".
std::string today_text();

}  // namespace vialtra::reports
