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
  TYPE Tester
  POSITION 650 0
  PARAMETER TEST_CLAUSE @Value(lanes) > 2
  PARAMETER BOOL_OP AND

TRANSFORMER
  IDENTIFIER Wide Logger
  TYPE Logger
  POSITION 1300 -100
  PARAMETER LOG_PREFIX wide:
  PARAMETER LOG_LEVEL Warning

GENERIC_FEAT_LINK
  SOURCE_RECNOD roads
  TARGET_TRANSFORMER 0 Lanes Tester

GENERIC_FEAT_LINK
  SOURCE_TRANSFORMER 0 Lanes Tester
  TARGET_TRANSFORMER 0 Wide Logger

GENERIC_FEAT_LINK
  SOURCE_TRANSFORMER 0 Wide Logger
  TARGET_RECNOD wide_roads

GENERIC_FEAT_LINK
  SOURCE_TRANSFORMER 1 Lanes Tester
  TARGET_RECNOD narrow_roads

LINK
  SOURCE roads
  TARGET narrow_roads
  ATTR_LINK name name

COMMENT
  STRING Roads with more than two lanes|are logged before they are written.
  POSITION 650 -300
  ANCHORED_XFORM Lanes Tester

COMMENT
  STRING A free note.
  POSITION 0 400
