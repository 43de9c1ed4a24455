// Every event handler runs inside this guard: an error that ends it goes to the error box.
#pragma once

#include <QObject>

#include <functional>

#include "services.hpp"

namespace vialtra {

/// Runs a handler; if an error ends it, shows the error's message in the error box
/// (with its closing full stop) and returns. What the handler did before stays done.
/// After a conversion error the field that held the text gets the focus with its text
/// selected (see field_reads.hpp), a decimal comma's hint shown first in a message box.
void run_guarded(Services& services, const std::function<void()>& handler);

/// Connects a signal to a handler that runs inside the guard.
template <typename Sender, typename Signal, typename Receiver, typename Handler>
void connect_guarded(Sender* sender, Signal signal, Receiver* receiver, Services& services, Handler handler) {
  QObject::connect(sender, signal, receiver, [&services, handler]() { run_guarded(services, handler); });
}

}  // namespace vialtra
