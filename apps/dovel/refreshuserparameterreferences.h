#pragma once
// Announces every user parameter's value again and rebuilds the references
// other objects hold to it (after parameters were added or renamed).

class GlobalParameterMgr;

void refreshUserParameterReferences(GlobalParameterMgr* manager);
