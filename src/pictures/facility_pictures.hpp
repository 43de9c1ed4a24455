// The facilities' pictures, held as resources that the windows and the reports share.
#pragma once

#include <QString>

namespace vialtra {

/// @brief Registers the pictures once (a static library must do so itself); safe to call again.
void register_facility_pictures();

/// @brief A picture's resource path ("rotatoria.svg" under ":/intersections/"), registered first.
QString facility_picture(const QString& resource_path);

}  // namespace vialtra
