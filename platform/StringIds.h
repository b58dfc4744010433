// Numbers of the texts in the string table (res/strings.tsv). A command's prompt (status-bar
// text, then the tooltip after a line feed) is not here: its record holds it
// (commands/CommandTable.cpp).
#pragma once

// Application, frame and file dialogs
constexpr unsigned IDS_DOC_STRING_BRIDGE = 129;
constexpr unsigned IDS_DOC_STRING_REPORT = 130;
constexpr unsigned IDS_SETTINGS_NOT_STORED = 135;
constexpr unsigned IDS_ZOOM_LEVEL_RANGE = 172;
constexpr unsigned IDS_LATEST_VERSION = 384;
constexpr unsigned IDS_NEWER_VERSION = 385;
constexpr unsigned IDS_APP_TITLE = 57344;
constexpr unsigned IDS_INDICATOR_CAPS = 59137;
constexpr unsigned IDS_INDICATOR_NUM = 59138;
constexpr unsigned IDS_INDICATOR_SCROLL = 59139;
constexpr unsigned IDS_OPEN_TITLE = 61440;
constexpr unsigned IDS_SAVE_AS_TITLE = 61441;
constexpr unsigned IDS_ALL_FILES_FILTER = 61442;
constexpr unsigned IDS_UNTITLED = 61443;
constexpr unsigned IDS_SAVE_CHANGES_TO = 61699;
constexpr unsigned IDS_BUILD_TEXT = 65000;
constexpr unsigned IDS_VERSION_TEXT = 65001;

// Report titles and bridge-wide sections
constexpr unsigned IDS_SAFETY_FACTORS_TITLE = 173;
constexpr unsigned IDS_APPLIED_LOAD_MODELS_TITLE = 174;
constexpr unsigned IDS_NONE = 175;
constexpr unsigned IDS_APPLIED_DISTRIBUTION_MODE = 176;
constexpr unsigned IDS_APPLIED_LIVE_LOAD_PRESSURE = 178;
constexpr unsigned IDS_ACTIVE_PRESSURE = 179;
constexpr unsigned IDS_AT_REST_PRESSURE = 180;
constexpr unsigned IDS_ROAD_SHAPE = 183;
constexpr unsigned IDS_ROAD_FLAT_LINE = 184;
constexpr unsigned IDS_ROAD_SLOPING_LINE = 185;
constexpr unsigned IDS_ROAD_CURVED = 186;
constexpr unsigned IDS_ROAD_TRUE_SHAPE = 187;
constexpr unsigned IDS_DEPTH_OF_SURFACING = 193;
constexpr unsigned IDS_DEPTH_OF_OVERLAY = 194;
constexpr unsigned IDS_SURFACE_UNIT_WEIGHT = 195;
constexpr unsigned IDS_OVERLAY_UNIT_WEIGHT = 196;
constexpr unsigned IDS_FILL_UNIT_WEIGHT = 198;
constexpr unsigned IDS_FILL_PHI = 199;
constexpr unsigned IDS_AVAILABLE_WIDTH = 270;
constexpr unsigned IDS_RIGHT_ABUTMENT = 286;
constexpr unsigned IDS_WIDTH = 288;
constexpr unsigned IDS_LEFT_ABUTMENT = 289;
constexpr unsigned IDS_ROAD_POINTS = 306;

// Report units
constexpr unsigned IDS_UNIT_DEGREE = 238;
constexpr unsigned IDS_UNIT_MM = 267;
constexpr unsigned IDS_UNIT_KN_PER_M3 = 295;

// Report sections of spans and piers
constexpr unsigned IDS_SPAN = 182;
constexpr unsigned IDS_SPAN_TITLE = 206;
constexpr unsigned IDS_MASONRY_UNIT_WEIGHT = 209;
constexpr unsigned IDS_MASONRY_STRENGTH = 210;
constexpr unsigned IDS_INTRADOS = 212;
constexpr unsigned IDS_EXTRADOS = 213;
constexpr unsigned IDS_ROAD = 214;
constexpr unsigned IDS_DEAD = 215;
constexpr unsigned IDS_LIVE = 216;
constexpr unsigned IDS_PASSIVE = 217;
constexpr unsigned IDS_TOTAL = 218;
constexpr unsigned IDS_TOP_LEVEL = 222;
constexpr unsigned IDS_BATTER = 223;
constexpr unsigned IDS_LEFT_X = 224;
constexpr unsigned IDS_RIGHT_X = 225;
constexpr unsigned IDS_THRUST_LEFT = 226;
constexpr unsigned IDS_THRUST_RIGHT = 227;
constexpr unsigned IDS_STRESS_LEFT = 228;
constexpr unsigned IDS_STRESS_RIGHT = 229;
constexpr unsigned IDS_DIST_LEFT = 230;
constexpr unsigned IDS_DIST_RIGHT = 231;
constexpr unsigned IDS_WEIGHT = 273;
constexpr unsigned IDS_SHAPE = 277;
constexpr unsigned IDS_RISE = 281;
constexpr unsigned IDS_QUARTER_RISE = 282;
constexpr unsigned IDS_MORTAR_LOSS = 285;
constexpr unsigned IDS_LEFT_TAPE = 304;
constexpr unsigned IDS_RIGHT_TAPE = 305;
constexpr unsigned IDS_RING_THICKNESS_AT_CROWN = 323;
constexpr unsigned IDS_RING_THICKNESS_AT_SPRINGING = 324;
constexpr unsigned IDS_THICKNESS_AT_TOP = 325;

// Drawing and printing
constexpr unsigned IDS_PAGE_OF = 232;
constexpr unsigned IDS_PRINTED_ON = 233;
constexpr unsigned IDS_PROP_OF_PASSIVE = 239;

// Grid headings of the input pages
constexpr unsigned IDS_LEFT = 249;
constexpr unsigned IDS_RIGHT = 250;
constexpr unsigned IDS_HEIGHT = 287;
constexpr unsigned IDS_TYPE = 291;
constexpr unsigned IDS_UNIT_WEIGHT = 293;
constexpr unsigned IDS_PIER = 297;
constexpr unsigned IDS_BASE_LEVEL_MM = 298;
constexpr unsigned IDS_TOP_THICKNESS_MM = 299;
constexpr unsigned IDS_BATTER_ONE_IN_N = 300;
constexpr unsigned IDS_POINT = 301;
constexpr unsigned IDS_X_VALUE_MM = 302;
constexpr unsigned IDS_Z_VALUE_MM = 303;

// Grid cell checks and point files
constexpr unsigned IDS_ENTER_VALID_NUMBER = 390;
constexpr unsigned IDS_ENTER_VALID_INTEGER = 391;
constexpr unsigned IDS_POINT_FILE_FILTER = 434;
constexpr unsigned IDS_ENTER_VALID_POSITIVE_INTEGER = 446;
constexpr unsigned IDS_ENTER_VALID_NON_NEGATIVE_INTEGER = 447;

// Backing, road and measured-shape checks
constexpr unsigned IDS_CURVE_POINTS_IN_LINE = 168;
constexpr unsigned IDS_BACKING_HEIGHT_INSUFFICIENT = 251;
constexpr unsigned IDS_INCREASE_BACKING_HEIGHT = 252;
constexpr unsigned IDS_ADJACENT_POINTS_EQUAL = 417;
constexpr unsigned IDS_X_VALUES_ALL_SAME = 429;
constexpr unsigned IDS_X_MUST_NOT_DECREASE = 430;
constexpr unsigned IDS_POINTS_OUTSIDE_STRUCTURE = 431;
constexpr unsigned IDS_X_MUST_INCREASE = 435;
constexpr unsigned IDS_AT_LEAST_7_POINTS = 439;
constexpr unsigned IDS_LAST_LEFT_TAPE_NOT_FIRST_RIGHT = 442;
constexpr unsigned IDS_END_TAPES_NOT_ZERO = 443;
constexpr unsigned IDS_AT_LEAST_2_POINTS = 449;

// Load-case files
constexpr unsigned IDS_LDF_FAMILY_NO_DESCRIPTION = 402;
constexpr unsigned IDS_LDF_FAMILY_UNEXPECTED = 403;
constexpr unsigned IDS_LDF_GROUP_UNEXPECTED = 404;
constexpr unsigned IDS_LDF_GROUP_NO_DESCRIPTION = 405;
constexpr unsigned IDS_LDF_DEFINITION_UNEXPECTED = 406;
constexpr unsigned IDS_LDF_TOO_FEW_ITEMS = 408;
constexpr unsigned IDS_LDF_TOO_MANY_ITEMS = 409;
constexpr unsigned IDS_LDF_BAD_GROSS_WEIGHT = 410;
constexpr unsigned IDS_LDF_BAD_AXLE_COUNT = 411;
constexpr unsigned IDS_LDF_INVALID_AXLE_COUNT = 412;
constexpr unsigned IDS_LDF_BAD_FRONT_OVERHANG = 413;
constexpr unsigned IDS_LDF_BAD_FIRST_AXLE_LOAD = 414;
constexpr unsigned IDS_LDF_BAD_AXLE_LOAD = 415;
constexpr unsigned IDS_LDF_BAD_AXLE_POSITION = 416;
constexpr unsigned IDS_LDF_BAD_REAR_OVERHANG = 418;
constexpr unsigned IDS_LDF_BAD_AXLE_WIDTH = 420;
constexpr unsigned IDS_LDF_BAD_MIN_WIDTH = 421;
constexpr unsigned IDS_LDF_NO_FAMILY = 423;
constexpr unsigned IDS_LDF_FAMILY_NO_GROUPS = 424;
constexpr unsigned IDS_LDF_GROUP_NO_DEFINITIONS = 425;
constexpr unsigned IDS_LDF_ERROR_OPENING_FILE = 426;
constexpr unsigned IDS_LDF_WIDTHS_MISSING = 427;
constexpr unsigned IDS_LDF_MIN_WIDTH_MISSING = 428;
constexpr unsigned IDS_LOAD_FILE_FILTER = 433;

// Load dialogs and Autorun
constexpr unsigned IDS_LOAD_FILES_MODIFIED = 138;
constexpr unsigned IDS_NO_AUTORUN_LOADS = 143;
constexpr unsigned IDS_PROCESSING = 188;
constexpr unsigned IDS_VEHICLE_TOO_WIDE = 235;
constexpr unsigned IDS_PROCESSING_LOAD_CASE = 311;
constexpr unsigned IDS_AUTORUN_FINISHED = 316;
