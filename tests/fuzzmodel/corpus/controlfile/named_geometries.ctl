WORKSPACE_VERSION 1
SOURCE_TYPE CSV
SOURCE_FEATURE
 ATTRIBUTE_EX vex_line,vex_named_geom{999999999}.name
 ATTRIBUTE_EX a,vex_named_geom{2}.name
 ATTRIBUTE_EX shape_arc,vex_named_geom{2}.types{0}
 ATTRIBUTE_EX x,vex_named_geom{}}
 NAME r
 FEAT_GEOMTYPE SHAPE_ARC
 DYNAMIC yes
