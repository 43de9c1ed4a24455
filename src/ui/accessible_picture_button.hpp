// What screen readers see of a picture button: a push button named after its caption.
#pragma once

namespace vialtra {

/// Lets every picture button present itself to assistive technology as a push button with
/// a press action, named by its accessible name or else its caption. Idempotent.
void install_picture_button_accessibility();

}  // namespace vialtra
