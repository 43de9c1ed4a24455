// Study files: a study opened from and saved to a file, with the reason for any refusal.
#include "study_file.hpp"

#include <string>

#include "document_file.hpp"
#include "study_json.hpp"

namespace vialtra::documents {
namespace {

std::string file_name(const std::filesystem::path& path) { return "Il file \"" + path.string() + "\""; }

}  // namespace

Study open_study(const std::filesystem::path& path) {
  try {
    return read_study_json(read_document_bytes(path));
  } catch (const DocumentError& error) {
    throw DocumentError(file_name(path) + " non si può aprire: " + error.what());
  }
}

void save_study(const std::filesystem::path& path, const Study& study) {
  try {
    write_document_bytes(path, study_json(study));
  } catch (const DocumentError& error) {
    throw DocumentError(file_name(path) + " non si può salvare: " + error.what());
  }
}

}  // namespace vialtra::documents
