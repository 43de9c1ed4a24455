// The bytes of a document file: read within a size limit, written whole or not at all.
#include "document_file.hpp"

#include <array>
#include <fstream>
#include <system_error>

#include "file_error.hpp"
#include "file_writer.hpp"
#include "number_text.hpp"
#include "study.hpp"

namespace vialtra::documents {
namespace {

namespace fs = std::filesystem;

std::string too_large(std::uintmax_t limit) {
  const bool whole_mebibytes = limit % (1 << 20) == 0;
  const auto size = static_cast<std::int64_t>(whole_mebibytes ? limit >> 20 : limit);
  return "il file supera il limite di " + integer_text(size) + (whole_mebibytes ? " MiB" : " byte") +
         " di un file di studio.";
}

}  // namespace

std::string read_document_bytes(const fs::path& path, std::uintmax_t limit) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (!fs::exists(status)) throw DocumentError("il file non esiste.");
  if (fs::is_directory(status)) throw DocumentError("è una cartella, non un file.");
  if (fs::is_regular_file(status) && fs::file_size(path, error) > limit && !error) {
    throw DocumentError(too_large(limit));
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DocumentError("il file non si può leggere (permessi?).");
  // A file that grows while it is read, or a device, stops at the limit all the same.
  std::string bytes;
  std::array<char, 1 << 16> buffer;
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    bytes.append(buffer.data(), static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > limit) throw DocumentError(too_large(limit));
  }
  if (in.bad()) throw DocumentError("la lettura del file si è interrotta per un errore del disco.");
  return bytes;
}

void write_document_bytes(const fs::path& path, std::string_view bytes) {
  try {
    write_file(path, bytes);
  } catch (const FileError& error) {
    throw DocumentError("il file non si può scrivere (" + error.reason() + ").");
  }
}

}  // namespace vialtra::documents
