#pragma once

#include <QObject>

class DovApp;
class DovSuperDoc;

// The open workspace as the publishing wizard sees it. Created at start-up
// with the session's super document and registered with the publishing
// library; the wizard's questions are answered as publishing is built.
class DovelCallback : public QObject
{
  Q_OBJECT
public:
  DovelCallback(DovApp* app, DovSuperDoc* superDoc);
  ~DovelCallback() override;

  DovSuperDoc* superDoc() const { return m_superDoc; }

private:
  DovApp* m_app = nullptr;
  DovSuperDoc* m_superDoc = nullptr;
};
