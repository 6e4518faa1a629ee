#pragma once
// The translation session of the engine interface. The stand-in session is
// an in-process object over the format registry; it never translates.

#include "vexobj/istring.h"

#include <QtGui/qwindowdefs.h>

namespace vex::v1_1 {

class IFeature;

// The session's dialog object; takes the main window's native id.
class IDialog
{
public:
  virtual void setParentWindow(WId window) = 0;
  virtual WId parentWindow() const = 0;
  virtual ~IDialog() = default;
};

class ILogFile
{
public:
  using MessageCallback = void (*)(int level, const char* utf8OrNull);
  // Null clears the callback.
  virtual void setMessageCallback(MessageCallback callback) = 0;
  virtual MessageCallback messageCallback() const = 0;
  virtual ~ILogFile() = default;
};

class IFeatureDefinitionService
{
public:
  // Records the call and sets the feature's attribute "vex_definition" to
  // the definition name; 0 on success.
  virtual int apply(const IString& definitionName, const IStringArray& texts, IFeature& target) = 0;
  virtual ~IFeatureDefinitionService() = default;
};

class IWorkspaceRunner
{
public:
  // Synchronous; the message number: 0 success, 1 failure.
  virtual int run(const IString& workspacePath, int flags = 0) = 0;
  virtual ~IWorkspaceRunner() = default;
};

class ISession
{
public:
  // Null when the session cannot give one (start-up then fails).
  virtual IDialog* getDialog() = 0;
  virtual void releaseDialog(IDialog* dialog) = 0;
  virtual ILogFile* logFile() = 0;
  // 0 when the property is known and answered.
  //  "vex_session_prop_formats" with an empty list: appends every format name.
  //  "vex_session_prop_format_info" with ["FORMAT_NAME", name]: replaces the
  //   list by key/value pairs of the format (1 and an empty list when unknown).
  virtual int getProperties(const char* name, IStringArray& inOut) = 0;
  // Fills both strings with the scripted generation paths; writes nothing.
  virtual bool generate(IString& parameterFile, IString& workspace) = 0;
  virtual void prepareWorkerRun() = 0;
  virtual IFeature* createFeature() = 0;
  virtual void destroyFeature(IFeature* feature) = 0;
  virtual IFeatureDefinitionService* featureDefinitionService() = 0;
  virtual IWorkspaceRunner* createWorkspaceRunner() = 0;
  virtual void destroyWorkspaceRunner(IWorkspaceRunner* runner) = 0;
  virtual ~ISession() = default;
};

} // namespace vex::v1_1
