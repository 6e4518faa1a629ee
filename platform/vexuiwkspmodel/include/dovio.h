#pragma once
// Reading and writing whole workspaces in the stand-in file form: the line
// "VXW0001", then the workspace XML in UTF-8.

#include "vxwcomponentreader.h"
#include "workspaceloaderexception.h"

#include <QString>

class DovSuperDoc;

// Writes a whole workspace to a file; changes neither the super document's
// path nor its modified flag nor the recovery copy.
class WorkspaceSaver
{
public:
  WorkspaceSaver(DovSuperDoc* superDoc, const QString& path, bool forTranslation, bool forPublishing,
                 const QString& inspectorFolder);

  bool saveAll(bool withPresentation, bool allSubDocuments);
  QString errorText() const;
  QString filePath() const;

private:
  DovSuperDoc* m_superDoc;
  QString m_path;
  bool m_forTranslation;
  bool m_forPublishing;
  QString m_inspectorFolder;
  QString m_error;
};

// Reads a workspace file into a super document.
class WorkspaceLoader
{
public:
  WorkspaceLoader(DovSuperDoc* superDoc, const QString& path);

  // A failed load leaves the super document as it was and sets errorText().
  // A load option of -1 (templates) skips the build question.
  bool loadFile(bool replaceContent, bool notify, int loadOption);
  bool loadDataset(bool isReader, const QString& role, bool updateFeatureTypes);
  int buildNumber() const;
  QString errorText() const;

private:
  bool fail(const QString& text);

  DovSuperDoc* m_superDoc;
  QString m_path;
  QString m_error;
  int m_buildNumber = -1;
};
