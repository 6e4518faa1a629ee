#pragma once
// Of two candidates to place next to a reference object, the one whose
// rectangle, merged with the reference's, adds the least area. Either
// candidate may be null; on equal growth the current best stays.

class DovObject;

DovObject* chooseLeastGrowth(const DovObject* reference, DovObject* candidate, DovObject* best);
