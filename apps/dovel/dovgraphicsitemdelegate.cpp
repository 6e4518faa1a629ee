/*
 * Anchors the delegate interface's virtual destructor in one translation unit.
 */
#include "dovgraphicsitemdelegate.h"

DovGraphicsItemDelegate::~DovGraphicsItemDelegate() = default;
