/*
** The ids of the Builder's controls and commands: the window's code, its
** resource script and the test helper that drives it all use these. The
** label of a control has the control's id plus TWB_LABEL_OFFSET (see
** TWB_LABEL), in the window and in its dialogs alike.
*/
#pragma once

#define TWB_LABEL_OFFSET 10000
#define TWB_LABEL(id) ((id) + TWB_LABEL_OFFSET)

/* Main window */
#define TWB_TABS 100
#define TWB_FINDINGS 101
#define TWB_FINDING_DETAIL 102
#define TWB_STUB 110
#define TWB_STUB_BROWSE 111
#define TWB_OUTPUT 112
#define TWB_OUTPUT_BROWSE 113
#define TWB_PROGRESS 114
#define TWB_BUILD 115
#define TWB_CANCEL 116
#define TWB_STATUS 117

/* Identity page */
#define TWB_PRODUCT_NAME 201
#define TWB_VERSION 202
#define TWB_COMPANY 203
#define TWB_DESCRIPTION 204
#define TWB_COPYRIGHT 205
#define TWB_ORIGINAL_NAME 206
#define TWB_INTERNAL_NAME 207
#define TWB_OUTPUT_NAME 208
#define TWB_ICON_SOURCE 209
#define TWB_ICON_CHOOSE 210
#define TWB_ICON_USE_STUB 211
#define TWB_ICON_PREVIEW 212

/* Start-up page */
#define TWB_MODE_CLASSIC 301
#define TWB_MODE_NATIVE 302
#define TWB_START_ORDER 303
#define TWB_PAUSE 304
#define TWB_SHIELD_NAME 305
#define TWB_SHIELD_ARGS 306
#define TWB_LAUNCHER_NAME 307
#define TWB_LAUNCHER_ARGS 308
#define TWB_AGENT_NAME 309
#define TWB_AGENT_ENABLED 310
#define TWB_CLEANUP 311

/* Network page */
#define TWB_NODES 401
#define TWB_ROUTES 402
#define TWB_ROUTE_ADD 403
#define TWB_ROUTE_EDIT 404
#define TWB_ROUTE_REMOVE 405

/* Programs page */
#define TWB_PROGRAMS 501
#define TWB_PROGRAM_ADD 502
#define TWB_PROGRAM_REMOVE 503
#define TWB_PROGRAM_UP 504
#define TWB_PROGRAM_DOWN 505
#define TWB_PROGRAM_NAME 506
#define TWB_PROGRAM_ROLE 507
#define TWB_DROP_HINT 508

/* Other keys page */
#define TWB_OTHERS 601
#define TWB_OTHER_ADD 602
#define TWB_OTHER_EDIT 603
#define TWB_OTHER_REMOVE 604

/* Route dialog */
#define TWB_ROUTE_DIALOG 700
#define TWB_ROUTE_NAME 701
#define TWB_ROUTE_SERVICE 702
#define TWB_ROUTE_PROTOCOL 703
#define TWB_ROUTE_NODE_PORT 704
#define TWB_ROUTE_SERVER_PORT 705
#define TWB_ROUTE_ENABLED 706

/* Other key dialog */
#define TWB_OTHER_DIALOG 750
#define TWB_OTHER_KEY 751
#define TWB_OTHER_VALUE 752
#define TWB_OTHER_NOTE 753

/* Result dialog */
#define TWB_RESULT_DIALOG 800
#define TWB_RESULT_SUMMARY 801
#define TWB_RESULT_ENTRIES 802
#define TWB_RESULT_START 803
#define TWB_RESULT_OPEN_FOLDER 804

/* Commands: the menu and the keyboard */
#define TWB_CMD_NEW 901
#define TWB_CMD_OPEN_METADATA 902
#define TWB_CMD_OPEN_CLIENT 903
#define TWB_CMD_SAVE 904
#define TWB_CMD_SAVE_AS 905
#define TWB_CMD_EXIT 906
#define TWB_CMD_BUILD 907
#define TWB_CMD_CANCEL_BUILD 908
#define TWB_CMD_ABOUT 909
#define TWB_CMD_NEXT_TAB 910
#define TWB_CMD_PREVIOUS_TAB 911
#define TWB_CMD_OPEN_PROJECT 912
#define TWB_CMD_SAVE_PROJECT_AS 913
#define TWB_CMD_HELP 914
/* File > the recent files, most recent first */
#define TWB_CMD_RECENT_FIRST 920
#define TWB_CMD_RECENT_COUNT 8
#define TWB_CMD_RECENT_SEPARATOR 928

#define TWB_ACCELERATORS 1000
