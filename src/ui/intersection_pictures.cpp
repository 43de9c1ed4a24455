// The pictures of the intersection windows, held in the facilities' pictures.
#include "intersection_pictures.hpp"

#include "facility_pictures.hpp"

namespace vialtra {

QString intersection_picture(const char* file_name) {
  return facility_picture(QStringLiteral(":/intersections/") + QLatin1String(file_name));
}

}  // namespace vialtra
