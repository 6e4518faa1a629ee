/*
 * Defines the texts by which the programs name a help page and ask the help viewer to show it.
 * There are three groups: pieces from which a key is put together at run time, complete keys that
 * are ready to use, and request words that tell the viewer what is wanted. A key is plain text
 * that the compiler cannot check, so a wrong letter shows up only when the topic is asked for. The
 * strings are built during static initialization, so code that runs at that stage must not rely on
 * the copies held by another source file.
 */
#pragma once

// Help topic keys, the pieces keys are built from, and the kinds of request
// the programs send to the help viewer. Each including source file holds its own copies.

#include <QList>
#include <QPair>
#include <QString>

namespace dovconst {

// No topic, and no help-context entries.
static const QString kHelpNoTopic;
// An empty list of pairs, so a loop over it runs zero times and size() is 0. Being const, it can
// be passed by reference where a caller has nothing to give, without building a new list for the
// call.
static const QList<QPair<QString, QString>> kHelpNoContexts;

// Key pieces: keys made from display names, prefixes of built keys.
static const QString kHelpIndexTopic = QString::fromUtf8("help_index");
// The single character put in place of those listed below. It is not in that list itself, so
// running the replacement a second time over a finished key changes nothing. Different names can
// end in the same key: "A-B" and "A.B" both give "A_B".
static const QString kHelpKeyReplacement = QString::fromUtf8("_");
// A set of ten single characters, not a search pattern: the doubled backslash is one character in
// the text, and the last entry is a space. With each of them replaced by the underscore, a name
// such as "A-B C/D" turns into "A_B_C_D". Placed unescaped inside the brackets of a regular
// expression, the hyphen between "!" and "=" would be read as a range and would also catch the
// digits.
static const QString kHelpKeyReplacedChars = QString::fromUtf8(":.|@!-=\\/ ");
// Holds the scheme together with "://", so a key can be appended directly. QUrl::scheme() returns
// only the part before the colon, here "vexhelp", and would not equal this text; test a whole
// address with startsWith instead.
static const QString kHelpUrlScheme = QString::fromUtf8("vexhelp://");
// Ends in an underscore, so a parameter name follows without a separator: adding
// "PYTHON_COMPATIBILITY" gives the text of kHelpDovDocParameterPythonCompatibility below. The
// capital P inside the prefix counts, because QString compares case-sensitively by default.
static const QString kHelpDocParameterPrefix = QString::fromUtf8("dov_docParameter_");
// A bare piece without an underscore at its end, unlike the prefixes around it. The code that
// joins pieces must add the separator: "param", "_" and "r" give "param_r", the text of
// kHelpParamR.
static const QString kHelpPieceParam = QString::fromUtf8("param");
// Adding a transformer name in its exact case gives keys such as "vxt_FeatureReader". The prefix
// does not match category keys, since "vxttopic_" has a "t" where this text has its underscore, so
// startsWith tells the two kinds apart.
static const QString kHelpTransformerPrefix = QString::fromUtf8("vxt_");
static const QString kHelpCategoryPrefix = QString::fromUtf8("vxttopic_");
// Needs its separator added as well: "rw", "_" and "index" give "rw_index", which is listed in
// full as kHelpRwIndex.
static const QString kHelpPieceRw = QString::fromUtf8("rw");
static const QString kHelpPieceFt = QString::fromUtf8("ft");

// Topic keys.
static const QString kHelpDovIndex = QString::fromUtf8("dov_index");
// Does not start with "dov_", so code must not take that prefix as the mark of a valid key.
static const QString kHelpFundIndex = QString::fromUtf8("fund_index");
static const QString kHelpDovKeyboardShortcuts = QString::fromUtf8("dov_keyboard_shortcuts");
// The input name and the output name below carry the same text, so both lead to one topic. From
// the key alone a receiver cannot tell which name was used.
static const QString kHelpDovCustomVxtInputDlg = QString::fromUtf8("dov_custom_vxt_io_dlg");
static const QString kHelpDovCustomVxtOutputDlg = QString::fromUtf8("dov_custom_vxt_io_dlg");
static const QString kHelpDovCustomTransformersVersioning =
    QString::fromUtf8("dov_custom_transformers_versioning");
static const QString kHelpDovMergeDatasets = QString::fromUtf8("dov_merge_datasets");
static const QString kHelpDovWarnIncompleteTransformers =
    QString::fromUtf8("dov_warn_incomplete_transformers");
static const QString kHelpDovPpApplyTo = QString::fromUtf8("dov_pp_apply_to");
static const QString kHelpDovPpEditValue = QString::fromUtf8("dov_pp_edit_value");
// Shares its text with kHelpDovPpAddParamManager further down. A change to one of them alone sends
// the two names to different topics.
static const QString kHelpDovPpAddParam = QString::fromUtf8("dov_pp_add_param");
static const QString kHelpDovFtToRead = QString::fromUtf8("dov_ft_to_read");
static const QString kHelpDovFtManage = QString::fromUtf8("dov_ft_manage");
static const QString kHelpDovFtUpdate = QString::fromUtf8("dov_ft_update");
static const QString kHelpDovWsParameters = QString::fromUtf8("dov_ws_parameters");
static const QString kHelpDovCustomVxtParams = QString::fromUtf8("dov_custom_vxt_params");
static const QString kHelpDovWsSearch = QString::fromUtf8("dov_ws_search");
static const QString kHelpDovArithmeticEditor = QString::fromUtf8("dov_arithmetic_editor");
// This text is the beginning of the function and operator keys below, though not of
// "dov_adv_text_editor". Compare whole keys; a startsWith test with the short one would also
// accept "dov_text_editor_math_functions".
static const QString kHelpDovTextEditor = QString::fromUtf8("dov_text_editor");
static const QString kHelpDovAdvTextEditor = QString::fromUtf8("dov_adv_text_editor");
static const QString kHelpDovTextEditorVexFeatureFunctions =
    QString::fromUtf8("dov_text_editor_vex_feature_functions");
static const QString kHelpDovTextEditorStringFunctions =
    QString::fromUtf8("dov_text_editor_string_functions");
static const QString kHelpDovTextEditorMathFunctions = QString::fromUtf8("dov_text_editor_math_functions");
static const QString kHelpDovTextEditorMathOperators = QString::fromUtf8("dov_text_editor_math_operators");
static const QString kHelpDovTextEditorDatetimeFunctions =
    QString::fromUtf8("dov_text_editor_datetime_functions");
static const QString kHelpDovParameterConditionDefinition =
    QString::fromUtf8("dov_parameter_condition_definition");
static const QString kHelpDovTemplateBrowser = QString::fromUtf8("dov_template_browser");
static const QString kHelpDovExportCustomVxt = QString::fromUtf8("dov_export_custom_vxt");
static const QString kHelpDovSaveTemplate = QString::fromUtf8("dov_save_template");
static const QString kHelpDovEditInspectionPoint = QString::fromUtf8("dov_edit_inspection_point");
static const QString kHelpDovGenerateWorkspace = QString::fromUtf8("dov_generate_workspace");
static const QString kHelpDovFormatPromptDefault = QString::fromUtf8("dov_format_prompt_default");
static const QString kHelpDovFormatPromptReader = QString::fromUtf8("dov_format_prompt_reader");
static const QString kHelpDovFormatPromptReaderSchema = QString::fromUtf8("dov_format_prompt_reader_schema");
static const QString kHelpDovFormatPromptWriter = QString::fromUtf8("dov_format_prompt_writer");
static const QString kHelpDovFormatPromptUpdateReaderWriter =
    QString::fromUtf8("dov_format_prompt_update_reader_writer");
static const QString kHelpDovRemoveUnattached = QString::fromUtf8("dov_remove_unattached");
static const QString kHelpDovEnableDisableVxt = QString::fromUtf8("dov_enable_disable_vxt");
static const QString kHelpDovReorderDatasets = QString::fromUtf8("dov_reorder_datasets");
static const QString kHelpDovAttrConnections = QString::fromUtf8("dov_attr_connections");
static const QString kHelpDovFtConnections = QString::fromUtf8("dov_ft_connections");
static const QString kHelpDovEditHeader = QString::fromUtf8("dov_edit_header");
static const QString kHelpDovBookmarkNodes = QString::fromUtf8("dov_bookmark_nodes");
static const QString kHelpDovCommentNodes = QString::fromUtf8("dov_comment_nodes");
static const QString kHelpDovSummaryNodes = QString::fromUtf8("dov_summary_nodes");
static const QString kHelpDovConnectionStyles = QString::fromUtf8("dov_connection_styles");
static const QString kHelpDovCustomVxtAbout = QString::fromUtf8("dov_custom_vxt_about");
static const QString kHelpDovCustomVxtCreate = QString::fromUtf8("dov_custom_vxt_create");
static const QString kHelpDovVxtNotAvailable = QString::fromUtf8("dov_vxt_not_available");
static const QString kHelpDovFanout = QString::fromUtf8("dov_fanout");
static const QString kHelpDovDatasetMgr = QString::fromUtf8("dov_dataset_mgr");
static const QString kHelpDovFanoutFeatureType = QString::fromUtf8("dov_fanout_feature_type");
static const QString kHelpDovAboutBookmarks = QString::fromUtf8("dov_about_bookmarks");
static const QString kHelpDovNavigator = QString::fromUtf8("dov_navigator");
static const QString kHelpDovTransformerGallery = QString::fromUtf8("dov_transformer_gallery");
static const QString kHelpDovLogWindow = QString::fromUtf8("dov_log_window");
static const QString kHelpDovOverviewWindow = QString::fromUtf8("dov_overview_window");
static const QString kHelpDovListElements = QString::fromUtf8("dov_list_elements");
static const QString kHelpDovListElementSelection = QString::fromUtf8("dov_list_element_selection");
static const QString kHelpDovLoopingWithBlockingTransformer =
    QString::fromUtf8("dov_looping_with_blocking_transformer");
static const QString kHelpDovGridGuides = QString::fromUtf8("dov_grid_guides");
static const QString kHelpDovTransformerUpgrading = QString::fromUtf8("dov_transformer_upgrading");
static const QString kHelpDovTransformerParameterOptions =
    QString::fromUtf8("dov_transformer_parameter_options");
static const QString kHelpDovSetOrder = QString::fromUtf8("dov_set_order");
static const QString kHelpDovUsageStatisticsTracking = QString::fromUtf8("dov_usage_statistics_tracking");
// The part after kHelpDocParameterPrefix keeps the capitals and underscores of the parameter name.
// Lower-casing a key before comparing would break the match here, although it does no harm to
// neighbours written in lower case.
static const QString kHelpDovDocParameterPythonCompatibility =
    QString::fromUtf8("dov_docParameter_PYTHON_COMPATIBILITY");
static const QString kHelpDovDocParameterOmbrelmapCompatibility =
    QString::fromUtf8("dov_docParameter_OMBRELMAP_COMPATIBILITY");
static const QString kHelpDovMenuCommandsTools = QString::fromUtf8("dov_menu_commands_tools");
static const QString kHelpDovDocParameterRejectedFeatureHandling =
    QString::fromUtf8("dov_docParameter_REJECTED_FEATURE_HANDLING");
static const QString kHelpDovFixReaderWriterConfig = QString::fromUtf8("dov_fix_reader_writer_config");
static const QString kHelpDovParameterPresets = QString::fromUtf8("dov_parameter_presets");
static const QString kHelpDovAboutListAttributes = QString::fromUtf8("dov_about_list_attributes");
static const QString kHelpDovAboutUserParameters = QString::fromUtf8("dov_about_user_parameters");
// A second name for the text of kHelpDovPpAddParam. Because the texts are equal, the two cannot
// serve as separate entries in a map keyed by topic.
static const QString kHelpDovPpAddParamManager = QString::fromUtf8("dov_pp_add_param");
static const QString kHelpDovSchemaEncodingMismatch = QString::fromUtf8("dov_schema_encoding_mismatch");
// Repeated as kHelpDovCompareWsCustomXformer2 near the other comparison keys below; both have to
// change together.
static const QString kHelpDovCompareWsCustomXformer = QString::fromUtf8("dov_compare_ws_custom_xformer");
static const QString kHelpDovWindowLayoutManagement = QString::fromUtf8("dov_window_layout_management");
static const QString kHelpDovConfigDynamicSchema = QString::fromUtf8("dov_config_dynamic_schema");
static const QString kHelpDovGdbDomainEdit = QString::fromUtf8("dov_gdb_domain_edit");
// This general key stands beside a reader and a writer version. The side goes in front of
// "ftprops", so this text is not a prefix of the other two, and they cannot be made by appending
// to it.
static const QString kHelpDovFtprops = QString::fromUtf8("dov_ftprops");
static const QString kHelpDovReaderFtprops = QString::fromUtf8("dov_reader_ftprops");
static const QString kHelpDovWriterFtprops = QString::fromUtf8("dov_writer_ftprops");
static const QString kHelpDovExposedAttributes = QString::fromUtf8("dov_exposed_attributes");
// Has the same text as the constant above, so a chain of comparisons that lists both reaches only
// the first branch.
static const QString kHelpDovExposedAttributes2 = QString::fromUtf8("dov_exposed_attributes");
static const QString kHelpDovGeometryModel = QString::fromUtf8("dov_geometry_model");
// From here to kHelpDovWriterFtpropsFormat the side comes first and the variant last: "dov_", then
// "reader" or "writer", then "_ftprops_", then "apply_multiple", "user" or "format". Each of the
// three variants has both sides, so a new variant needs a pair if callers choose by side.
static const QString kHelpDovReaderFtpropsApplyMultiple =
    QString::fromUtf8("dov_reader_ftprops_apply_multiple");
static const QString kHelpDovWriterFtpropsApplyMultiple =
    QString::fromUtf8("dov_writer_ftprops_apply_multiple");
static const QString kHelpDovReaderFtpropsUser = QString::fromUtf8("dov_reader_ftprops_user");
static const QString kHelpDovWriterFtpropsUser = QString::fromUtf8("dov_writer_ftprops_user");
static const QString kHelpDovReaderFtpropsFormat = QString::fromUtf8("dov_reader_ftprops_format");
static const QString kHelpDovWriterFtpropsFormat = QString::fromUtf8("dov_writer_ftprops_format");
static const QString kHelpDovWorkspaceWizard = QString::fromUtf8("dov_workspace_wizard");
static const QString kHelpDovBatchDeploy = QString::fromUtf8("dov_batch_deploy");
static const QString kHelpDovCreateCustomFormat = QString::fromUtf8("dov_create_custom_format");
static const QString kHelpDovPublishWorkspace = QString::fromUtf8("dov_publish_workspace");
static const QString kHelpDovVerifyConnections = QString::fromUtf8("dov_verify_connections");
static const QString kHelpDovRegisterServices = QString::fromUtf8("dov_register_services");
static const QString kHelpDovDownloadFromVexserver = QString::fromUtf8("dov_download_from_vexserver");
static const QString kHelpDovSharingCustomResources = QString::fromUtf8("dov_sharing_custom_resources");
// The keys of this group begin with "dov_options_". Two more of them, for database connections and
// web services, come after the AI and named-connection keys, so the group is not one unbroken
// block.
static const QString kHelpDovOptionsWorkspace = QString::fromUtf8("dov_options_workspace");
static const QString kHelpDovOptionsDovel = QString::fromUtf8("dov_options_dovel");
static const QString kHelpDovOptionsTransformers = QString::fromUtf8("dov_options_transformers");
static const QString kHelpDovOptionsRuntime = QString::fromUtf8("dov_options_runtime");
static const QString kHelpDovOptionsDefaultPaths = QString::fromUtf8("dov_options_default_paths");
static const QString kHelpDovOptionsVexserver = QString::fromUtf8("dov_options_vexserver");
static const QString kHelpDovOptionsNetwork = QString::fromUtf8("dov_options_network");
static const QString kHelpDovOptionsCoordsys = QString::fromUtf8("dov_options_coordsys");
static const QString kHelpDovOptionsAppearance = QString::fromUtf8("dov_options_appearance");
static const QString kHelpDovOptionsToolbar = QString::fromUtf8("dov_options_toolbar");
static const QString kHelpDovOptionsVexPackages = QString::fromUtf8("dov_options_vex_packages");
// Forms the beginning of the SQL key below, so test for equality. If a prefix test is needed, try
// the longer text first; otherwise "dov_ai_assist_sql" is taken for this one.
static const QString kHelpDovAiAssist = QString::fromUtf8("dov_ai_assist");
static const QString kHelpDovAiAssistSql = QString::fromUtf8("dov_ai_assist_sql");
static const QString kHelpDovUsingNamedDbConnections = QString::fromUtf8("dov_using_named_db_connections");
static const QString kHelpDovUsingNamedWsConnections = QString::fromUtf8("dov_using_named_ws_connections");
static const QString kHelpDovOptionsDatabaseConnections =
    QString::fromUtf8("dov_options_database_connections");
static const QString kHelpDovOptionsWebServices = QString::fromUtf8("dov_options_web_services");
// The text runs its words together without underscores. Splitting it up to match its neighbours
// would make a different key.
static const QString kHelpDovServersupportnamedconnections =
    QString::fromUtf8("dov_serversupportnamedconnections");
static const QString kHelpDovWebFileSystemBrowser = QString::fromUtf8("dov_web_file_system_browser");
static const QString kHelpDovAdvancedSelectionEditor = QString::fromUtf8("dov_advanced_selection_editor");
static const QString kHelpDovCsAbout = QString::fromUtf8("dov_cs_about");
static const QString kHelpDovCsGridshift = QString::fromUtf8("dov_cs_gridshift");
static const QString kHelpDovCsTransformation = QString::fromUtf8("dov_cs_transformation");
static const QString kHelpDovFeatureInspector = QString::fromUtf8("dov_feature_inspector");
// Begins with kHelpTransformerPrefix like the transformer keys that follow. To code that strips
// the prefix, the remaining "index" looks like a transformer name.
static const QString kHelpVxtIndex = QString::fromUtf8("vxt_index");
// Equals kHelpTransformerPrefix plus "XMLTemplater", and the keys below follow the same scheme. A
// key built at run time matches only if the name comes with the same capitals.
static const QString kHelpVxtXMLTemplater = QString::fromUtf8("vxt_XMLTemplater");
static const QString kHelpVxtJSONTemplater = QString::fromUtf8("vxt_JSONTemplater");
static const QString kHelpVxtInlineQuerier = QString::fromUtf8("vxt_InlineQuerier");
static const QString kHelpVxtRCaller = QString::fromUtf8("vxt_RCaller");
static const QString kHelpVxtMapTextLabeller = QString::fromUtf8("vxt_MapTextLabeller");
static const QString kHelpVxtVEXServerJobSubmitter = QString::fromUtf8("vxt_VEXServerJobSubmitter");
static const QString kHelpVxtVEXServerWorkspaceRunner = QString::fromUtf8("vxt_VEXServerWorkspaceRunner");
static const QString kHelpVxtWorkspaceRunner = QString::fromUtf8("vxt_WorkspaceRunner");
static const QString kHelpVxtFeatureReader = QString::fromUtf8("vxt_FeatureReader");
static const QString kHelpVxtSchemaMapper = QString::fromUtf8("vxt_SchemaMapper");
// Starts with the plural "params_", so it cannot be built from kHelpPieceParam and an underscore,
// which would give "param_InlineQuerier". The same name also has a "vxt_" key above; the two keys
// are separate.
static const QString kHelpParamsInlineQuerier = QString::fromUtf8("params_InlineQuerier");
static const QString kHelpRwIndex = QString::fromUtf8("rw_index");
static const QString kHelpParamFormatgallery = QString::fromUtf8("param_formatgallery");
// Differs from kHelpIndexTopic, whose text is "help_index"; one cannot replace the other.
static const QString kHelpIndex = QString::fromUtf8("index");
static const QString kHelpQuickfacts = QString::fromUtf8("quickfacts");
// Equals kHelpPieceParam, an underscore and kHelpR; the next key does the same with kHelpW. Whole
// key and parts have to change together if both ways of forming it are to agree.
static const QString kHelpParamR = QString::fromUtf8("param_r");
static const QString kHelpParamW = QString::fromUtf8("param_w");
static const QString kHelpFeatureRep = QString::fromUtf8("feature_rep");
static const QString kHelpUserAttr = QString::fromUtf8("user_attr");
// One letter long, so it suits only an exact comparison or joining: startsWith() with it would
// also match unrelated keys such as "rw_index".
static const QString kHelpR = QString::fromUtf8("r");
static const QString kHelpW = QString::fromUtf8("w");
static const QString kHelpDovCompareWsEssentials = QString::fromUtf8("dov_compare_ws_essentials");
static const QString kHelpDovCompareWorkspaces = QString::fromUtf8("dov_compare_workspaces");
static const QString kHelpDovCompareWsGitIntegration = QString::fromUtf8("dov_compare_ws_git_integration");
static const QString kHelpDovCompareWsCustomXformer2 = QString::fromUtf8("dov_compare_ws_custom_xformer");
static const QString kHelpRlWelcome = QString::fromUtf8("rl_welcome");
static const QString kHelpSettingsGenerateMappingFile = QString::fromUtf8("settings_GenerateMappingFile");
static const QString kHelpVexprompterTranslatePrompt = QString::fromUtf8("vexprompter_TranslatePrompt");
// The previous key with "_batch" added in lower case. A prefix test with the shorter key would
// accept this one too.
static const QString kHelpVexprompterTranslatePromptBatch =
    QString::fromUtf8("vexprompter_TranslatePrompt_batch");
static const QString kHelpLkAbout = QString::fromUtf8("lk_about");
static const QString kHelpLkOpenDataset = QString::fromUtf8("lk_open_dataset");
static const QString kHelpLkAddDataset = QString::fromUtf8("lk_add_dataset");
static const QString kHelpLkFilterFeatures = QString::fromUtf8("lk_filter_features");
static const QString kHelpLkOptionsBackgroundMap = QString::fromUtf8("lk_options_background_map");
static const QString kHelpMrIntro = QString::fromUtf8("mr_intro");
static const QString kHelpOmbrelxOracleMissingSpatialIdx =
    QString::fromUtf8("ombrelx_oracle_missing_spatial_idx");
static const QString kHelpOmbrelxDbTableMissingIntegerIdx =
    QString::fromUtf8("ombrelx_db_table_missing_integer_idx");

// Kinds of request sent to the help viewer; each is followed by its argument where it
// takes one.
static const QString kHelpRequestBringToFront = QString::fromUtf8("BRING_TO_FRONT");
// The one request word written as a MIME type, in lower case with a slash. The others are
// upper-case words, so a receiver that changes the case before comparing would lose this one.
static const QString kHelpRequestHtml = QString::fromUtf8("text/html");
static const QString kHelpRequestNoHomeLoad = QString::fromUtf8("NO_HOME_LOAD");
// The word travels as text, so sender and viewer have to agree on its spelling. If only one of
// them is rebuilt after a change, the request is no longer recognised, and neither build reports
// it.
static const QString kHelpRequestKeyword = QString::fromUtf8("VEX_KEYWORD");
static const QString kHelpRequestUrl = QString::fromUtf8("VEX_URL");
// Does not start with kHelpRequestUrl: after "VEX_" comes "HOMEURL". A prefix test for one request
// therefore does not catch the other.
static const QString kHelpRequestHomeUrl = QString::fromUtf8("VEX_HOMEURL");

} // namespace dovconst
