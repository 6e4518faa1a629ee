#pragma once
// Comparison of two fields made of inner forms (multi-parameters,
// authenticators, XML flattening options), for the side-by-side property
// view: the names of the inner parameters that differ, of each side. A
// parameter only one side has is listed on that side.

#include <QPair>
#include <QStringList>

class QVEXParameterAuthenticator;
class QVEXParameterInnerForm;
class QVEXParameterMultiParam;
class QVEXParameterXmlFlattenOptions;

QPair<QStringList, QStringList> QVEXCompareInnerForms(const QVEXParameterInnerForm* a,
                                                      const QVEXParameterInnerForm* b);
QPair<QStringList, QStringList> QVEXCompareMultiParams(const QVEXParameterMultiParam* a,
                                                       const QVEXParameterMultiParam* b);
QPair<QStringList, QStringList> QVEXCompareAuthenticators(const QVEXParameterAuthenticator* a,
                                                          const QVEXParameterAuthenticator* b);
QPair<QStringList, QStringList> QVEXCompareXmlFlattenOptions(const QVEXParameterXmlFlattenOptions* a,
                                                             const QVEXParameterXmlFlattenOptions* b);
