#pragma once
// The authoring program's typed settings over ui::core::SettingsManager.
// Every getter has a setter of the same name with "set".

#include <QFont>
#include <QString>

class DovSettingsMgr
{
public:
  static int getConnectionStyle(); // "Object Connection Style", 0
  static void setConnectionStyle(int value);
  static bool getHideTour(); // "HideTourExercises", false
  static void setHideTour(bool value);
  static bool getSaveOnRun(); // "Save on run", false
  static void setSaveOnRun(bool value);
  static bool getPromptBeforeRun(); // "Prompt on run", false
  static void setPromptBeforeRun(bool value);
  static bool getShowUnexpectedInputDlg(); // "Show Unexpected Input Dialog", true
  static void setShowUnexpectedInputDlg(bool value);
  static bool getAddBookmarkToGenerate(); // "Add Bookmark On Generate", true
  static void setAddBookmarkToGenerate(bool value);
  static bool getEmbeddedWorkspaceSearch(); // "Embedded Workspace Search", true
  static void setEmbeddedWorkspaceSearch(bool value);
  static bool getShowCheckUpdates(); // "Show Check For Updates", false
  static void setShowCheckUpdates(bool value);
  static bool getShowStartPage(); // "Show Start Page", true
  static void setShowStartPage(bool value);
  static bool getUseClassicCanvasSelection(); // "Use Classic Rubberband Selection", false
  static void setUseClassicCanvasSelection(bool value);
  static QString getTextEditor(); // "Editor Command", "xdg-open"
  static void setTextEditor(const QString& value);
  static Qt::TextElideMode getTextTruncationMethod(); // "Text Truncation Method", ElideRight
  static void setTextTruncationMethod(Qt::TextElideMode value);
  static QFont workspaceFont(); // "Workspace Font", application font
  static void setWorkspaceFont(const QFont& value);
  static QFont annotationFont(); // "Annotation Font", application font
  static void setAnnotationFont(const QFont& value);
  static bool getQuickConnect(); // "Quick Connect", true
  static void setQuickConnect(bool value);
  static bool getDragAndInsertTransformer(); // "Drag And Insert Transformer", true
  static void setDragAndInsertTransformer(bool value);
  static bool defaultNodeSizeToTextSize(); // "Default Node Size" == "Text", true
  static void setDefaultNodeSizeToTextSize(bool value);
  static bool getConnectAfterQuickAdd(); // "Connect After Quick Add", true
  static void setConnectAfterQuickAdd(bool value);
  static bool getCreateSummaryAnnotations(); // "Create Summary Annotations", false
  static void setCreateSummaryAnnotations(bool value);
  // 0 First Port, 1 First Unused Port, 2 All Ports.
  static int getInputPortSelection(); // "Input Port Selection", 1
  static void setInputPortSelection(int value);
  static int getOutputPortSelection(); // "Output Port Selection", 1
  static void setOutputPortSelection(int value);
  static bool getTriggerInspectionOnSelection(); // "Inspection Trigger" == "Selection", false
  static void setTriggerInspectionOnSelection(bool value);
  static bool getUseEmbeddedLookrin(); // "Use Embedded Lookrin", true
  static void setUseEmbeddedLookrin(bool value);
  static int translationPriority(); // "Translation Priority", 0
  static void setTranslationPriority(int value);
  static bool getPopupAttrs(); // "Popup Attributes", true
  static void setPopupAttrs(bool value);
  static QString getSharedResourcesPath(); // "Shared Resources Path", ""
  static void setSharedResourcesPath(const QString& value);
};
