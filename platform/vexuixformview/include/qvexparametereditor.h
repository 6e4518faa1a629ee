#pragma once
// Process-wide switches of the transformer parameter editor about integer
// division, read and set around one edit by the dialog editor and the
// details panel: whether the editor offers the switch to floating-point
// division, and whether the user chose it for every transformer.

class QVEXParameterEditor
{
public:
  static bool promptForFloatDivision;
  static bool updateAllTransformersToFloat;
};
