#include "dovelcallback.h"

DovelCallback::DovelCallback(DovApp* app, DovSuperDoc* superDoc) : m_app(app), m_superDoc(superDoc)
{
  setObjectName("DovelCallback");
}

DovelCallback::~DovelCallback() = default;
