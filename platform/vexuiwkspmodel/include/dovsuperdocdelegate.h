/*
 * Declares a single QObject base class that sits between the document model and the application.
 * Control starts in the model: it calls a virtual method, and a subclass supplied by the
 * application handles it on the calling thread before the model continues. The notify methods
 * carry news outward and return nothing, while the confirm, ask and select methods bring a
 * decision back as the return value. Where one value is not enough, the rest comes back through
 * reference or pointer parameters, as with the bool and the int& version of
 * selectTransformerVersion.
 */
#pragma once
// The interface through which the model asks the application everything it
// needs: questions, messages, notifications, look-and-feel values, services.
// Every operation has a neutral default so that a delegate overrides only
// what it answers itself. The model never opens a window on its own.

#include "dovobjprops.h"
#include "dovoperation.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGui/qwindowdefs.h>
#include <memory>
#include <utility>
#include <vector>

#include "ui/param/def/parameter.h"
#include "vexuicore/colour.h"

// Forward declarations are enough because these types appear below only as pointers, which keeps
// the document headers out of every file that includes this one. An override that reads members of
// such an object, or passes a DovMainDoc* where a DovDoc* is expected, must include the full class
// header itself.
class DovSuperDoc;
class DovDoc;
class DovMainDoc;
class DovSubDoc;
class DovObject;
class DovAttribute;
class DovFeatLink;
class DovTransformerNode;
class DovDocAppNotifier;
class TransformerCfg;

// No method here is pure, so the compiler does not report one a subclass left out. Mark overrides
// with the override keyword: a version of log taking (QString, int) instead of (const QString&,
// int) would be a separate function, and calls through the base would still reach the default. The
// numbers follow declaration order, which on common ABIs also fixes the virtual table order.
// Inserting a method between 28 and 29 shifts exportCustomTransformer and the 50 methods after it
// by one slot, so subclasses and callers must all be rebuilt together.
class DovSuperDocDelegate : public QObject
{
  Q_OBJECT
public:
  // With a parent, QObject ownership applies: the parent deletes the delegate, must live in the
  // same thread, and the delegate cannot be moved to another thread on its own. With the null
  // default the creator has to delete it. The explicit keyword keeps a plain QObject* from
  // silently turning into a new delegate.
  explicit DovSuperDocDelegate(QObject* parent = nullptr);
  // Virtual through QObject, so deletion by a parent or through a base pointer also runs the
  // subclass destructor. That part runs first, so a virtual call made from this body would reach
  // the versions of this class and no longer the application's overrides. A vxwutil::ex::Document
  // holds its delegate as a raw pointer and has to be destroyed before it.
  ~DovSuperDocDelegate() override;

  /* 1*/ virtual void setSuperDoc(DovSuperDoc* superDoc);
  /* 2*/ virtual DovSuperDoc* superDoc() const;
  /* 3*/ virtual void notifyPropertiesChanged(DovSuperDoc* superDoc);
  /* 4*/ virtual void notifyTitleChanged(DovSuperDoc* superDoc);
  /* 5*/ virtual void notifyDocTitleChanged(DovDoc* doc);
  /* 6*/ virtual void notifyEmbeddedTransformersChanged();
  /* 7*/ virtual void notifyDocumentClosed(DovSuperDoc* superDoc);
  /* 8*/ virtual void notifyFilePathUpdated(DovSuperDoc* superDoc);
  /* 9*/ virtual void notifyVisibilityChanged(DovDoc* doc);
  /*10*/ virtual void notifyActiveDocChanged(DovDoc* doc);
  /*11*/ virtual void notifyDeploymentParametersUpdated(DovDoc* doc);
  /*12*/ virtual void notifyDocumentCreated(DovDoc* doc);
  /*13*/ virtual void notifyDocumentRemoved(DovDoc* doc);
  /*14*/ virtual void resetSuperDocument();
  /*15*/ virtual void notifyFeatLinkBreakpointUpdated(DovFeatLink* link);
  /*16*/ virtual void rememberTemplate(DovSuperDoc* superDoc, const QString& path, bool isTemplate);
  /*17*/ virtual void notifySaved(DovSuperDoc* superDoc, const QString& path, bool asTemplate);
  // Ownership of the notifier goes to the document.
  /*18*/ virtual DovDocAppNotifier* createDocNotifier(DovDoc* doc);
  /*19*/ virtual DovDoc* currentDocument();
  // (banner height, component margin)
  /*20*/ virtual std::pair<int, int> bookmarkBannerMetrics();
  /*21*/ virtual QList<DovObjProps::BannerComponent> bannerLayout(int kind);
  /*22*/ virtual ui::core::Colour<int> invalidTooltipColor();
  /*23*/ virtual bool isEtlToolMode();
  /*24*/ virtual bool hasEtlToolOption();
  /*25*/ virtual bool isRestrictedEditingMode();
  /*26*/ virtual QString applicationName();
  /*27*/ virtual QString versionString();
  /*28*/ virtual bool save();
  /*29*/ virtual bool exportCustomTransformer(DovSubDoc* subDoc);
  /*30*/ virtual void clearLog();
  // Levels 4 information, 6 warning, 7 error.
  /*31*/ virtual void log(const QString& text, int level);
  /*32*/ virtual void logWarning(const QString& text);
  /*33*/ virtual void logInformation(const QString& text);
  /*34*/ virtual void logError(const QString& text);
  /*35*/ virtual void reportRenamedNames();
  /*36*/ virtual void showErrorMessage(const QString& text, const QString& informative, const QString& title,
                                       const QString& details);
  /*37*/ virtual void showInformationMessage(const QString& text, const QString& informative,
                                             const QString& title);
  /*38*/ virtual bool showWarningMessage(const QString& text, const QString& informative,
                                         const QString& title, const QString& details,
                                         const QString& checkText, bool flag);
  /*39*/ virtual bool askOkCancel(const QString& text, const QString& informative, const QString& title);
  /*40*/ virtual bool askQuestion(const QString& text, const QString& informative, const QString& title,
                                  const QString& details);
  /*41*/ virtual void showTransformerDescription(TransformerCfg* definition, bool flag);
  /*42*/ virtual bool confirmPythonCompatibility(TransformerCfg* definition, DovSuperDoc* superDoc,
                                                 const QHash<QString, QString>* labels);
  /*43*/ virtual bool confirmOmbrelmapCompatibility(TransformerCfg* definition, DovSuperDoc* superDoc,
                                                    const QHash<QString, QString>* labels);
  /*44*/ virtual bool reconcileCompatibilitySettings(DovSuperDoc* superDoc);
  /*45*/ virtual void saveTransformerDefaults(TransformerCfg* definition, bool flag);
  /*46*/ virtual void saveParameterDefaults(DovDoc* doc);
  /*47*/ virtual TransformerCfg* downloadTransformer(const QString& name, int version);
  /*48*/ virtual bool objectFlag(DovObject* object);
  /*49*/ virtual bool downloadPackage(const QString& name, const QString& version, QString& message);
  /*50*/ virtual void deleteDataset(DovMainDoc* mainDoc, const QString& keyword, bool interactive,
                                    bool removalFlag);
  /*51*/ virtual bool confirmBuildCompatibility(DovSuperDoc* unused, int fileBuild, int systemBuild,
                                                const QString& versionText);
  /*52*/ virtual bool upgradeEmbeddedTransformer(DovSubDoc* subDoc);
  /*53*/ virtual void rebindCanvas(DovDoc* doc);
  /*54*/ virtual QString askPassword(const QString& prompt);
  /*55*/ virtual QString askDocumentPassword();
  /*56*/ virtual bool selectTransformerVersion(const QString& name, const QList<int>& versions, bool flag,
                                               int& version);
  /*57*/ virtual bool selectFeatureTypes(const QString& text, const QString& text2, QStringList& featureTypes,
                                         int& selectionOption);
  /*58*/ virtual void arrangeGeneratedWorkspace(DovMainDoc* mainDoc);
  /*59*/ virtual void clearSuperDocument();
  /*60*/ virtual void setModified();
  /*61*/ virtual bool readControlFile(DovDoc* doc, const QString& path, QHash<QString, QString>* keywordMap,
                                      QSet<QString>* addedKeywords, bool* flag);
  /*62*/ virtual bool readControlFilePart(DovDoc* doc, const QString& path, bool isSource,
                                          const QString& role, bool withDefinitions,
                                          QHash<QString, QString>* keywordMap, QSet<QString>* addedKeywords,
                                          const QString& namesEncoding);
  /*63*/ virtual void addFormerlyDisabledAttribute(DovAttribute* attribute);
  /*64*/ virtual bool commitPendingEdits();
  /*65*/ virtual QStringList workspaceCommandLine(const QString& workspaceFile);
  /*66*/ virtual QString stripLinkColorFromHtml(const QString& html, bool flag);
  /*67*/ virtual QString transformerDescriptionHtml(TransformerCfg* definition);
  /*68*/ virtual QString transformerToolTip(DovTransformerNode* node);
  /*69*/ virtual QString invalidObjectHeading(DovObject* object);
  /*70*/ virtual WId mainWindowId();
  /*71*/ virtual QObject* answerNull();
  /*72*/ virtual void setStatusMessage(const QString& text);
  /*73*/ virtual std::unique_ptr<DovSuperDocOperationItem>
  createHistoryItem(const DovSuperDocOperation* op, const QString& text, int number, void* extra);
  /*74*/ virtual bool reportsFlag();
  /*75*/ virtual void beginOperation(const DovSuperDocOperation* op, bool busy);
  /*76*/ virtual void endOperation(const DovSuperDocOperation* op, bool busy);
  /*77*/ virtual std::pair<QString, std::vector<ui::param::def::ParamHolder>> connectedServerInfo();
  /*78*/ virtual bool closeDocument(bool quitting);
  /*79*/ virtual bool isPermanentPath(const QString& path);

private:
  // Null until a super document is set. This is a plain pointer, so destroying the super document
  // does not reset it. It is private, so a subclass that overrides setSuperDoc or superDoc to keep
  // its own pointer should override both, or the two will disagree. Calls such as save and
  // setModified name no document, whereas notifySaved is handed the one it concerns.
  DovSuperDoc* m_superDoc = nullptr;
};
