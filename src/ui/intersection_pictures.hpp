// The pictures of the intersection windows, held in the facilities' pictures.
#pragma once

#include <QString>

namespace vialtra {

/// The resource path of a picture of the intersection windows, e.g. "rotatoria.svg";
/// registers the resources on first use (a static library must do so itself).
QString intersection_picture(const char* file_name);

}  // namespace vialtra
