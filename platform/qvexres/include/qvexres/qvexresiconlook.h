#pragma once
// How each icon key is pictured: a freedesktop standard icon name,
// looked up in the icon theme, or a picture drawn for the
// project; up to two drawn badges are painted over either. Read by
// QVEXResourceManager, and by tests that check the table.

#include "qvexres/qvexres.h"

namespace qvexres {

struct IconLook
{
  Icon key;
  // A standard icon name ("document-save"), or nullptr for a drawn picture.
  const char* themeName;
  // The drawn picture ":/qvexres/icons/<drawn>.svg", or nullptr.
  const char* drawn;
  // Badges ":/qvexres/icons/badge-<name>.svg" painted over the picture in order.
  const char* badges[2];
  // The picture is shown greyed; its badges are not.
  bool greyed;
};

// The look of a valid key.
const IconLook& iconLook(Icon key);

} // namespace qvexres
