#pragma once
// The layout engine an operation queues its rules on for a document: that of
// the first canvas showing the document. Used by the custom transformer
// creations, which place objects in two documents at once.

class DovCanvasLayout;
class DovDoc;

// Null when no canvas shows the document (a document edited without a
// canvas gets no layout rules).
DovCanvasLayout* canvasLayoutForDocument(DovDoc* doc);
