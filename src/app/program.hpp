// The program's windows, created once in their fixed order and kept until the end.
#pragma once

#include <memory>

#include "services.hpp"
#include "windows.hpp"

class QApplication;

namespace vialtra {

/// The application's name, version and look, set before any window exists.
void prepare_application(QApplication& application);

class Program {
 public:
  /// Creates every window: the main menu first (it forces the number settings), then the rest.
  explicit Program(Services& services);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  const Windows& windows() const { return windows_; }

 private:
  Windows windows_;
  struct Owned;
  std::unique_ptr<Owned> owned_;
};

}  // namespace vialtra
