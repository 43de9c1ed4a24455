// Study files: a study opened from and saved to a file, with the reason for any refusal.
#pragma once

#include <filesystem>
#include <string_view>

#include "study.hpp"

namespace vialtra::documents {

/// What the dialogs call a study file, and its extension.
inline constexpr std::string_view kStudyFileDescription = "Studio Vialtra";
inline constexpr std::string_view kStudyFileExtension = "vialtra";

/// @brief The study the file holds; nothing is read beyond the size limit.
/// @throws DocumentError "Il file "PATH" non si può aprire: REASON".
Study open_study(const std::filesystem::path& path);

/// @brief Writes the study to the file, whole or not at all.
/// @throws DocumentError "Il file "PATH" non si può salvare: REASON"; the file is then untouched.
void save_study(const std::filesystem::path& path, const Study& study);

}  // namespace vialtra::documents
