/*
 * Hands the document and ids to the base class and keeps the wanted state for the do and undo
 * hooks.
 */
#include "annotationfollowanchoroperation.h"

AnnotationFollowAnchorOperation::AnnotationFollowAnchorOperation(DovDoc* doc, const QList<DovObjectID>& ids,
                                                                 bool follow)
    : NodeOperation<DovAnnotationNode>(doc, ids), m_follow(follow)
{}

AnnotationFollowAnchorOperation::~AnnotationFollowAnchorOperation() = default;
