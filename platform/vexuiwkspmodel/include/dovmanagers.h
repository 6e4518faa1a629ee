#pragma once
// Managers of a document's contents. HeaderMgr keeps the header lines of the
// main document: per dataset keyword, the lines its reader or writer carries.

#include <QHash>
#include <QString>
#include <QStringList>

class HeaderMgr
{
public:
  // Inserts the lines into the keyword's section at `position` (0 = end).
  void addLines(const QString& keyword, const QStringList& lines, int position = 0);
  // Removes the keyword's lines that contain `text`.
  void removeLinesContaining(const QString& keyword, const QString& text);
  // Removes every generated bounds line ("<KEYWORD>_BOUNDS ..." or a line
  // whose first word ends in "_BOUNDS") from every section.
  void removeBoundsLines();
  void clearAll();
  QStringList lines(const QString& keyword) const;
  QStringList keywords() const;

private:
  QStringList m_order;
  QHash<QString, QStringList> m_lines;
};
