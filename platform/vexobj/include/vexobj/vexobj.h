#pragma once
// Free functions of the engine interface.

#include "vexobj/isession.h"
#include "vexobj/istring.h"

#include <tmk/ustring.h>

// A new stand-in session (what ui::core::createAndInitializeVEXSession
// hands out); the caller destroys it with VEX_destroySession.
vex::v1_1::ISession* VEX_createSession(const char* applicationName);
// A feature outside any session (the data viewer reads caches with it);
// destroyed with VEX_destroyFeature (null allowed).
vex::v1_1::IFeature* VEX_createFeature();
void VEX_destroyFeature(vex::v1_1::IFeature* feature);
// Null allowed.
void VEX_destroySession(vex::v1_1::ISession* session);
// A stable id kept in the settings folder ("machine-id"), made once.
tmk::ex::UString<> VEX_getMachineUUID();
// True when the registry has a custom format of that name.
bool VEX_doesVDSExist(const char* name8bit, const char* extra = nullptr);

// Password encryption: out = "vexsealed:" + Base64 of a sealed box of `in`
// under the public key of the key folder (the pair is made on first use).
// 0 on success. in2 is not used. A key pair that is not the user's alone
// (a folder or file of another user's, one others can write, a key file
// others can read, a link) is refused: 1, and out2 holds the reason.
int VEXRSAEncrypt(const vex::v1_1::IString& in, const vex::v1_1::IString& in2, vex::v1_1::IString& out,
                  vex::v1_1::IString& out2);
// The inverse; 1 (out unchanged) when the prefix is absent, the key pair is
// missing or refused (out2 holds why) or the box does not open.
int VEXRSADecrypt(const vex::v1_1::IString& in, const vex::v1_1::IString& in2, vex::v1_1::IString& out,
                  vex::v1_1::IString& out2);
