#pragma once
// Run state a node's banner shows (counts and feature caches of its output
// ports), written into its record.

class DovNetworkNode;
class DovObjPropsSetter;

// Keys 38 (the only output's count, or the sum of the outputs' counts), 40
// (combined cache state) and 41 (some cache viewed).
void dovWriteNodeRunProperties(const DovNetworkNode* node, DovObjPropsSetter* setter);
