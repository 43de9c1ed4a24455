// Every event handler runs inside this guard: an error that ends it goes to the error box.
#include "handler_guard.hpp"

#include <exception>

#include "error_text.hpp"

namespace vialtra {

void run_guarded(Services& services, const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    services.error_box(QString::fromStdString(error_box_text(error.what())));
  }
}

}  // namespace vialtra
