#pragma once
// The template catalogue: built-in templates from <install>/templates/*.vxwt
// (name, category and description from the "TITLE", "CATEGORY" and
// "DESCRIPTION" properties of the DOCUMENT of the archive's "workspace.vxw"),
// recent ones from the program's recent-template list in the settings, and
// exchange templates after a remote fetch.

#include "vex/brelk_rest_api/templateinfo.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace vex::brelk_rest_api {

class TemplateLists : public QObject
{
  Q_OBJECT
public:
  enum RemoteFetchMode
  {
    FirstFetch = 0,
    Refresh = 1
  };
  using TemplateType = vex::brelk_rest_api::TemplateType;

  explicit TemplateLists(QObject* parent = nullptr);

  // All answer at once from what is loaded.
  QList<TemplateInfo> templates(TemplateType type) const;
  QList<TemplateInfo> templates(TemplateType type, const QString& category) const;
  QStringList categories(TemplateType type) const;
  TemplateInfo templateInfo(const QString& key) const;
  // Every record of every source when `type` is 0, else of that type.
  TemplateInfoDict templateInfoDict(int type = 0) const;

  // Returns at once; emits startedRemoteFetch() now and, queued,
  // finishedRemoteFetch() exactly once. The exchange templates are those of
  // the installed exchange (none while none is installed).
  void startRemoteFetch(int mode);

  // Re-reads the built-in and recent templates.
  void reload();

  // Where recent templates are read from (the program's names by default:
  // "VEX Dovel", "Recent Template List", "Recent Templates").
  static void setRecentTemplateSource(const QString& applicationName, const QString& listName,
                                      const QString& listName2);

signals:
  void startedRemoteFetch();
  void finishedRemoteFetch();

private:
  QList<TemplateInfo> builtIn_;
  QList<TemplateInfo> recent_;
  QList<TemplateInfo> exchange_;
  int pendingFetches_ = 0;
};

} // namespace vex::brelk_rest_api
