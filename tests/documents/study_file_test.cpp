// Study files on disk: the size limit before a whole read, the reasons a file cannot be opened or saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <random>
#include <string>

#include "calculators.hpp"
#include "document_file.hpp"
#include "study_file.hpp"

namespace vialtra::documents {
namespace {

namespace fs = std::filesystem;

class StudyFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // A random number in the name gives each test its own folder, so runs side by side do not
    // share files.
    folder_ = fs::temp_directory_path() / ("vialtra_study_file_" + std::to_string(std::random_device()()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path path(const char* name) const { return folder_ / name; }

  // Binary mode writes the bytes as they are, so the file's size equals bytes.size().
  void write(const fs::path& file, const std::string& bytes) const { std::ofstream(file, std::ios::binary) << bytes; }

  // Returns the DocumentError's message, or "nessun errore" when the action throws nothing; any
  // other exception leaves the test and fails it.
  std::string reason(const std::function<void()>& action) const {
    try {
      action();
    } catch (const DocumentError& error) {
      return error.what();
    }
    return "nessun errore";
  }

  fs::path folder_;
};

Study small_study() {
  const Calculator& ramps = *calculator_with_key("ramps");
  // One ramps analysis with initial texts, built afresh on each call so two calls compare equal.
  return single_analysis_study(make_analysis(ramps, "Svincolo nord", "Stato di fatto", TextTable(ramps.controls)));
}

TEST_F(StudyFile, SavesWholeAndOpensTheSameStudy) {
  const fs::path file = path("studio.vialtra");
  // The saved study is far shorter than 100000 bytes, so any leftover tail of the old content
  // would make the reopened study differ.
  write(file, std::string(100000, 'x'));  // a longer old content is replaced whole
  save_study(file, small_study());
  EXPECT_EQ(open_study(file), small_study());
  // Only the folder's first entry is checked.
  EXPECT_EQ(fs::directory_iterator(folder_)->path(), file);  // no temporary file left beside it
}

TEST_F(StudyFile, AFileOverTheLimitIsRefusedBeforeItIsReadWhole) {
  const fs::path file = path("grande.vialtra");
  write(file, std::string(2000, ' '));
  // The limit is inclusive: 2000 bytes are refused at a limit of 1000 and read whole at a limit of
  // 2000, so a file of exactly the limit passes.
  EXPECT_EQ(reason([&] { read_document_bytes(file, 1000); }),
            "il file supera il limite di 1000 byte di un file di studio.");
  EXPECT_EQ(read_document_bytes(file, 2000).size(), 2000u);
  // A device without end is read only up to the limit.
  EXPECT_EQ(reason([] { read_document_bytes("/dev/zero", 1 << 20); }),
            "il file supera il limite di 1 MiB di un file di studio.");
}

TEST_F(StudyFile, TheReasonNamesTheFile) {
  const fs::path missing = path("manca.vialtra");
  EXPECT_EQ(reason([&] { open_study(missing); }),
            "Il file \"" + missing.string() + "\" non si può aprire: il file non esiste.");
  EXPECT_EQ(reason([&] { open_study(folder_); }),
            "Il file \"" + folder_.string() + "\" non si può aprire: è una cartella, non un file.");
  // The parent folder does not exist; the last check shows that a failed save does not create it.
  const fs::path nowhere = path("manca") / "studio.vialtra";
  EXPECT_EQ(reason([&] { save_study(nowhere, small_study()); }),
            "Il file \"" + nowhere.string() +
                "\" non si può salvare: il file non si può scrivere (No such file or directory).");
  EXPECT_FALSE(fs::exists(path("manca")));
}

}  // namespace
}  // namespace vialtra::documents
