// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Resource and command ids shared by the resources and the game.
#pragma once

// Menu, icon and accelerator table of the main window.
#define ID_MAINWND 256

// Menu commands
#define IDM_GAME 100
#define IDM_RESTART 101
#define IDM_HIGHSCORES 102
#define IDM_EXIT 103
#define IDM_OPTIONS 200
#define IDM_LEVEL 201
#define IDM_COLOURS 203
#define IDM_SCREEN 204
#define IDM_BEGINNER 211
#define IDM_INTERMEDIATE 212
#define IDM_EXPERT 213
#define IDM_HELP 300
#define IDM_HELPINDEX 301
#define IDM_GENERALHELP 302
#define IDM_USINGHELP 303
#define IDM_KEYSHELP 304
#define IDM_ABOUT 305

// Bitmaps
#define IDB_BLOCK_BLUE 16
#define IDB_BLOCK_YELLOW 17
#define IDB_BLOCK_GREEN 18
#define IDB_BLOCK_RED 19
#define IDB_BLOCK_GREY 20
#define IDB_SKREEL 21
#define IDB_SKELETON 22
#define IDB_HERO 23
#define IDB_LOGO 25

// Dialogs
#define IDD_ABOUT 5
#define IDD_HIGHSCORES 6
#define IDD_TOP20NAME 8
#define IDD_BESTTIMENAME 9
#define IDD_HELP 10

// Dialog controls
#define IDC_BEGINNERLIST 101
#define IDC_INTERMEDIATELIST 102
#define IDC_EXPERTLIST 103
#define IDC_NAMEENTRY 111
#define IDC_HELPTEXT 121
