#pragma once

#include <QString>

class DocumentController;
class DovSuperDoc;

// Owns the session's one super document and answers which super document
// and which document controller are being worked on: the compared document
// of the active comparison tab while compare mode shows one, else the held one.
class DovSuperDocHolder
{
public:
  explicit DovSuperDocHolder(DocumentController* controller);
  ~DovSuperDocHolder();
  DovSuperDocHolder(const DovSuperDocHolder&) = delete;
  DovSuperDocHolder& operator=(const DovSuperDocHolder&) = delete;

  DovSuperDoc* superDoc() const { return m_superDoc; }
  DovSuperDoc* activeDocument() const;
  DocumentController* activeDocumentController() const;

  // Replaces the current document with the file after the save question;
  // a package is installed instead, a missing file offers to forget it. A
  // file that cannot be read leaves the current document as it was.
  void openFile(const QString& path, int version);
  // A document generated from a dataset. Generation is not built yet: the
  // controller says so in a box and the current document stays.
  void generateWorkspace(const QString& source);

  // Shutdown deletes the super document before the holder.
  void deleteSuperDoc();

private:
  DovSuperDoc* m_superDoc = nullptr;
};
