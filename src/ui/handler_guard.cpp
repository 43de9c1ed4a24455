// Every event handler runs inside this guard: an error that ends it goes to the error box.
#include "handler_guard.hpp"

#include <exception>

#include "error_text.hpp"
#include "field_reads.hpp"
#include "number_hint.hpp"

namespace vialtra {
namespace {

void show_error(Services& services, const std::exception& error) {
  services.error_box(QString::fromStdString(error_box_text(error.what())));
}

}  // namespace

void run_guarded(Services& services, const std::function<void()>& handler) {
  FieldReads reads;
  try {
    handler();
  } catch (const ConversionError& error) {
    show_error(services, error);
    // The error box says what; the focus says where, and a decimal comma gets its hint.
    const FieldRead* failed = reads.last_holding(error.text());
    if (failed == nullptr) return;
    if (const std::optional<std::string> hint = decimal_comma_hint(error)) services.message_box(*hint);
    focus_field(*failed);
  } catch (const std::exception& error) {
    show_error(services, error);
  }
}

}  // namespace vialtra
