#----------------------------------------------------------------------
# Roads tested by lane count: the control-file form of a small workspace.
#----------------------------------------------------------------------
WORKSPACE_VERSION 1
VIEW_ZOOM_SCALE 80
VIEW_TL_POSITION -100 300
SOURCE_TYPE LINEFILE
SOURCE_KEYWORD LINEFILE_1
TARGET_TYPE PACKSTORE
TARGET_KEYWORD PACKSTORE_1
LOOKUP_TABLE lane_names 1|single|2|double|4|dual carriageway

SOURCE_FEATURE
  NAME roads
  FEAT_GEOMTYPE vex_line
  ATTRIBUTE vex_char(50) name
  ATTRIBUTE vex_int32 lanes
  POSITION 0 0

TARGET_FEATURE
  NAME wide_roads
  ATTRIBUTE vex_char(50) name
  ATTRIBUTE vex_int32 lanes
  POSITION 1950 -100

TARGET_FEATURE
  NAME narrow_roads
  ATTRIBUTE vex_char(50) name
  POSITION 1950 250

TRANSFORMER
  IDENTIFIER Lanes Tester
  