// The pictures of the intersection windows, held in the ui library's resources.
#include "intersection_pictures.hpp"

// Q_INIT_RESOURCE must be used outside any namespace.
static void register_intersection_pictures() { Q_INIT_RESOURCE(intersections); }

namespace vialtra {

QString intersection_picture(const char* file_name) {
  static const bool registered = (register_intersection_pictures(), true);
  (void)registered;
  return QStringLiteral(":/intersections/") + QLatin1String(file_name);
}

}  // namespace vialtra
