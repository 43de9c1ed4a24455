// The facilities' pictures, held as resources that the windows and the reports share.
#include "facility_pictures.hpp"

// Q_INIT_RESOURCE must be used outside any namespace.
static void register_resources() { Q_INIT_RESOURCE(facility_pictures); }

namespace vialtra {

void register_facility_pictures() {
  static const bool registered = (register_resources(), true);
  (void)registered;
}

QString facility_picture(const QString& resource_path) {
  register_facility_pictures();
  return resource_path;
}

}  // namespace vialtra
